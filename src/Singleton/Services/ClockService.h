// The device's clock as the screens read it; tests replace it. Calendar
// times in the device's time zone come from ZUVOLocalTime.
#pragma once

#include <cstdint>
#include <ctime>

// Seconds since 1970-01-01 UTC as a calendar time in the device's time
// zone; a time the calendar cannot hold gives the zero time.
inline std::tm ZUVOLocalTime(int64_t seconds)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local))
        return std::tm{};
    return local;
}

class ClockService {
public:
    virtual ~ClockService() = default;

    // The device's time in seconds since 1970-01-01 UTC.
    virtual int64_t now() { return static_cast<int64_t>(std::time(nullptr)); }
    // The hour of the device's local time.
    virtual int localHour() { return ZUVOLocalTime(now()).tm_hour; }
};
