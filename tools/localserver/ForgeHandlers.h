// The forge and skill functions of the local game server, on the bag and
// the pieces the generals functions keep for the run: skill
// upgrades and lists, rune draws, fusions and exchanges, the forge's
// smelting of pieces, its offer (forged and refreshed) and
// the special forge. The skill record and the offer live for the run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/localserver/BagHandlers.h"
#include "tools/localserver/World.h"

namespace localserver {

// Registers getEquip (the skill lists and record of the run), upskill,
// setSkill, setPvpSkill, takeRune, compositionRune (a made rune and
// fragments by turns; fragments for level 5), exchangeRune,
// getForgeInfonew, delEquipnew, dazaoForgeEquip (a piece
// and an item offer by turns), resetForgenew (free once per offer),
// dazaoAdvEquip and dazaoAdv2Equip.
void installForgeHandlers(GameServer& server, const std::shared_ptr<World>& world, BagAccess access,
                          const std::string& configDir);

} // namespace localserver
