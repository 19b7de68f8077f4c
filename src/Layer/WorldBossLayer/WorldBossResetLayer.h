// The offer on the world-boss screen to end a fight's 60 s revive wait
// for diamonds.
#pragma once

#include <cstdint>

#include "engine/scene/Layer.h"

class WorldBossExLayer;

class WorldBossResetLayer : public engine::Layer {
public:
    static engine::Ptr<WorldBossResetLayer> create(int64_t leftTime, const engine::Ptr<WorldBossExLayer>& parent = nullptr);
    void RequestResetWorldBoss();
    engine::Ptr<engine::Node> layout() const { return layout_; }

private:
    void countdown();
    engine::Ptr<engine::Node> layout_;
    int64_t leftTime = 0;
    engine::WeakPtr<WorldBossExLayer> parentLayer; // the screen that opened it
    bool hasParent = false;
};
