// World-mode functions of the task screen, the invite screen and the older
// gift page, kept per account while the server runs.
//
// From the world file's "tasks": "progress" (daily records {tid, process,
// daysAgo}: daysAgo 0 is today), "claimed" (chest thresholds claimed today)
// and "grow" (the growth states {gtype, nowid, process}); the daily tasks
// are the rows of cfg_task and a growth claim pays its cfg_growwork row
// and moves the type to the next task of its chain. "invite": the id the
// player entered (fkey), arg1 to arg7, code1 to code6, the invited friends
// and the codes a player may enter ("codes"); the player's own id (ukey) is
// the account's uid and a paid row sets its arg to 0. "gifts": the gift records getGiftNew pays and lists
// anew, and "cdkeys": code -> [[item, count] ...], each paid once.
#pragma once

#include <string>

#include "tools/localserver/World.h"

namespace localserver {

// Registers getTaskList, getTaskGift, getGrowTaskList, getGrowTaskGift,
// initInviteInfo, getInviteInfo, inputInviteCode, getInviteGift, getshareReward,
// getGiftNew and getCdkeyReward.
void installTaskHandlers(GameServer& server, const std::shared_ptr<World>& world, const std::string& configDir);

} // namespace localserver
