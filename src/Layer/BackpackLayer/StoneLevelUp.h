// The gem level-up popup, from "StoneLevelUpUI_1.json": two gems of one
// level and coins make one of the next level, or fail and leave the
// server's new luck. The popup tests nothing before sending; it books the
// reply at once and plays its effect on the product after.
#pragma once

#include <cstdint>

#include "engine/scene/Layer.h"

class StoneLevelUp : public engine::Layer {
public:
    static engine::Ptr<StoneLevelUp> create(int64_t gemId);

    int64_t gem() const { return gem_; }
    void display();
    void levelUp();
    engine::Ptr<engine::Node> layout() const { return layout_; }
    std::string describe() const override { return "StoneLevelUp"; }

private:
    void build();
    void playEffect(bool success);

    int64_t gem_ = 101;
    engine::Ptr<engine::Node> layout_;
};

// The shown coin cost of levelling the gem: cfg_gem's coin, less the guild
// skill cskill3's share when the player has learned it (not rounded).
double ZUVOGemLevelUpCost(int64_t gemId);
// Whether the gem can be levelled: cfg_gem knows it and its next level.
bool ZUVOGemHasNextLevel(int64_t gemId);
