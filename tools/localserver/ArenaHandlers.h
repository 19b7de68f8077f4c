// The arena and leaderboard functions of the local game server: the ladder
// around each player (their own row sixth), attempts and packs kept per
// player for the run (packs limited by the VIP level, fights refused
// without attempts), the players' details by uid and the seven boards.
// The older arena's list carries the player's own rank, each rank's reward
// and the wait of 300 s after a fight, which diamonds clear; its attempts
// cost 50 diamonds each.
#pragma once

#include <memory>
#include <string>

#include "tools/localserver/World.h"

namespace localserver {

// Installed after the fight handlers: pvpNew goes on to their fight once an
// attempt is taken.
void installArenaHandlers(GameServer& server, const std::shared_ptr<World>& world, const std::string& configDir);

} // namespace localserver
