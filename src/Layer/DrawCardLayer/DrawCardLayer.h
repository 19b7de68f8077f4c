// The tavern, content layer 5: a tab strip over three bodies of
// "DrawCard_Layer.json" - recruit, soul fragments and the generals roster.
// The recruit tab (DrawCardRecruit.cpp) sells the wine and divine draws,
// counts their free draws down on three global clocks that run from the
// first build to log-out and hands each result to DrawCardAction.
// This layer holds the roster (filters, order, places bought, the dismiss
// mode nothing opens) in a recycling list of DrawCardGeneralsCell rows,
// the fragment list of DrawCardCell rows, the elite-copy button and the
// draw-points panel, and the listeners that refresh them. It is built on
// its first show and never unloaded.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Layer/DrawCardLayer/DrawState.h"
#include "Layer/MainLayer/ContentLayer.h"

class ListViewLayer;
namespace ui {
class Widget;
class ListView;
}

class DrawCardLayer : public ContentLayer {
public:
    static constexpr int kTabRecruit = 1, kTabFragments = 2, kTabGenerals = 3;
    // The fragment put first while the new-player guide runs.
    static constexpr const char* kGuideFragmentName = "关羽碎片";

    static engine::Ptr<DrawCardLayer> create();
    ~DrawCardLayer() override;

    void setLayer() override;
    void unInit() override {}
    void onShow() override;

    void showTopButton(int tab);
    void resquestData();
    void initListView();
    void initjingpoBtn();
    void initWujiangPanel();
    void refreshWujiangListView();
    int64_t addWujiangMaxPrice() const;
    void getJifenInfo();
    void buyPlaces();
    void toggleDismiss();
    void dismiss();

    // The recruit tab.
    void reFreshBody();
    void updateLeftTime();
    void checkGuide();
    void pressWine();
    void pressDivine();
    void pressDivineTen();
    bool clocksRunning() const { return displayClock_ != 0; }
    // A widget of the recruit tab, by name.
    engine::Ptr<ui::Widget> recruit(const std::string& name) const;
    void stopClocks();

    double UGNormalTime = tavern::kWineCooldown;
    double UGOneTime = tavern::kDivineCooldown;
    int64_t normalFreeTime = 0;
    int64_t timesForChengjiang = 10;
    int isNormalFree = 0;
    int isOneFree = 0;
    bool wineSentFree = false, divineSentFree = false;
    bool isGenerals = false;

    int wujiangShowType = 0;
    bool isComposition = false;
    struct Pick {
        std::string id;
        int64_t rare;
    };
    std::vector<Pick> wujiangSelect;
    nlohmann::json showWujiangData = nlohmann::json::array();
    int showWujiangNum = 0;
    bool listViewSchedulerTime = false;
    bool isJifenActivityShow = false;
    int shownTab() const { return shownTab_; }

    engine::Ptr<ui::Widget> wujiang_panel, wujiang_haveLabel, hero_image_bg, jyfb_btn, jingpo_btn_image;
    engine::Ptr<ui::ListView> listView;
    engine::Ptr<ListViewLayer> wujiang_listView;
    engine::Ptr<ui::Widget> layout() const { return layout_; }
    std::string describe() const override { return "DrawCardLayer"; }

private:
    void init();
    void initUI();
    void initTabs();
    void addFragmentRow();
    void stopRowScheduler();
    void initRecruit();
    void taskFinger();
    void wireDraws();
    void startDisplayClock();
    void startDrawClocks();
    void wineTick();
    void divineTick();
    void showRecruitDot();
    void sendDraw(int kind, const std::string& param, bool sentFree);
    void takeDraw(int kind, const tavern::DrawResult& result);
    void afterStateReply();

    engine::Ptr<ui::Widget> layout_;
    std::vector<int64_t> pendingFragments_;
    int shownTab_ = 1;
    int displayClock_ = 0, wineClock_ = 0, divineClock_ = 0;
};
