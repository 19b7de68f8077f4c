// The main screen's chat panel as the shell sees it. Without the chat family
// there is no panel.
#pragma once

#include "engine/scene/Node.h"

class ChatPanelService {
public:
    virtual ~ChatPanelService() = default;

    // A new panel, closed.
    virtual engine::Ptr<engine::Node> createPanel() { return nullptr; }
    // Opens or slides shut the panel the service made.
    virtual void openPanel(engine::Node& /*panel*/) {}
    virtual void closePanel(engine::Node& /*panel*/) {}
    // Slid in: its background then covers the screen and takes every tap.
    virtual bool isPanelOpen(const engine::Node& /*panel*/) const { return false; }
};
