// The chapter map, content layer 6 (CHANGEMAP_LAYER), built from
// "ChangeMapUI_2.json": one campaign chapter at a time on its background,
// its eight stage nodes with their pictures, names or boss-attempt labels
// and stars, the chapter's star count and its three star chests, and the
// stage panel of a reached stage: the stage boss, the idle-stage button,
// the boss challenge, the sweeps and the buying of attempts, with the
// food-shortage offers. It keeps the stage-boss attempts of every stage
// for the other screens, built or not: the battle panel's boss button, the
// fight-win popup and the battle loop's star refresh call it while it is
// unbuilt, and then only the star records, the summaries and the attempt
// table change.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "Layer/CampaignLayer/BossAttempts.h"
#include "Layer/Shared/CampaignRedDots.h"
#include "Layer/MainLayer/ContentLayer.h"

namespace ui {
class Button;
class ImageView;
class ScrollView;
class Text;
class Widget;
enum class TouchEventType;
} // namespace ui

class MapCopy : public ContentLayer {
public:
    static constexpr int kContentId = 6;
    // The four node layouts (slot 1-8 points on the background), by the
    // last digit of the chapter's background.
    static const float kNodePoints[4][8][2];

    static engine::Ptr<MapCopy> create();

    bool isInit() override { return built_; }
    void setLayer() override;
    void unInit() override;

    // Star data.
    void RequestMapStar(std::optional<int64_t> stage = std::nullopt, bool silent = false);
    void analyzeMapStarData(const nlohmann::json& list);
    int isCanTakeStarReward(int64_t chapter, int n) const;
    void refreshMapStar();
    void showPanelReward(int64_t chapter);
    void RequestGetPveMapReward(int64_t chapter, int n);
    // The summary of a chapter (by its id), or none.
    const ChapterStars* summary(int64_t chapter) const;

    // Drawing.
    void refreshText();
    void setMap();
    void setBtnState();
    void setCopyFace(const engine::Ptr<ui::Widget>& node, int64_t stage, int count);
    void setMapCopyId(int64_t stage);
    void refreshListView();

    // Boss attempts, for every screen, built or not.
    int64_t getBossTimesByMapId(int64_t stage);
    void resetBossTimesByMapId(int64_t stage, bool silent);
    void setBossTimes(std::optional<int64_t> stage, bool silent);
    void equipGuide(int64_t stage);
    // Shows a sweep's result (the payload of pvbQuick).
    void challengeBossResult(const nlohmann::json& result);
    void check_LC_LD_XDL();
    void buyFood();
    int64_t getBuyPrice(int64_t stage) const;
    // The lowest chapter of the attempt table with attempts left, and in it
    // the last such slot; none when no stage has any.
    std::optional<std::pair<int64_t, int>> getMindex() const;
    void isGuideCheck() {}

    // State, for the screens and the tests.
    int64_t mapId() const { return map_id; }
    int64_t lastChapter() const { return itemCount; }
    int64_t panelStage() const { return bossId; }
    int64_t equipGuideStage() const { return _equipGuideMapId; }
    BossAttempts& attempts() { return fightAndBuyTimes; }
    const std::vector<ChapterStars>& summaries() const { return m_MapStarData; }
    const std::vector<engine::Ptr<ui::Widget>>& nodes() const { return m_tableIcon; }
    engine::Ptr<ui::Widget> panel() const { return panel_; }
    engine::Ptr<ui::Widget> stagePanel() const { return m_CopyFace; }
    engine::Ptr<ui::Widget> chestPanel() const { return rewardPanel_; }
    engine::Ptr<ui::ScrollView> scroll() const { return scroll_; }
    engine::Ptr<engine::Node> idleMarker() const { return img_hangup; }
    // The percent the last drawing scrolls to, 0.1 s after it.
    int focusPercent() const { return focusPercent_; }

private:
    void buildWidgets();
    void wireButton(const engine::Ptr<ui::Widget>& button, std::function<void(MapCopy&, ui::Widget*)> action);
    void onLeft(ui::Widget*);
    void onRight(ui::Widget*);
    void onClose(ui::Widget*);
    void onChest(ui::Widget*);
    void onNode(ui::Widget* node);
    void placeIdleMarker(const engine::Ptr<ui::Widget>& node);
    void applyGuideHands(const engine::Ptr<ui::Widget>& node, int64_t stage, bool& taskMarked);
    void fillDrops(const nlohmann::json& ditem);

    // The boss part of the stage panel.
    void setBossPart(int64_t stage);
    // The challenge button's caption, the cost label (the next purchase's
    // price with no attempt left; else, with withFood, the food a fight
    // costs) and the attempt counter.
    void showChallengeState(int64_t stage, int64_t attempts, bool withFood);
    void onChallenge(ui::Widget*);
    void onSweep(ui::Widget*);
    void onOneKeySweep(ui::Widget*);
    void onIdle(ui::Widget*);
    int starsOf(int64_t stage) const;
    // With attempts left and the food for one fight, go; else the buying
    // offer or the food-shortage offer.
    void spendAttempt(int64_t stage, const std::function<void(int64_t attempts, int64_t food, int64_t cost)>& go);
    bool bossFunctionOpen() const;
    bool guideHoldsSweeps() const;
    void noAttemptsLeft(int64_t stage);
    void sweep(int64_t stage, int64_t times);
    void buyingOffer(bool fromPanel, bool silent);

    int64_t map_id = 1;
    int64_t itemCount = 1;
    int64_t bossId = 0;
    int64_t zhangjie = 0;
    int guanka = 0;
    int64_t _equipGuideMapId = 0;
    std::vector<engine::Ptr<ui::Widget>> m_tableIcon;
    engine::Ptr<engine::Node> img_hangup;
    std::vector<ChapterStars> m_MapStarData;
    BossAttempts fightAndBuyTimes;
    int focusPercent_ = 0;

    engine::Ptr<ui::Widget> panel_, nodeTemplate_, resultTemplate_, m_CopyFace, rewardPanel_, starPanel_;
    engine::Ptr<ui::ScrollView> scroll_;
    engine::Ptr<ui::ImageView> mapImg_;
    engine::Ptr<ui::Text> title_, labelStar_;
    engine::Ptr<ui::Widget> left_, right_, chestClose_, chestOpen_, glow_;
    engine::Ptr<ui::Button> ChallegeBoss;
};

// The chapter map of the main screen, or none (no main screen yet).
engine::Ptr<MapCopy> ZUVOMapCopy();
