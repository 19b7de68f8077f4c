// What other modules ask of the main screen, the root layer of the main
// scene: switching content layers, unlocks and jumps, its two bars, the
// power toast, help pages and closing every popup. ZUVOMainScreen() finds
// it; during login there is none. Popups go through ZUVOOpenPopup.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

// The main screen's top bar (child tag 1001 of the main root layer).
class TopBar {
public:
    virtual ~TopBar() = default;
    virtual void setUserCoin(int64_t change) = 0;
    virtual void setDiamondNum(int64_t change) = 0;
    virtual void setUserLvProgress(int64_t change) = 0;
    virtual void setAtk(std::optional<double> total = std::nullopt) = 0;
    // Redraws the VIP label (User.vip when none is given).
    virtual void setUserVIP(std::optional<int> /*vip*/) {}
    // Queues a system message (a JSON list of segments) on the broadcast strip.
    virtual void addSmallHornText(const std::string& /*json*/) {}
};

// The main screen's bottom bar (child tag 1002 of the main root layer).
class BottomBar {
public:
    virtual ~BottomBar() = default;
    // Puts the task-guide finger on the home button, or takes it away there.
    virtual void refreshBtnindex() = 0;
    // Takes the task-guide finger off the home button, wherever it shows.
    virtual void removeHomeFinger() {}
    // Redraws the tabs' marks from User.
    virtual void showNewTitle() = 0;
    virtual void enterBagAction() = 0;
    // The home tab's button (btnIndex), a target the guide points at.
    virtual engine::Ptr<engine::Node> homeButton() const { return nullptr; }
    // The battle tab's button (btnFight), a target the guide points at.
    virtual engine::Ptr<engine::Node> fightButton() const { return nullptr; }
    // The bag tab's button (btnBackpack), where flying rewards end.
    virtual engine::Ptr<engine::Node> bagButton() const { return nullptr; }
    // The campaign tab's button (btnSkill), a target the guide points at.
    virtual engine::Ptr<engine::Node> campaignButton() const { return nullptr; }
    // The hero tab's button (btnEquipment), where the guide goes after a reveal.
    virtual engine::Ptr<engine::Node> equipmentButton() const { return nullptr; }
};

class MainScreen {
public:
    static constexpr int kTopBarTag = 1001;
    static constexpr int kBottomBarTag = 1002;
    static constexpr int kChatTag = 1003;

    virtual ~MainScreen() = default;

    // Content layers, by ZUVO_MAINLAYER id.
    virtual void setLayer(int id) = 0;
    virtual engine::Ptr<engine::Node> getLayer(int id) = 0;
    virtual int getLayerIndex() const = 0;
    // Unlocks (cfg_function) and the jump table over function ids.
    virtual bool isOpenfunction(int fid, bool silent = false) = 0;
    virtual void gotoIndex(int fid, const nlohmann::json& argument = nullptr) = 0;
    // The world-boss screen, once the eye fire of the home page and the
    // battle panel has followed the hour.
    virtual void showWorldBossLayer() = 0;

    // A toast of stacked markup lines, in place of any prompt.
    virtual void addOthePromptBox(const std::vector<std::string>& /*lines*/, float /*seconds*/ = 1.5f) {}
    // The power change toast.
    virtual void addPromptAtk(const std::vector<std::string>& lines, double oldPower, double change) = 0;
    // A help page on the running scene.
    virtual void showHelpLayer(const std::string& title, const nlohmann::json& lines, int zOffset = 0,
                               bool withRank = false) = 0;
    // Removes every popup of the main layer and the scene.
    virtual void closeAllPopWindow() = 0;
    // The full-screen layer (z 100001) that swallows every touch while an
    // animation plays; one at a time.
    virtual void createSwallowLayer() {}
    virtual void removeSwallowLayer() {}

    virtual TopBar* topLayer() const = 0;
    virtual BottomBar* bottomLayer() const = 0;
};
