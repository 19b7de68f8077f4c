// The guild war's clock: the hours, minutes and date of the server time
// User.ts read in the server's zone, UTC+8, whatever the device's zone is
// (every player sees the same war at the same moment; tests set another
// zone), and the change lock of the team screens, 20:25:00 to 20:36:00 of
// the opening day.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

namespace guildwar {

// The server's offset from UTC in seconds.
inline constexpr long kServerZone = 8 * 3600;

// Another offset from UTC in seconds; none gives the server's back.
void setZoneOffset(std::optional<long> seconds);
std::tm localTime(int64_t ts);
// The timestamp of that date's hour, minute and second in the same zone.
int64_t atTimeOfDay(int64_t ts, int hour, int minute, int second);

// The team screens' lock clock: started from User.ts at opening, one second
// further at every tick.
class ChangeLock {
public:
    void start(int64_t now);
    void tick() { ++now_; }
    // Changes are allowed outside the open interval (20:25:00, 20:36:00).
    bool allowed() const { return !(now_ > start_ && now_ < end_); }
    int64_t now() const { return now_; }

private:
    int64_t now_ = 0, start_ = 0, end_ = 0;
};

} // namespace guildwar
