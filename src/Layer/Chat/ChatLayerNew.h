// The chat panel of the main screen: a window that slides in from the right
// edge over the home and battle screens, with a world, a guild and a system
// tab, the list of the current tab's lines and an input line. It files what
// the chat connection delivers ("refreshMessage", "refreshMessageMore"),
// keeps at most 50 entries a tab in memory and sends the player's lines
// through that connection. Text of other players is escaped before it
// enters markup. Built from "ChatUI.json".
#pragma once

#include <deque>
#include <string>

#include <nlohmann/json.hpp>

#include "Layer/Chat/ChatEntry.h"
#include "engine/scene/Layer.h"
#include "ui/Widget.h"

namespace ui {
class Button;
class EditBox;
class ImageView;
class ListView;
} // namespace ui

class ChatLayerNew : public engine::Layer {
public:
    static constexpr int kBackgroundTag = 1000, kWindowTag = 1001, kChatButtonTag = 1002, kInputHeightTag = 1003,
                         kSendTag = 1005, kWorldTabTag = 1006, kGuildTabTag = 1007, kSystemTabTag = 1011,
                         kListTag = 1009, kTabLabelTag = 1;
    // The window's slide and its time.
    static constexpr float kSlide = 547, kSlideSeconds = 0.3f;

    static engine::Ptr<ChatLayerNew> create();

    void setMove(bool open);
    bool isOpen = false;
    int isWorld = chat::World;
    bool isFirst = true;
    bool isEnterFile = false;

    // A live frame, and an offline list (newest first).
    void refreshMessage(const nlohmann::json& frame);
    void addMessages(const nlohmann::json& frames);
    void addChatItem(chat::ChatEntry entry);
    // The send button's release.
    void sendMessage();
    // A tab button's release.
    void chooseTab(int tab);

    const std::deque<chat::ChatEntry>& list(int tab) const { return lists_[tab]; }
    bool blinking() const { return blinking_; }
    engine::Ptr<ui::Widget> window() const { return window_; }
    engine::Ptr<ui::Button> chatButton() const { return chatButton_; }
    engine::Ptr<ui::ListView> listView() const { return listView_; }
    engine::Ptr<ui::EditBox> input() const { return input_; }
    engine::Ptr<ui::Button> tabButton(int tab) const { return tabs_[tab]; }

    std::string describe() const override { return "ChatLayerNew"; }
    void onExit() override;

private:
    void build();
    void warnAction(bool raise, int tab);
    void showTab(int tab);
    void refreshList();
    engine::Ptr<ui::Widget> setCustom_item(const chat::ChatEntry& entry) const;

    engine::Ptr<ui::Widget> root_, window_;
    engine::Ptr<ui::Button> chatButton_;
    engine::Ptr<ui::Button> tabs_[3];
    engine::Ptr<ui::ListView> listView_;
    engine::Ptr<ui::EditBox> input_;
    std::deque<chat::ChatEntry> lists_[3];
    float closedWindowX_ = 0;
    float tabBaseY_[3] = {};
    bool blinking_ = false;
    int blinkTicks_ = 0;
    // While an offline list is filed the list is drawn once at its end.
    bool batching_ = false;
    bool listStale_ = false;
};
