// Every handler the bundled game server answers with. The local_servers
// program and the benchmarks that stand in for it both install this set, so
// a login there reaches what a player's run reaches.
#pragma once

#include "tools/localserver/World.h"

#include <memory>
#include <string>

namespace localserver {

// The world's own functions and those of every family, reading the fights
// and the design tables below resourceRoot (the folder holding res/).
void installBundledHandlers(GameServer& game, const std::shared_ptr<World>& world, const WorldAddresses& addresses,
                            const std::string& resourceRoot);

} // namespace localserver
