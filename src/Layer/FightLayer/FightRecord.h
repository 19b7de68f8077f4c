// How the fight loop and its seams read the numbers of the fight replies
// and of the player's records: a whole number rounded down, the fallback for
// a value that is missing, no number or beyond the 64-bit range.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

namespace FightRecord {

int64_t num(const nlohmann::json& v, int64_t fallback = 0);
// The member of an object; null for a missing one or a value that is no object.
const nlohmann::json& member(const nlohmann::json& o, const char* key);

} // namespace FightRecord
