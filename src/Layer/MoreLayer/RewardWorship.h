// The worship rewards popup, on "RewardWorship.json": the three tiers a
// worshipped player collects.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"
#include "ui/Widget.h"

namespace more {

// A tier's state on the player's own entry: 0 not yet due, 1 claimable, 2 claimed.
int tierState(int bag, double count, double threshold);
// The cfg_like row of tier 1 to 3 of a worship type.
int tierRow(int type, int tier);

} // namespace more

class RewardWorship : public engine::Layer {
public:
    // own: the shown entry is the player; counters: his record (null otherwise).
    static engine::Ptr<RewardWorship> create(bool own, nlohmann::json* counters, int type);
    engine::Ptr<ui::Widget> layout() const { return root_; }
    std::string describe() const override { return "RewardWorship"; }

private:
    void init();
    void claim(int tier);
    engine::Ptr<ui::Widget> root_;
    bool own_ = false;
    nlohmann::json* counters_ = nullptr;
    int type_ = 1;
};
