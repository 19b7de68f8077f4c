// The device's clock as the screens read it; tests replace it.
#pragma once

#include <cstdint>
#include <ctime>

class ClockService {
public:
    virtual ~ClockService() = default;

    // The device's time in seconds.
    virtual int64_t seconds() { return static_cast<int64_t>(std::time(nullptr)); }

    // The hour of the device's local time.
    virtual int localHour()
    {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return local.tm_hour;
    }
};
