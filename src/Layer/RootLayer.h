// What the client core asks of a screen's root layer: the running scene's
// child with tag 9999 (the login layer during login, the main layer after
// it). Prompts, the loading overlay and dialogs of every screen, and the
// server channel's retry dialog, go through it. The login layer answers the
// prompt, dialog and loading calls only; the content-layer and "show"
// operations are the main layer's, and default to doing nothing here.
// The bars of the main screen answer the small TopBar and BottomBar
// interfaces below.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

// The parameter table of the alter-view dialogs (all keys optional but
// describe).
struct AlertParams {
    std::optional<std::string> titleImage;  // title in the bitmap title font
    std::optional<std::string> titleString; // title as a TTF label
    std::string describe;                   // body, markup unless useRichText is set
    std::optional<bool> useRichText;
    bool isRichText = false;
    std::optional<int> buttonCount; // 1 one-button form; 2 or none two-button form
    std::optional<std::string> rightButton;
    std::optional<std::string> leftButton;
    std::function<void()> rightButtonCallBack; // confirm button, before the dialog closes
    std::function<void()> leftButtonCallBack;
    // Picture dialogs.
    std::optional<std::string> image;
    std::optional<float> scale;
    std::optional<int64_t> count;
    std::optional<std::string> name;
    std::optional<int64_t> m_id;
};

// The main screen's top bar (child tag 1001 of the main root layer).
class TopBar {
public:
    virtual ~TopBar() = default;
    virtual void setUserCoin(int64_t change) = 0;
    virtual void setDiamondNum(int64_t change) = 0;
    virtual void setUserLvProgress(int64_t change) = 0;
    virtual void setAtk(std::optional<double> total = std::nullopt) = 0;
};

// The main screen's bottom bar (child tag 1002 of the main root layer).
class BottomBar {
public:
    virtual ~BottomBar() = default;
    // Puts the task-guide finger on the home button, or takes it away there.
    virtual void refreshBtnindex() = 0;
    // Redraws the tabs' marks from User.
    virtual void showNewTitle() = 0;
    virtual void enterBagAction() = 0;
    // The battle tab's button (btnFight), a target the guide points at.
    virtual engine::Ptr<engine::Node> fightButton() const { return nullptr; }
};

class RootLayer : public engine::Layer {
public:
    static constexpr int kTag = 9999;

    // A toast of the lines for that many seconds (after delay seconds when
    // given); removes the loading overlay and any earlier prompt first.
    virtual void addPromptBox(const std::vector<std::string>& lines, float seconds = 1.5f,
                              std::optional<float> delay = std::nullopt) = 0;
    void addPromptBox(const std::string& text, float seconds = 1.5f) { addPromptBox(std::vector<std::string>{text}, seconds); }
    // Opens an alter-view dialog on this layer (z-order 40).
    virtual void addAlterView(const AlertParams& params, bool withImage) = 0;
    // Makes the plain alter view (AlterView with the flag false) without
    // adding it; the caller places it (the server channel's retry dialog
    // goes onto the running scene above the guide).
    virtual engine::Ptr<engine::Node> createAlterView(const AlertParams& params) = 0;
    // Toggles the loading overlay; removeLoading takes it away when shown.
    virtual void addLoading() = 0;
    virtual void removeLoading() = 0;

    // Main screen only.
    virtual void setLayer(int /*id*/) {}
    virtual engine::Ptr<engine::Node> getLayer(int /*id*/) { return nullptr; }
    virtual int getLayerIndex() const { return -1; }
    virtual bool isOpenfunction(int /*fid*/, bool /*silent*/ = false) { return false; }
    virtual void gotoIndex(int /*fid*/, const nlohmann::json& /*argument*/ = nullptr) {}
    virtual void updateZhanli(std::optional<double> /*power*/ = std::nullopt) {}
    virtual void addPromptAtk(const std::vector<std::string>& /*lines*/, double /*oldPower*/, double /*change*/) {}
    virtual void Cardface(std::optional<int64_t> /*partnerid*/, const nlohmann::json& /*preview*/ = nullptr,
                          int /*tab*/ = 0, bool /*finger*/ = false) {}
    virtual void showHelpLayer(const std::string& /*title*/, const nlohmann::json& /*lines*/, int /*zOffset*/ = 0,
                               bool /*withRank*/ = false) {}
    virtual void showLayerWithTag(int /*which*/, engine::Ptr<engine::Node> /*cell*/) {}
    virtual void showLueDuoListLayer() {}
    virtual void showBackpackLayerWithTag(int /*which*/) {}
    virtual engine::Ptr<engine::Node> getButtonLay() { return nullptr; }
    virtual void closeAllPopWindow() {}

    // The bars; none on the login layer.
    virtual TopBar* topLayer() const { return nullptr; }
    virtual BottomBar* bottomLayer() const { return nullptr; }
};
