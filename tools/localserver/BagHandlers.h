// The bag and mail functions of the local game server, on the bag the
// generals functions keep for the run: slot purchases, item uses and
// openings, sales by colour, and the mails of the world's "mail" list
// (claimed or deleted once per run, attachments paid into the bag).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/localserver/World.h"

namespace localserver {

// The bag of the request's account: fn runs under the purse lock with its
// item records, its pieces and the next free piece id.
using BagAccess = std::function<void(const RecordedRequest& request,
                                     const std::function<void(nlohmann::json& items, nlohmann::json& equipment,
                                                              int64_t& nextId)>& fn)>;

// Registers buyBag, useItem (the kinds of the bag's item popup; other items
// go to the handler installed before), openPackage, openGem,
// openTenLvAward, sellEquipByStars, upQualityStone, upPartnerSoul, the
// bag's form of compositionadvanceBook (the generals' form goes to the
// handler installed before),
// getBaoxiangReward, upGemnew (a loss and a win by turns), getMail,
// getMailReward, delMail and getGvgbattle.
void installBagHandlers(GameServer& server, const std::shared_ptr<World>& world, BagAccess bag,
                        const std::string& configDir);

} // namespace localserver
