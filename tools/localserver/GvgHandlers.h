// World-mode functions of the guild-versus-guild event, kept per run: the
// world file's "gvg" member holds the teams (a leader, a name, the removal
// count and the members), the leaders' reward item, a bout's pairings and
// a bout log. An account leads a team, is in one,
// is signed up or may sign up; sign-up closes at 20:00 (UTC+8).
#pragma once

#include <memory>

#include "tools/localserver/World.h"

namespace localserver {

// Registers getMygvg, createGvg, joinGvg, cancelGvg, delGvg,
// getGvgBattleByBout and getGvglog.
void installGvgHandlers(GameServer& server, const std::shared_ptr<World>& world);

} // namespace localserver
