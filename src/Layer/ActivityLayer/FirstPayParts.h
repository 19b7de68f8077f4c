// The first-recharge gift's rules and what its three screens share: the
// gift row the server unlocks at the first recharge, its prizes' pictures
// and the one claim. No payment is made here: the server unlocks the gift.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "Network/ZUVOCall.h"

namespace firstpay {

// The main-hand artifact of the job: 1233 archer, 1333 mage, else 1133.
int artifactOf(int job);
// The teaser's second prize: 2225 archer, 2325 mage, else 2125.
int offhandOf(int job);
// What is still to recharge for VIP 3 (cfg_vip row "3" pay less vippay), at least 0.
int64_t vipShortfall(int64_t vippay);
// Prize key ("0" to "4") of a gift row: its record, or null.
nlohmann::json prize(const nlohmann::json& row, int key);

nlohmann::json equipRow(int64_t eid);

// The prize's picture: the piece's for equipment, the item's otherwise; ""
// for an id the tables lack.
std::string iconOf(const nlohmann::json& item, const nlohmann::json& equipId);

ZUVOCall claimCall(const std::string& gid);

} // namespace firstpay
