// The camp's rules on their own: garrisons, prices, countdowns, the
// walkers' crowd, the time-ago text, the background by hour and the
// reading of a robbery's fight record.
#include "CampTestEnv.h"

#include <limits>

#include "Layer/Shared/CampRecord.h"
#include "Layer/PlunderLayer/RobFight.h"
#include "Singleton/Reply.h"

namespace {

using nlohmann::json;

// The rules take their input from global state, such as the user's record and the list of
// generals, which the fixture provides.
class CampRulesTest : public CampTestEnv {};

TEST_F(CampRulesTest, GarrisonsCountKnownGeneralsOnlyAndFillTheBarrackLists)
{
    struct Case {
        const char* field;
        int troops;
        int64_t power;
    };
    // General 101 brings 620, 102 brings 480 and 103 brings 300, so the sums are 1100 and 920.
    // Empty parts between commas are skipped.
    const Case cases[] = {
        {"101,102", 2, 1100},    // 620.7 rounds down, a text power counts
        {"101,999,103", 2, 920}, // 999 is no general of the player
        {"", 0, 0},
        {",,", 0, 0},
        {"999", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // The two fields differ on purpose: barrack 3 has the text under test and barrack 1 a
        // number, which must not disturb the others.
        User::getInstance().tuntianData = {{"building3parnter", c.field}, {"building1parnter", 7}};
        const auto g = camp::rebuildGarrisons();
        // Troops, power and lists count from 0, so building3parnter lands at index 2.
        EXPECT_EQ(g.troops[2], c.troops);
        EXPECT_EQ(g.power[2], c.power);
        EXPECT_EQ(g.troops[0], 0) << "a field that is no text holds nobody";
        EXPECT_EQ(g.totalTroops, c.troops);
        EXPECT_EQ(g.totalPower, c.power);
        const auto& lists = User::getInstance().buildingParnters;
        // There is a list for each of the four barracks even when nobody is in it, so the panel
        // can index them freely.
        ASSERT_EQ(lists.size(), 4u);
        EXPECT_EQ(lists[2].size(), static_cast<size_t>(c.troops));
        for (const auto& general : lists[2])
            EXPECT_NE(general["partnerid"], "999");
    }
    // A player who lost a garrisoned general no longer lists him anywhere.
    User::getInstance().tuntianData = {{"building1parnter", "101"}};
    // The garrison field still names 101. Rebuilding must empty the stored list as well as the
    // count.
    ZUVO_Generals = json::array();
    EXPECT_EQ(camp::rebuildGarrisons().totalTroops, 0);
    EXPECT_TRUE(User::getInstance().buildingParnters[0].empty());
}

TEST_F(CampRulesTest, SpeedUpCostsFiveDiamondsForEveryStartedTenMinutes)
{
    // The seconds are divided by 600 and rounded up, then multiplied by 5: 600 is one block for 5,
    // 601 starts a second for 10, and 7200 makes twelve for 60.
    const std::pair<int64_t, int64_t> cases[] = {{0, 0}, {1, 5}, {61, 5}, {600, 5}, {601, 10}, {3600, 30}, {7200, 60}};
    for (auto [seconds, price] : cases)
        EXPECT_EQ(camp::speedUpPrice(seconds), price) << seconds;
}

TEST_F(CampRulesTest, TargetRefreshPricesFollowTheLadderFromTheRecord)
{
    // n is robrefleshtime + 1.
    const std::pair<int64_t, int64_t> cases[] = {{-1, 0}, {0, 0}, {1, 20}, {2, 30}, {3, 50}, {4, 100}, {5, 150}, {6, 200}, {10, 200}};
    // With no refresh on record n is 1 and costs 20. From 6 on the price stays at 200, and an n of
    // 0 or below costs nothing.
    for (auto [n, price] : cases)
        EXPECT_EQ(camp::refreshPrice(n), price) << n;
}

TEST_F(CampRulesTest, CountdownsKeepEveryHourAndReturnFromTheBackgroundEndingOnTheNextTick)
{
    EXPECT_EQ(camp::countdownText(61 * 3600), "61:00:00"); // not 01:00:00
    EXPECT_EQ(camp::countdownText(86400), "24:00:00");
    EXPECT_EQ(camp::countdownText(90061), "25:01:01");
    EXPECT_EQ(camp::countdownText(-5), "00:00:00");
    struct Case {
        int64_t left, away, after;
    };
    // A running countdown loses the time away but keeps at least 1: 100 - 30 leaves 70, 100 - 5000
    // leaves 1. One that stands at 0 or below has ended already and must not be set running again.
    const Case cases[] = {{0, 100, 0}, {-3, 100, 0}, {100, 30, 70}, {100, 100, 1}, {100, 5000, 1}, {1, 0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(camp::advanceCountdown(c.left, c.away), c.after) << c.left << " " << c.away;
}

TEST_F(CampRulesTest, CrowdLevelGrowsWithEveryTenTroops)
{
    // A level covers ten troops, with the tenth still inside: 10 gives 1 and 11 gives 2. An empty
    // camp has level 1, and above 40 it stays at 5.
    const std::pair<int, int> cases[] = {{0, 1}, {10, 1}, {11, 2}, {20, 2}, {21, 3}, {31, 4}, {40, 4}, {41, 5}, {400, 5}};
    for (auto [troops, level] : cases)
        EXPECT_EQ(camp::crowdLevel(troops), level) << troops;
}

TEST_F(CampRulesTest, TimeAgoTakesTheLargestUnitAndNeverGoesBelowNow)
{
    // The division rounds down, so 3599 s is 59 minutes and not yet an hour. The pairs sit on both
    // sides of a change of unit.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0秒前"},       {59, "59秒前"},        {60, "1分钟前"}, {3599, "59分钟前"},
        {3600, "1小时前"},  {86399, "23小时前"},   {86400, "1天前"}, {10 * 86400 + 5, "10天前"},
        {-30, "0秒前"}, // stamped after our clock
    };
    for (auto [ago, text] : cases)
        EXPECT_EQ(camp::timeAgo(kNow, kNow - ago), text) << ago;
}

TEST_F(CampRulesTest, BackgroundFollowsTheHour)
{
    // The pictures change at 6, 11, 15 and 17 o'clock. The last one runs on through midnight until
    // 5, so hour 0 belongs with 23.
    const std::pair<int, const char*> cases[] = {{5, "bg_zhandou_dong.jpg"},  {6, "bg_zhandou_xia.jpg"},
                                                 {10, "bg_zhandou_xia.jpg"},  {11, "bg_zhandou_chun.jpg"},
                                                 {14, "bg_zhandou_chun.jpg"}, {15, "bg_zhandou_xia.jpg"},
                                                 {16, "bg_zhandou_xia.jpg"},  {17, "bg_zhandou_dong.jpg"},
                                                 {23, "bg_zhandou_dong.jpg"}, {0, "bg_zhandou_dong.jpg"}};
    for (auto [hour, picture] : cases)
        EXPECT_STREQ(camp::hourScene(hour).background, picture) << hour;
}

TEST_F(CampRulesTest, RanksAreTheFirstRowHoldingTheTotal)
{
    // A total of 199 is still rank 1 and 200 is rank 2. Totals below 0 hold to rank 1, and one
    // past 100000 goes from 13 straight to 15.
    const std::pair<double, int> cases[] = {{-5, 1},     {0, 1},      {199, 1},     {200, 2},     {2699, 9},
                                            {2700, 10}, {5599, 12}, {5600, 13}, {100000, 13}, {100001, 15}};
    for (auto [cups, rank] : cases)
        EXPECT_EQ(camp::rankOf(cups), rank) << cups;
}

TEST_F(CampRulesTest, NumbersPastEveryRangeLeaveRoomForTheNextLevelAndTheSums)
{
    User::getInstance().tuntianData = {{"buildinglv1", "1e300"}, {"buildinglv2", "-7"}, {"actioncnt", "1e300"}, {"foodcnt", "-1e300"}};
    // Callers ask for the row of level + 1, so the level must stay below the largest int or that
    // addition would overflow.
    EXPECT_LT(camp::barrackLevel(1), std::numeric_limits<int>::max());
    EXPECT_FALSE(camp::barrackRow(1, camp::barrackLevel(1) + 1));
    // A negative level comes through unchanged; only values outside the range are held at its
    // ends.
    EXPECT_EQ(camp::barrackLevel(2), -7);
    // Counts far outside any range leave room for the sums the camp makes.
    EXPECT_EQ(camp::number("actioncnt"), int64_t{1} << 53);
    // 2 to the power of 53 is the limit up to which a double holds whole numbers exactly, and it
    // leaves an int64_t ample room for adding.
    EXPECT_EQ(camp::number("foodcnt"), -(int64_t{1} << 53));
}

TEST_F(CampRulesTest, ChaptersAndCapacitiesComeFromTheBarrackTable)
{
    // Stage 16 still belongs to chapter 2 and 17 opens chapter 3.
    EXPECT_EQ(camp::chapterOf(16), 2);
    EXPECT_EQ(camp::chapterOf(17), 3);
    EXPECT_EQ(camp::capacity(1, 0), 0);
    EXPECT_EQ(camp::capacity(1, 1), 2);
    // In these rows a barrack holds one more than its level, 2 at level 1 and 21 at level 20; one
    // not built holds nobody.
    EXPECT_EQ(camp::capacity(1, 20), 21);
    EXPECT_EQ(camp::barrackRow(1, 21), nullptr) << "no row above the top level";
}

// The smallest unit that is accepted. hp can be replaced, and the damage cases below remove or
// spoil single fields of it.
json unit(json hp = 100) { return {{"picindex", 10004}, {"mainp", 1}, {"hp", hp}}; }
json blow() { return {{"s", 1}, {"v", 10}, {"t", 1}, {"hpA", 100}, {"hpB", 90}}; }
// The order matters: the loot comes first and the change in cups second, and each entry needs both
// fields.
json outcome() { return json::array({{{"itemid", 1}, {"itemnum", 500}}, {{"itemid", 80007}, {"itemnum", -20}}}); }
// Six parts in a fixed order: a leading 1, the two teams, the blows, the outcome and the camp
// record. The lists are made with json::array so that one holding a single element stays a list.
json fight() { return json::array({1, json::array({unit()}), json::array({unit()}), json::array({blow()}), outcome(), json::object()}); }

TEST_F(CampRulesTest, FightRecordsAreReadWholeOrRefused)
{
    auto good = camp::readRobFight(fight());
    ASSERT_TRUE(good);
    EXPECT_EQ(good->outcome.lootKind, 1);
    EXPECT_EQ(good->outcome.cupChange, -20);
    EXPECT_EQ(good->blows.at(0).hpB, 90);
    EXPECT_TRUE(camp::readRobFight(json::array({1, json::array(), json::array(), json::array(), outcome(), json::object()})))
        << "empty teams and no blows are a record";

    struct Damage {
        const char* what;
        std::function<void(json&)> spoil;
    };
    // Each entry spoils one place of a sound record, so a failure names the check that is missing.
    // Between them they reach the teams, the blows, the outcome and the camp record.
    const Damage damages[] = {
        {"too short", [](json& f) { f.erase(5); }},
        {"no list", [](json& f) { f = json::object(); }},
        {"team no list", [](json& f) { f[1] = "x"; }},
        {"unit without hp", [](json& f) { f[1][0].erase("hp"); }},
        {"hp no number", [](json& f) { f[2][0]["hp"] = "lots"; }},
        {"blow without s", [](json& f) { f[3][0].erase("s"); }},
        {"blow hp a list", [](json& f) { f[3][0]["hpA"] = json::array(); }},
        {"outcome one entry", [](json& f) { f[4].erase(1); }},
        {"loot without amount", [](json& f) { f[4][0].erase("itemnum"); }},
        {"cups without item", [](json& f) { f[4][1].erase("itemid"); }},
        {"camp no record", [](json& f) { f[5] = 3; }},
    };
    for (const auto& d : damages) {
        // Starts from a fresh record in each round, so the damages do not add up.
        json f = fight();
        d.spoil(f);
        EXPECT_FALSE(camp::readRobFight(f)) << d.what;
    }
    // Numbers far outside any range are held, not converted past their type.
    json huge = fight();
    // A number written as text is accepted too. This one is far too large for an int and is held
    // at 2147483647, the largest one.
    huge[1][0]["hp"] = "1e300";
    huge[3][0]["s"] = -1e30;
    auto held = camp::readRobFight(huge);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->left.at(0).hp, 2147483647);
    // The same odd value goes into the loot's kind and amount and the change in cups, since each
    // is held to the range of an int on its own.
    for (const json& beyond : kBeyondRange) {
        SCOPED_TRACE(beyond.dump());
        json f = fight();
        f[4][0]["itemnum"] = beyond;
        f[4][1]["itemnum"] = beyond;
        f[4][0]["itemid"] = beyond;
        auto far = camp::readRobFight(f);
        ASSERT_TRUE(far);
        // The sign decides the end: a value above 0 is held at the largest int, any other at the
        // smallest.
        const int64_t end = tryServerNumber(beyond).value_or(0) > 0 ? 2147483647 : -2147483648LL;
        EXPECT_EQ(far->outcome.lootNum, end);
        EXPECT_EQ(far->outcome.cupChange, end);
        EXPECT_EQ(far->outcome.lootKind, end);
    }
}

} // namespace
