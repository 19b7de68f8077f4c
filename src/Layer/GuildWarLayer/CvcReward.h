// The guild-war reward preview over the war screen: what a guild earns for
// three, two, one and no roads won, from the design rows of cfg_guildwar.
// It sends nothing. Built from "CvcReward.json".
#pragma once

#include <optional>

#include "engine/scene/Layer.h"

class CvcReward : public engine::Layer {
public:
    static engine::Ptr<CvcReward> create();
    std::string describe() const override { return "CvcReward"; }

    // The picture of a reward id (an equipment key or an item id), none
    // for an id the tables lack.
    static std::optional<std::string> rewardPicture(int64_t id, bool& equipment);

private:
    void build();
    void fill(const engine::Ptr<engine::Node>& cell, const char* row);
};
