/*
 * Shifts timestamps by the current zone offset and reads them with UTC functions, so the device's
 * zone plays no part.
 */
#include "Layer/GuildWarLayer/GuildWarClock.h"

#include "Singleton/ZUVOItems.h"

namespace guildwar {

namespace {
long zone = kServerZone;
}

void setZoneOffset(std::optional<long> seconds) { zone = seconds.value_or(kServerZone); }

std::tm localTime(int64_t ts)
{
    std::tm out{};
    const std::time_t shifted = static_cast<std::time_t>(ZUVOAddCounts(ts, zone));
    gmtime_r(&shifted, &out);
    return out;
}

int64_t atTimeOfDay(int64_t ts, int hour, int minute, int second)
{
    std::tm day = localTime(ts);
    day.tm_hour = hour;
    day.tm_min = minute;
    day.tm_sec = second;
    // timegm reads the fields as UTC, so subtracting the zone undoes localTime's shift: 20:25 at
    // UTC+8 is 12:25 UTC.
    return static_cast<int64_t>(timegm(&day)) - zone;
}

void ChangeLock::start(int64_t now)
{
    now_ = now;
    start_ = atTimeOfDay(now, 20, 25, 0);
    end_ = atTimeOfDay(now, 20, 36, 0);
}

} // namespace guildwar
