// World-mode functions of the login chain that depend on the request or on
// what the player did before: the generals by id, role creation with its
// proposed names, the login of an account whose role is still to be made,
// and the notice of the world's "news".
#pragma once

#include "tools/localserver/World.h"

namespace localserver {

// Registers getPartner, getEquip, getPartnerdetailbyid, setUinfo, getRandName,
// getNews and login
// (replacing the world's plain login); call after installWorldHandlers.
void installLoginChainHandlers(GameServer& server, const std::shared_ptr<World>& world);

} // namespace localserver
