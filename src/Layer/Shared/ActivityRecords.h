// The shared activity record ZUVO_Activity (the payload of
// getNewActivityInfo): [1] status, [2] definitions, [3] progress records,
// [4] today's recharge. Pages find their own rows here and patch them.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

// The first definition of that event type, or null.
const nlohmann::json* ZUVOActivityDefinition(int said);
// The player's progress record of that event type, or null (no progress yet).
nlohmann::json* ZUVOActivityProgress(int actid);
// A field of a record as a whole number (values arrive as decimal texts).
int64_t ZUVOActivityArg(const nlohmann::json* record, const char* field, int64_t fallback = 0);
// Keeps a granted payload as ZUVO_Activity; false (record unchanged) when
// its definitions are no list or its progress records neither a list nor
// absent.
bool ZUVOStoreActivity(const nlohmann::json& payload);
