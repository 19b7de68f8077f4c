// The two earlier chat screens, which send through the phone app's native
// chat connection: ChatLayer, a panel for the lower part of the battle
// screen built in code, and NewChatLayer, a popup on "NewChatLayer.json".
// Each keeps a world and a guild view of markup lines and the same input
// box. No screen of the client opens either.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "ui/Widget.h"

class TextScrollView;
namespace ui {
class EditBox;
}

namespace chat {

// What one line of the native path shows: the markup of each view and the
// JSON text for the broadcast.
struct OlderLine {
    std::optional<std::string> world, guild, broadcast;
};
OlderLine olderChatLine(const std::string& name, const std::string& channel, const std::string& text,
                        bool showSystemMessage);

} // namespace chat

// What ChatLayer needs of the screen it stands on.
class ChatLayerHost {
public:
    virtual ~ChatLayerHost() = default;
    virtual void setTitle(const std::string& text) = 0;
    virtual void setLayerVisible() = 0;
};

class OlderChatPanel : public engine::Layer {
public:
    struct Line {
        int64_t senderId;
        std::string senderName, channel, text;
    };
    void showChat(int64_t senderId, const std::string& senderName, const std::string& channel, const std::string& text);
    void showChatBox();
    void connectChatServe();

    bool isWorldOrSociaty = true;
    std::string textString;
    std::vector<Line> worldTextData, sociatyTextData;
    engine::Ptr<TextScrollView> worldTextScrollView, sociatyTextScrollView;
    engine::Ptr<engine::Node> chatBox() const { return box_.lock(); }

protected:
    // NewChatLayer forgets the text after a send; ChatLayer sends it again.
    virtual bool keepsTextAfterSend() const = 0;
    void makeViews(engine::Node& parent, engine::Vec2 position, engine::Size size, engine::Size inner);
    std::weak_ptr<engine::Node> box_;
};

class ChatLayer : public OlderChatPanel {
public:
    static engine::Ptr<ChatLayer> create();
    void setWorldTitle();
    // The guild and world buttons' shared handler.
    void switchView();
    std::string describe() const override { return "ChatLayer"; }

protected:
    bool keepsTextAfterSend() const override { return true; }

private:
    void init();
    ChatLayerHost* host() const;
    engine::Ptr<ui::Widget> guildButton_, worldButton_;
};

class NewChatLayer : public OlderChatPanel {
public:
    static engine::Ptr<NewChatLayer> create();
    void showGuild(bool guild);
    engine::Ptr<ui::Widget> layout() const { return root_; }
    std::string describe() const override { return "NewChatLayer"; }

protected:
    bool keepsTextAfterSend() const override { return false; }

private:
    void init();
    engine::Ptr<ui::Widget> root_;
};
