// World-mode functions of the campaign: the chapter star records with
// their chests and stage-boss attempts, sweeps, attempt purchases, the
// chapter boss rewards, and the elite record with its purchases and
// sweeps. The state starts from the world's payloads of getPveInfo,
// getjingyinginfo and getGiftInfoNew (element 8) and changes with what the player does while the server runs; prices,
// limits and rewards come from the design tables under res/config.
#pragma once

#include <memory>
#include <string>

#include "tools/localserver/GameServer.h"
#include "tools/localserver/World.h"

namespace localserver {

// Registers getPveInfo, getPveMapReward, buyPvb, pvbQuick, getGiftNew,
// getjingyinginfo, buyPvjingying and quickpvjingying (replacing the world's
// fixed payloads); call after installWorldHandlers. The camp's handlers
// serve the food purchase.
// Throws std::runtime_error when a design table cannot be read.
void installCampaignHandlers(GameServer& server, const std::shared_ptr<World>& world, const std::string& configFolder);

} // namespace localserver
