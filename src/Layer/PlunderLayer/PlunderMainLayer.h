// The camp panel, the battle tab's lower half, built from
// "PlunderMainLayer.json": food, coins and soul crystals with their plus
// buttons, the action points, the camp's level, troops, power, military
// rank and protection, the four barracks with their garrisons and
// upgrades, the idle switch and the ways to robbery and its logs. Made
// once with the battle panel and kept until log-out. It redraws from the
// camp record (User.tuntianData) whenever the camp's events say it
// changed, refreshes it from the server (getBarrack, then getshoucai),
// counts its countdowns every second, and hosts the robbery: the target
// map, the start banner and the playback, during which its centre shows
// the defender's camp and nothing of the player's own camp is redrawn.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Layer/Shared/CampRecord.h"
#include "Layer/PlunderLayer/CampScenery.h"
#include "engine/scene/Layer.h"

namespace ui {
class Button;
class ImageView;
class Text;
class Widget;
enum class TouchEventType;
} // namespace ui

class PlunderMainLayer : public engine::Layer {
public:
    // Children of the layout's root.
    static constexpr int CenterBgTag = 1, TopBgTag = 2, BottomBgTag = 3, SayFightPanelTag = 4, BonfirePanelTag = 5;
    // Children of the centre.
    static constexpr int ActionBgTag = 1, InfoImageTag = 2, ZhanbaoButtonTag = 3, BuildingTag = 4,
                         BuildingLevelBgTag = 8, BuildingInfoBgTag = 12, BuildingLevelUpTag = 16,
                         PlunderButtonTag = 20, GuajiButtonTag = 21, BaohuButtonTag = 22,
                         BuildingLevelUpPanelTag = 23, Arrow1Tag = 27, Arrow2Tag = 28, ClippingPanelTag = 29;
    // The centre's name, where the battle panel's task guide finds its targets.
    static constexpr const char* kCentreName = "_centerBg";
    // z-orders: the walkers above the centre's background, the target map,
    // the garrison editor, the detail popup on the panel, the playback on the root.
    static constexpr int kWalkerZ = 2, kMapZ = 3, kChooseZ = 10, kDetailZ = 100, kPlaybackZ = 14;

    static engine::Ptr<PlunderMainLayer> create();
    PlunderMainLayer();
    ~PlunderMainLayer() override;

    // Touch targets of the guide: barrack 1's picture (1), the robbery
    // button (2), the idle button (3).
    engine::Ptr<engine::Node> getBtn(int n) const;
    // The target map inside the centre; the bottom strip hides while it is up.
    engine::Ptr<engine::Node> addLueDuoList();
    // The map covers the centre: the camp's own widgets under it, and the
    // idle switch, are hidden while it is up (redraws keep them so) and
    // shown again when it goes.
    void coverCentre(bool covered);
    bool isCentreCovered() const { return covered_; }

    // Food bought with diamonds (also the battle panel's, when food runs short).
    void buyFood();
    // The idle switch.
    void guaJiNetRequest();
    void updateGuaJi();

    // The barracks refresh: getBarrack, then refreshNetRequest (getshoucai).
    void getBarrackRequest();
    void refreshNetRequest();
    // The camp redraw from the record; the info redraw (skipped during a robbery).
    void refreshUI();
    void updateInfo();
    // Top numbers: 1 food, 2 coins, 3 soul crystals.
    void updateTopByIndex(int index);

    // Barracks.
    void updateBuildingInfo();
    void updateLevelUpLeftTime();
    void updateLevelUpPanelByIndex(int barrack);
    void upBarrackRequest(int barrack);
    void clearUpBarrackTimeRequest(int barrack);
    // A looping build animation on a barrack's picture; nothing calls it.
    void setBuildAction(const engine::Ptr<ui::Widget>& widget, int barrack, bool animate);

    // Robbery: the request, the banner and playback, the defender's camp,
    // and the end the result popup calls (1 back to the camp, 2 rob again).
    void fightNetRequest(int64_t uid, int64_t robtype, int64_t robnum);
    void playFightStart(const nlohmann::json& data, int64_t uid, int64_t robtype);
    void updateFightBg(const nlohmann::json& opponent);
    void fightOver(int choice);
    // The guide's scripted robbery, and its end when the story is skipped.
    void guideFight(const std::string& text);
    void closeGuideFight();

    void setBonfireVisible(bool visible) { scenery_.setBonfireVisible(visible); }

    // The once-per-run offline report, when the battle tab is shown.
    void checkOutLine();

    // One step of the 1-second clock; the return from the background.
    void tick();
    void onDiffTime(int64_t diff);

    // State, for the screens around it and the tests.
    bool isFighting() const { return _isFighting; }
    bool isPlunderOpen() const { return plunderOpen_; }
    bool isLueDuo() const { return isLueDuo_; }
    int64_t actionLeft() const { return actionLeft_; }
    int64_t upgradeLeft(int barrack) const { return upgradeLeft_.at(static_cast<size_t>(barrack - 1)); }
    int64_t protectionLeft() const { return protectLeft_; }
    const camp::Garrisons& garrisons() const { return garrisons_; }
    int cityLevel() const { return cityLevel_; }
    CampScenery& scenery() { return scenery_; }

    engine::Ptr<ui::Widget> layout() const { return layout_; }
    engine::Ptr<ui::Widget> centre() const { return centre_; }
    engine::Ptr<ui::Widget> centreChild(int tag) const;
    // The idle switch, a child of the layout above the bonfire.
    engine::Ptr<ui::Widget> idleButton() const { return idleButton_; }
    engine::Ptr<ui::Widget> topNumberPanel(int index) const;
    engine::Ptr<ui::Widget> bottomStrip() const { return bottom_; }
    engine::Ptr<ui::Widget> banner() const { return banner_; }
    engine::Ptr<engine::Node> playback() const;
    // Takes a playback still on the panel away and shows the camp again.
    void removePlayback();
    // The camp view back after a robbery: buttons, background, walkers.
    void showCampView();

    void onEnter() override;
    void onExit() override;
    std::string describe() const override { return "PlunderMainLayer"; }

private:
    friend class CampScenery;

    void init();
    void initTop();
    void initCentre();
    void initLevelUpPanel();
    void initListeners();
    void startClock();
    void onCentreTouch(ui::Widget* sender);
    void onPlunderButton();
    // The banner and the playback; a scripted robbery credits nothing.
    void startRobbery(const nlohmann::json& data, int64_t uid, int64_t robtype, bool scripted);
    void onBuildingTap(int barrack, ui::Widget* sender);
    void onLevelUpTap(int barrack, ui::Widget* sender);
    void onSpeedUpTap(int barrack);
    void endTaskGuide(int type, ui::Widget* tapped, bool onlyWithHand);
    void openProtection();
    void drawProtection();
    void showActionLabel();
    void setUpgradeText(int barrack);

    void keepCovered();

    engine::Ptr<ui::Widget> layout_, centre_, top_, bottom_, banner_, idleButton_;
    bool covered_ = false;
    std::vector<std::weak_ptr<engine::Node>> hiddenUnderMap_;
    engine::Ptr<ui::Widget> clippingBg_;
    engine::Ptr<engine::Node> walkers_;
    CampScenery scenery_;
    camp::Garrisons garrisons_;
    int cityLevel_ = 0;
    bool plunderOpen_ = false;
    bool _isFighting = false;
    bool isLueDuo_ = false;
    bool showOutLine_ = false;
    int lastRank_ = 0;
    int64_t actionLeft_ = 0;
    std::array<int64_t, camp::kBarracks> upgradeLeft_{};
    int64_t protectLeft_ = 0;
    int walkerTicks_ = 0;
    bool clockRunning_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
