// The tavern functions of the local game server: each account's two
// free-draw records kept for the run (both draws free at the start), the
// draws that move them on, pay with the account's wine and diamonds and book
// what they bring into its purse (generals, rarity 3 and 4 among ten, into
// the roster; pieces with new ids; coins, items and fragments), and the
// recruit-points ranking.
#pragma once

#include <memory>

#include "tools/localserver/World.h"

namespace localserver {

void installTavernHandlers(GameServer& server, const std::shared_ptr<World>& world);

} // namespace localserver
