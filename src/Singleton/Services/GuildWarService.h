// The guild war (GuildWarLayer): the war's face over the battle tab
// (TeamFight). Without it the battle tab shows no war.
#pragma once

#include "engine/scene/Node.h"

class GuildWarService {
public:
    virtual ~GuildWarService() = default;

    // The war's face, not yet placed.
    virtual engine::Ptr<engine::Node> teamFight() { return nullptr; }
};
