// Decorative soldiers walking across the screen: groups of soldiers 80 px
// apart, kind 1 walking right and kind 2 walking left, each going back to
// its start once past the far edge. They never stop.
#pragma once

#include <vector>

#include "engine/scene/Layer.h"

class PerpleActionLayer : public engine::Layer {
public:
    struct Group {
        int num = 0;
        int pertype = 1;
    };
    static constexpr float kStep = 40;
    static constexpr float kStepSeconds = 0.33f;

    // Two groups of three, one each way.
    static engine::Ptr<PerpleActionLayer> create();
    void setPerpleAction(const std::vector<Group>& groups);
    // Where soldier i (1..n) of a group of n starts.
    static engine::Vec2 start(int kind, int i);
};
