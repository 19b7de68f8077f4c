// An earlier chat screen that no screen of the client opens: a panel for the
// lower part of the battle screen, built in code (it has no layout file).
#pragma once

#include <string>

#include "Layer/Chat/OlderChatPanel.h"

// What ChatLayer needs of the screen it stands on.
class ChatLayerHost {
public:
    virtual ~ChatLayerHost() = default;
    virtual void setTitle(const std::string& text) = 0;
    virtual void setLayerVisible() = 0;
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
