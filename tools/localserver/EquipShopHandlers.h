// The equipment shop of the local game server: a goods list rolled for the
// player (pieces and item packs, each one packed goods code), bought one
// good at a time or all at once, and rolled again for diamonds. Each
// player's list, purchases, diamonds, coins and goods are kept for the run,
// starting from the player record.
#pragma once

#include <memory>
#include <string>

#include "tools/localserver/GameServer.h"
#include "tools/localserver/World.h"

namespace localserver {

// Registers getShopnew, resetShop, buyEquip and buyEquipNewAll; configDir
// holds cfg_equip.
void installEquipShopHandlers(GameServer& server, const std::shared_ptr<World>& world, const std::string& configDir);

} // namespace localserver
