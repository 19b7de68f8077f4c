// What a new role (an account marked "newRole") owns and has reached,
// kept apart from the sample world while the server runs: it starts with
// no generals, an empty bag and stage 1, and gains what its first steps
// bring (the tavern's draws, the stage bosses' experience, stages and
// pieces, the first chapter rewards, the first main tasks). Installed
// after every other handler: for a new role it answers these functions
// itself, for every other account it hands them to the handler installed
// before.
#pragma once

#include <memory>
#include <string>

#include "tools/localserver/World.h"

namespace localserver {

// configDir holds the design tables (cfg_boss, cfg_userlv, cfg_giftboss,
// cfg_maintask, cfg_equip).
void installNewRoleHandlers(GameServer& server, const std::shared_ptr<World>& world, const std::string& configDir);

} // namespace localserver
