// The first-recharge and diamond-offer functions of the local game server,
// kept per player for the run: the first-recharge gift (the gift row of
// pindex 1, claimable once, a star-4 piece among its prizes), the soul
// gifts, the VIP packs and welfare, the discount goods and bags, the
// action log and the two retention gifts. They lay their state over the
// gift record and the activity list of the handlers installed before them;
// an account's own "activities" are its event list in place of the world's.
#pragma once

#include <memory>
#include <string>

#include "tools/localserver/World.h"

namespace localserver {

void installFirstPayHandlers(GameServer& server, const std::shared_ptr<World>& world, const std::string& configDir);

} // namespace localserver
