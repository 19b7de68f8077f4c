// The activity functions of the local game server: the running events of
// the world's "activities" (with the types the hub never lists), the buffs
// of the secret shop's record counted from the call, and the open-server
// carnival, the share tasks and the lucky draws kept per player for the run
// (claims move a task to claimed; the share chain moves on a step), and the
// turntable's prizes.
#pragma once

#include <memory>
#include <string>

#include "tools/localserver/World.h"

namespace localserver {

void installActivityHandlers(GameServer& server, const std::shared_ptr<World>& world, const std::string& configDir);

} // namespace localserver
