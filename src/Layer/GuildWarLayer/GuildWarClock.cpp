#include "Layer/GuildWarLayer/GuildWarClock.h"
#include "Singleton/Services/ClockService.h"

#include "Singleton/ZUVOItems.h"

namespace guildwar {

namespace {
std::optional<long> zone;
}

void setZoneOffset(std::optional<long> seconds) { zone = seconds; }

std::tm localTime(int64_t ts)
{
    std::tm out{};
    if (zone) {
        const std::time_t shifted = static_cast<std::time_t>(ZUVOAddCounts(ts, *zone));
        gmtime_r(&shifted, &out);
    } else {
        out = ZUVOLocalTime(ts);
    }
    return out;
}

int64_t atTimeOfDay(int64_t ts, int hour, int minute, int second)
{
    std::tm day = localTime(ts);
    day.tm_hour = hour;
    day.tm_min = minute;
    day.tm_sec = second;
    if (zone)
        return static_cast<int64_t>(timegm(&day)) - *zone;
    day.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&day));
}

void ChangeLock::start(int64_t now)
{
    now_ = now;
    start_ = atTimeOfDay(now, 20, 25, 0);
    end_ = atTimeOfDay(now, 20, 36, 0);
}

} // namespace guildwar
