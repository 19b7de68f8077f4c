// World-mode functions of the chat panel's first-chat report, the player
// card and the worship screen, kept per account while the server runs.
//
// From the world file's "social": "sig" (the signature every account starts
// with), "titles" (the title ids every account owns), "kings" and "leaders"
// (the listed players {uid, uname, ujob, ulv, zhanli, cname, count, type};
// the account itself is the first king) and "counters" (the worship
// counters every account starts with). The first sendWorldChartMessage of
// an account is refused, the next ones taken. Worship counts per account and
// day are held to 4 kings and 3 guild leaders; a reward tier (cfg_like) is
// paid once its count is reached.
#pragma once

#include <string>

#include "tools/localserver/World.h"

namespace localserver {

// Registers sendWorldChartMessage, getUserSig, setUserSig, setChenghao,
// getAllChenghao, getLangyaInfo, getUworshipReward and getLangyaReward.
void installMoreHandlers(GameServer& server, const std::shared_ptr<World>& world, const std::string& configDir);

} // namespace localserver
