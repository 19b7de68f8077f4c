// The camp and robbery functions of the world mode. Each player (uid) has
// a camp record kept for the server's run: the world's "camp" member, with
// the account's own "camp" laid over it, loaded at the player's first call.
// Time fields written as "+N" or "-N" are that many seconds from the first
// call. The server settles the record on every call: running upgrades that
// ended raise their barrack, action points regenerate (one per 1800 s up
// to 20), barracks whose stage the player passed open at level 1. Robbing
// answers a won fight, then a lost one, in turn; targets come in turns
// from the world's "robTargets". The manor (getlingdi, uplingdi,
// collectlingdi, clearuptime) is kept the same way from the world's and the
// account's "manor" member; an upgrade that ended raises its building.
#pragma once

#include <memory>
#include <string>

#include "tools/localserver/GameServer.h"
#include "tools/localserver/World.h"

namespace localserver {

// configDir holds the design tables the rules read (cfg_barracks,
// cfg_giftcup, cfg_lingdi); throws std::runtime_error when they cannot be read.
void installCampHandlers(GameServer& server, const std::shared_ptr<World>& world, const std::string& configDir);

} // namespace localserver
