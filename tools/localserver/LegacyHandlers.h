// The functions of the local game server that only the earlier generals and
// equipment screens send, on the roster, bag and purse the generals
// functions keep for the run: attribute training and its save,
// specialisation values, their reroll and save, halos, partner-skill
// rerolls, the older menu enchant and the secondary-attribute rerolls.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/localserver/World.h"

namespace localserver {

// What the request's account holds for the run, lent under the purse lock.
struct RosterHolding {
    nlohmann::json& generals;
    nlohmann::json& items;
    nlohmann::json& equipment;
    int64_t& coins;
    int64_t& diamonds;
    int64_t level;
};
using RosterAccess = std::function<void(const RecordedRequest& request, const std::function<void(RosterHolding&)>& fn)>;

// Registers upPartner, comfirmPartner, getoldzhuanjing, skillzhuanjing,
// comfirmzhuanjing, activateguanghuan, getPartnerskill, fumoEquip, resetEquip
// and resetEquip2. configDir holds cfg_partner, cfg_guanghuan, cfg_skill,
// cfg_fumo and cfg_equip.
void installLegacyHandlers(GameServer& server, const std::shared_ptr<World>& world, RosterAccess roster,
                           const std::string& configDir);

} // namespace localserver
