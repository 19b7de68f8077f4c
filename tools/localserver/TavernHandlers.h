// The tavern functions of the local game server: the two free-draw records
// kept for the run (both draws free at the start), the draws that move them
// on, pay with the world player's wine and diamonds and bring generals
// (rarity 3 and 4 among ten), pieces with new ids, items and fragments, and
// the recruit-points ranking.
#pragma once

#include <memory>

#include "tools/localserver/World.h"

namespace localserver {

void installTavernHandlers(GameServer& server, const std::shared_ptr<World>& world);

} // namespace localserver
