// The fight functions of the world mode: each answers a player with the
// next of its recorded fights in turn (res/server/fights.json: function name
// -> list of FightData records), so a run of idle fights sees wins, losses, deaths,
// buffs and drops. The world's own "fights" member, where it names a
// function, takes the place of the file's fights for it. Each fight is the
// asking player's own: its role leads the left team at its level, and idle
// fights pay experience at a pace that holds a level for about three hours.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "tools/localserver/GameServer.h"
#include "tools/localserver/World.h"

namespace localserver {

// The offline summary ("pveRework") counts the idle fights of the player's
// own time away since its last idle fight or summary, by clock (seconds;
// the system clock when empty).
// Throws std::runtime_error when the file is missing or not a JSON object.
void installFightHandlers(GameServer& server, const std::shared_ptr<World>& world, const std::string& fightsFile,
                          std::function<int64_t()> clock = {});

} // namespace localserver
