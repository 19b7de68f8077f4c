// An earlier chat popup that no screen of the client opens, on
// "NewChatLayer.json".
#pragma once

#include <string>

#include "Layer/Chat/OlderChatPanel.h"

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
