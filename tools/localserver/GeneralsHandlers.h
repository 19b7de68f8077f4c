// The generals functions of the local game server: the roster, the bag and
// the stage kept for the run (starting from the world's "generals", "bag"
// and player), and the growth, stage, tavern and fragment calls that change
// them. The rules are the sample world's own, close enough to let every
// screen show a success and a refusal.
#pragma once

#include <memory>
#include <string>

#include "tools/localserver/World.h"

namespace localserver {

// configDir holds the design tables (cfg_userlv, cfg_partnerlv, cfg_partner).
void installGeneralsHandlers(GameServer& server, const std::shared_ptr<World>& world, const std::string& configDir);

} // namespace localserver
