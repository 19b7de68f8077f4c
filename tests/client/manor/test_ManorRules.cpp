// The manor's formulas by case table: ready amounts, cooldowns, speed-up
// prices, progress and the record's conversion.
#include <gtest/gtest.h>

#include "../ClientTestEnv.h"
#include "Configures/DesignRow.h"
#include "Layer/PlunderLayer/ManorRules.h"

namespace {

using nlohmann::json;

// The fixture adds nothing of its own: the cases call the manor functions directly, with no screen
// or server reply involved.
class ManorRulesTest : public ClientTestEnv {};

TEST_F(ManorRulesTest, ReadyAmountCountsWholePeriodsOfWholeMinutesUpToTheStorage)
{
    // The granary at level 1: 10 every 600 s, 360 at most.
    const auto* row = manor::row(2, 1);
    // A missing row ends the case here, before its figures are read; the two checks after it pin
    // the table values from which the case list was worked out.
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(manor::rowNumber(row, "produce"), 10);
    ASSERT_EQ(manor::rowNumber(row, "collecttime"), 600);
    // 1259 s is 20 whole minutes, so 2 periods and 20 gathered; 21599 s is one second short of the
    // 36th period and gives 350. A negative time counts as none.
    struct Case {
        int64_t elapsed, ready;
    } cases[] = {{0, 0}, {599, 0}, {600, 10}, {1199, 10}, {1259, 20}, {21599, 350}, {21600, 360},
                 {10000000, 360}, {INT64_MAX, 360}, {-50, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(manor::readyAmount(c.elapsed, row), c.ready) << c.elapsed;
    EXPECT_EQ(manor::readyAmount(100000, nullptr), 0) << "level 0 has no row and gathers nothing";
    EXPECT_EQ(manor::readyAmount(100000, manor::row(1, 3)), 0) << "the city produces nothing";
}

TEST_F(ManorRulesTest, PlentyIsMoreThanSixPeriodsOutput)
{
    // Six periods of 10 make 60, and the comparison is strict: 60 is not yet plenty, 70 is.
    const auto* row = manor::row(2, 1);
    EXPECT_FALSE(manor::plentiful(60, row));
    EXPECT_TRUE(manor::plentiful(70, row));
}

TEST_F(ManorRulesTest, PricesProgressAndCooldowns)
{
    // Five diamonds for each started 600 s, and never less than 5: 601 s starts a second period,
    // so 10. INT64_MAX is 15372286728091293 periods and 7 s, charged as 15372286728091294 times 5;
    // adding 599 before dividing would overflow.
    struct Price {
        int64_t left, diamonds;
    } prices[] = {{0, 5}, {1, 5}, {600, 5}, {601, 10}, {3600, 30}, {-20, 5}, {INT64_MAX, 76861433640456470}, {INT64_MIN, 5}};
    for (const auto& p : prices)
        EXPECT_EQ(manor::speedUpPrice(p.left), p.diamonds) << p.left;

    // The share already done, held to 0..100: 30 left of 60 gives 50. A need of 0 counts as
    // finished, which also keeps it out of the division.
    struct Progress {
        int64_t left, need;
        int percent;
    } progress[] = {{30, 60, 50}, {60, 60, 0}, {0, 60, 100}, {-5, 60, 100}, {90, 60, 0}, {10, 0, 100}};
    for (const auto& p : progress)
        EXPECT_EQ(manor::upgradeProgress(p.left, p.need), p.percent) << p.left << "/" << p.need;

    // The rest of 300 s. A rest below 0 gives the full 300, so 400 s yields 300 and not 0.
    struct Cooldown {
        int64_t elapsed, left;
    } cooldowns[] = {{0, 300}, {20, 280}, {300, 0}, {400, 300}, {INT64_MIN, INT64_MAX}, {INT64_MAX, 300}};
    for (const auto& c : cooldowns)
        EXPECT_EQ(manor::cooldownAfterCollect(c.elapsed), c.left) << c.elapsed;
}

TEST_F(ManorRulesTest, ConversionMakesTimesRelativeAndKeepsZeros)
{
    // End times become time minus nowts (1600 - 1000 = 600 left), collect times nowts minus time
    // (1000 - 700 = 300 elapsed). A stored 0 stays 0 and is not turned into -1000 or 1000.
    json record = {{"nowts", "1000"}, {"citylv", "2"}, {"citytime", "1600"}, {"foodlv", 1},
                   {"foodtime", 0},    {"foodgetcd", "700"}, {"moneylv", "0"}, {"moneytime", "0"},
                   {"moneygetcd", 0},  {"forgelv", "3"},     {"forgetime", "900"}, {"forgegetcd", "bad"}};
    manor::convert(record);
    EXPECT_EQ(manor::number(record, "citytime"), 600);
    EXPECT_EQ(manor::number(record, "foodgetcd"), 300);
    EXPECT_EQ(manor::number(record, "foodtime"), 0);
    EXPECT_EQ(manor::number(record, "moneygetcd"), 0);
    EXPECT_EQ(manor::number(record, "forgetime"), -100) << "an upgrade that ended before the record";
    EXPECT_EQ(manor::number(record, "forgegetcd"), 0);
    EXPECT_EQ(manor::level(record, 4), 3);

    // Times at the range's ends and beyond: the differences are held there.
    json far = {{"nowts", "-9223372036854775808"}, {"citytime", "9223372036854775807"}, {"foodlv", 1},
                {"foodgetcd", 1e300},            {"forgetime", -1e300},               {"forgegetcd", "-9223372036854775809"}};
    manor::convert(far);
    EXPECT_EQ(manor::number(far, "citytime"), INT64_MAX);
    EXPECT_EQ(manor::number(far, "foodgetcd"), INT64_MIN);
    // Held at INT64_MIN, the time equals nowts, so the difference is 0.
    EXPECT_EQ(manor::number(far, "forgetime"), 0);
    EXPECT_EQ(manor::number(far, "forgegetcd"), 0);

    json notObject = json::array({1, 2});
    manor::convert(notObject);
    EXPECT_EQ(notObject, json::array({1, 2}));
}

} // namespace
