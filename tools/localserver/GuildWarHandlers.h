// World-mode functions of the guild war, kept per run: each account's war
// teams (the world file's "guildWar" member: "teams" by uid, the other
// members' "rosters" by road, the "enemyRosters" by road and the night's
// "result"), the generals free for the war (those owned and in no team),
// sending, recalling, disbanding, creating and editing teams.
#pragma once

#include <memory>

#include "tools/localserver/World.h"

namespace localserver {

// Registers getCvcPartnerInfo, myCvcTeam, getCvcBattleResult, clubCvcTeam,
// EnemyClubCvcTeam, callBackCvcTeam, sendMyCvcTeam, callBackMyCvcTeam,
// breakMyCvcTeam, createCvcTeam and eidtCvcTeam.
void installGuildWarHandlers(GameServer& server, const std::shared_ptr<World>& world);

} // namespace localserver
