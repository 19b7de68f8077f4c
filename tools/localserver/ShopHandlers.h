// The shop functions of the local game server: the common and honour
// shops, the secret and generals shops' slots (buy one, buy all, a paid
// roll), and coin buying. Each player's diamonds, coins, honour, soul
// crystals, purchases and slots are kept for the run, starting from the
// player record, the world's bag and the world's "shops" member; what
// cannot be paid is refused.
#pragma once

#include <memory>
#include <string>

#include "tools/localserver/GameServer.h"
#include "tools/localserver/World.h"

namespace localserver {

// configDir holds the design tables (cfg_normalshop, cfg_vip).
void installShopHandlers(GameServer& server, const std::shared_ptr<World>& world, const std::string& configDir);

} // namespace localserver
