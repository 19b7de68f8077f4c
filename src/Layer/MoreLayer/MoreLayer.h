// The system menu of the main screen (MoreLayer): the player card, the
// settings, help, logout, the suggestion page and friends. Beside it the
// friends panel, which holds only its close button, and the older settings
// popup (GameSet) with its music, sound and chat switches.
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

class FriendsLayer : public engine::Layer {
public:
    static engine::Ptr<FriendsLayer> create();
    engine::Ptr<ui::Widget> layout() const { return root_; }
    std::string describe() const override { return "FriendsLayer"; }

private:
    engine::Ptr<ui::Widget> root_;
};

class GameSet : public engine::Layer {
public:
    static constexpr int kConfirmTag = 1003, kMusicTag = 1004, kSoundTag = 1005, kChatTag = 1006, kMusicMark = 1007,
                         kSoundMark = 1008, kChatMark = 1009;
    static engine::Ptr<GameSet> create();
    engine::Ptr<ui::Widget> layout() const { return root_; }
    std::string describe() const override { return "GameSet"; }

private:
    void init();
    void confirm();
    engine::Ptr<ui::Widget> root_;
};
