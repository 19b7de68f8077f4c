// The tavern, content layer 5: a tab strip over three bodies of
// "DrawCard_Layer.json" - recruit, soul fragments and the generals roster.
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

    engine::Ptr<ui::Widget> layout_;
    std::vector<int64_t> pendingFragments_;
    int shownTab_ = 1;
};
