// What the two earlier chat screens share: they send through the phone app's
// native chat connection and keep a world and a guild view of markup lines
// and the same input box.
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
