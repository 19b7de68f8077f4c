// World-mode functions of the new-player guide and the home page, kept per
// account while the server runs: the guide's progress (setGuide) and the
// one-time guides seen (viewGuide) that getGuideInfo reports, the home
// page's bundle (getHomePageInfo) with the player's main task, its claim
// (getMainTaskGift), the wheel's recharge count (getRecharge), the invite
// counts (getInviteInfo) and the free food (getFreeFood).
//
// From the world file: each account's "guide" (guidestep, battle, boss,
// delequipnew; an account with "newRole" starts at 0 for all of them, any
// other at the finished guide 9 with every one-time guide seen) and its
// "maintask" text (current task, progress, last rewarded; "1,0,0" when
// absent); "home" with the bundle's parts beside the main task
// (getOpenServerInfo, getGiftInfoNew, getNewActivityInfo) and the answers
// of getRecharge, getInviteInfo and getFreeFood; "mainTaskRewards" by task
// number: the reward entries ([item, count]) and, for each equipment
// entry, the new piece's record.
#pragma once

#include "tools/localserver/World.h"

namespace localserver {

// Registers getGuideInfo, setGuide, viewGuide, getHomePageInfo,
// getMainTaskGift, getMainTaskGiftInfo, getRecharge, getInviteInfo and
// getFreeFood (replacing the world's fixed replies of these).
void installGuideHomeHandlers(GameServer& server, const std::shared_ptr<World>& world);

} // namespace localserver
