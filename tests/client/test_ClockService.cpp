/*
 * Checks how seconds since 1970 become local calendar fields and how the local hour follows the
 * clock's own now(). ClockTest pins the zone to UTC, so the expected fields hold on any machine,
 * and StoppedClock lets a test set the time by hand.
 */
#include "Singleton/Services/ClockService.h"

#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

namespace {

// The device's zone fixed to UTC for the length of a test.
class ClockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Copied before setenv, which may invalidate the pointer from getenv. An unset TZ leaves
        // saved_ empty, and TearDown then unsets it again.
        if (const char* zone = std::getenv("TZ"))
            saved_ = zone;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override
    {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

struct StoppedClock : ClockService {
    int64_t seconds = 0;
    int64_t now() override { return seconds; }
};

TEST_F(ClockTest, LocalTimesAreTheCalendarOfTheDevicesZone)
{
    struct Case {
        int64_t seconds;
        int year, month, day, hour, minute;
    };
    const Case cases[] = {
        {0, 1970, 1, 1, 0, 0},
        {951782400 + 86399, 2000, 2, 29, 23, 59}, // the leap day's last minute
        {-1, 1969, 12, 31, 23, 59},
    };
    for (const auto& c : cases) {
        const std::tm t = ZUVOLocalTime(c.seconds);
        EXPECT_EQ(t.tm_year + 1900, c.year) << c.seconds;
        EXPECT_EQ(t.tm_mon + 1, c.month) << c.seconds;
        EXPECT_EQ(t.tm_mday, c.day) << c.seconds;
        EXPECT_EQ(t.tm_hour, c.hour) << c.seconds;
        EXPECT_EQ(t.tm_min, c.minute) << c.seconds;
    }
}

TEST_F(ClockTest, ATimeTheCalendarCannotHoldIsDayZero)
{
    // Real days run from 1 to 31, so a tm_mday of 0 can mark a failed conversion.
    for (int64_t seconds : {INT64_MAX, INT64_MIN})
        EXPECT_EQ(ZUVOLocalTime(seconds).tm_mday, 0) << seconds;
}

TEST_F(ClockTest, TheLocalHourFollowsTheClocksOwnNow)
{
    StoppedClock clock;
    // This is 05:59, so 60 more seconds give exactly 06:00.
    clock.seconds = 5 * 3600 + 59 * 60;
    EXPECT_EQ(clock.localHour(), 5);
    clock.seconds += 60;
    EXPECT_EQ(clock.localHour(), 6);
}

} // namespace
