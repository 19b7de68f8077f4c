/*
 * Reads JSON values leniently: member() gives null where nothing fits, and num() turns null into
 * its fallback, so the two chain without checks.
 */
#include "Layer/FightLayer/FightRecord.h"

#include <cmath>

#include "Singleton/Reply.h"

namespace FightRecord {

int64_t num(const nlohmann::json& v, int64_t fallback)
{
    if (v.is_null())
        return fallback;
    if (auto n = tryServerNumber(v))
        return wholeInRange(std::floor(*n)).value_or(fallback);
    return fallback;
}

const nlohmann::json& member(const nlohmann::json& o, const char* key)
{
    // Static because the function returns a reference to it.
    static const nlohmann::json none;
    return o.is_object() && o.contains(key) ? o[key] : none;
}

} // namespace FightRecord
