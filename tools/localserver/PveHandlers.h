// The tower, world-boss and trial functions of the local game server. The
// tower record, the opened boxes, the reward tiers' states and the revive
// wait are kept for the run, starting from the world's "pve" member; the
// world boss's clock runs from the player's ts, one second a second, and
// the bosses lose hit points as it goes, so a screen that polls sees them
// fall. The rules are the sample world's own, close enough to let every
// screen show a success and a refusal.
#pragma once

#include <memory>
#include <string>

#include "tools/localserver/GameServer.h"
#include "tools/localserver/World.h"

namespace localserver {

// configDir holds the design tables (cfg_tower, cfg_worldbossgift).
void installPveHandlers(GameServer& server, const std::shared_ptr<World>& world, const std::string& configDir);

} // namespace localserver
