// The gift and fund functions of the local game server for the accounts of
// the world's "giftPages": their gift record (level, day, sign-in and
// recharge gifts), the monthly card, the fund with its welfare tiers and
// growth payouts, the recharge events and the day's red packets, all kept
// per player for the run. Other accounts get the answers installed before,
// with the world's day gifts ("dayGifts") laid over them but for a new role.
#pragma once

#include <memory>

#include "tools/localserver/World.h"

namespace localserver {

void installGiftHandlers(GameServer& server, const std::shared_ptr<World>& world);

} // namespace localserver
