// The earlier world-boss waiting popup, on "WorldBossWaitUI.json": it counts
// down to the next opening and closes itself once the world boss is open.
#pragma once

#include <string>

#include "engine/scene/Layer.h"

class WorldBossWaitLayer : public engine::Layer {
public:
    static engine::Ptr<WorldBossWaitLayer> create();
    void setData(const std::string& text);
    engine::Ptr<engine::Node> layout() const { return layout_; }

private:
    void countdown();
    engine::Ptr<engine::Node> layout_;
};
