// The system menu of the main screen, on "MoreUI_1.json": the player card,
// the settings, help, logout, the suggestion page and friends.
#pragma once

#include "engine/scene/Layer.h"
#include "ui/Widget.h"

class MoreLayer : public engine::Layer {
public:
    static constexpr int kPanelTag = 1001, kCloseTag = 1002, kInfoTag = 1003, kHelpTag = 1004, kFriendsTag = 1005,
                         kAdviceTag = 1006, kSettingsTag = 1007, kLogoutTag = 1008, kTitleTag = 1009;
    static engine::Ptr<MoreLayer> create();
    // The logout of the edition's SDK path.
    static void logout();
    engine::Ptr<ui::Widget> layout() const { return root_; }
    std::string describe() const override { return "MoreLayer"; }

private:
    void init();
    engine::Ptr<ui::Widget> root_;
};
