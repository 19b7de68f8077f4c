// The club war of the local game server, apart from the nightly guild war:
// each guild's sign-up state and count with the seconds left to sign up,
// the sign-up itself, the current round's pairings, the last round's
// results and each result's fight log. The pairings, results and logs are
// the sample's own; the sign-ups are kept for the run.
#pragma once

#include <memory>

#include "tools/localserver/World.h"

namespace localserver {

// Registers getCvcInfo, joinCvc, getNextCvcList, getNowCvcList and getCvclog.
void installClubWarHandlers(GameServer& server, const std::shared_ptr<World>& world);

} // namespace localserver
