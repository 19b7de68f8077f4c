// The home page's timed buttons on the main layer's clock, in two device
// time zones: free food and the guild war follow the device's calendar,
// the fire eyes UTC+8; the buff button its end times.
#include "HomeTestEnv.h"

#include "Singleton/ZUVOData.h"

namespace {

using nlohmann::json;

// User::ts is the page's clock, and the tests set it by hand. A second is then played either by
// calling onSecond() directly or by running 40 frames.
class TimedButtonsTest : public HomeTestEnv {
protected:
    // Seconds of a device-local calendar time on 2024-05-10 (or a day later).
    static int64_t local(int hour, int minute = 0, int second = 0, int day = 10)
    {
        std::tm t{};
        // tm counts years from 1900 and months from 0, so 124 and 4 are May 2024.
        t.tm_year = 124;
        t.tm_mon = 4;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_sec = second;
        // Lets mktime decide about daylight saving. It converts in the zone in force at the call,
        // so setZone() has to come before local().
        t.tm_isdst = -1;
        return static_cast<int64_t>(std::mktime(&t));
    }
    bool foodShown()
    {
        // Runs one tick first, so the answer fits the time and claim just set. True needs both the
        // button and its glow.
        home->onSecond();
        return home->btnLiangshi->isVisible() && home->ImageLiangshiGuang->isVisible() == home->btnLiangshi->isVisible();
    }
};

TEST_F(TimedButtonsTest, FreeFoodWindowsInTheDeviceZone)
{
    // In this notation the sign is reversed: "CST-8" is eight hours ahead of UTC.
    for (const char* zone : {"UTC0", "CST-8"}) {
        SCOPED_TRACE(zone);
        setZone(zone);
        User& user = User::getInstance();
        user.tuntianData = {{"freegetts", "0"}, {"foodcnt", "100"}};
        if (home)
            home->removeFromParent();
        showHome();
        // Built inside the loop because local() depends on the zone. The windows run from 12 to 14
        // and from 18 to 20, start included and end excluded. A claim blocks only the window of
        // the day it was made in: yesterday's at 19:00 does not block today's at 18:30, although
        // less than a day has passed.
        struct Case {
            int64_t now, claimed;
            bool shown;
        } cases[] = {
            {local(11, 59, 59), 0, false},
            {local(12), 0, true},
            {local(14), 0, false},
            {local(13, 0), local(12, 30), false},  // claimed in this window
            {local(17, 59, 59), local(12, 30), false},
            {local(18), local(12, 30), true},       // the evening window is another
            {local(18, 30), local(19, 0, 0, 9), true}, // yesterday's evening claim
            {local(19, 59, 59), local(18, 1), false},
        };
        for (const auto& c : cases) {
            user.ts = c.now;
            user.tuntianData["freegetts"] = std::to_string(c.claimed);
            // On failure this prints the seconds since local midnight, such as 43200 for noon.
            EXPECT_EQ(foodShown(), c.shown) << "at " << c.now - local(0);
        }
    }
}

TEST_F(TimedButtonsTest, FreeFoodAddsToAStockPastAnyCountWithoutWrapping)
{
    User& user = User::getInstance();
    // Just 7 below the largest 64-bit signed number, so adding the 100 from the reply must stop at
    // that limit.
    user.tuntianData = {{"freegetts", "0"}, {"foodcnt", "9223372036854775800"}};
    showHome();
    server.script("getFreeFood", localserver::ScriptedReply::withJson({1, {1, 100}, {0, 0, 0, 0, "", 0}, 0}));
    home->reqGetFreeFood();
    // The claim time changes from "0" once the reply has been booked.
    ASSERT_TRUE(waitFor([&] { return user.tuntianData["freegetts"] != "0"; }));
    EXPECT_EQ(user.tuntianData["foodcnt"], "9223372036854775807");
    // A stock no whole number holds counts as none.
    user.tuntianData = {{"freegetts", "0"}, {"foodcnt", "1e300"}};
    server.script("getFreeFood", localserver::ScriptedReply::withJson({1, {1, 100}, {0, 0, 0, 0, "", 0}, 0}));
    home->reqGetFreeFood();
    ASSERT_TRUE(waitFor([&] { return user.tuntianData["freegetts"] != "0"; }));
    EXPECT_EQ(user.tuntianData["foodcnt"], "100");
}

TEST_F(TimedButtonsTest, WithoutACampRecordTheCampIsAskedOnce)
{
    int asked = 0;
    engine::Director::instance().eventDispatcher().addCustomListener(
        "upBarrackRequest", [&](engine::EventCustom&) { ++asked; }, 1);
    User& user = User::getInstance();
    // An empty object already counts as a record; only null makes the page ask.
    user.tuntianData = json::object();
    showHome();
    home->onSecond(); // a record: nothing asked
    user.tuntianData = nullptr;
    for (int second = 0; second < 5; ++second)
        home->onSecond();
    // Five seconds without a record send one request, not five.
    EXPECT_EQ(asked, 1);
    // A record that arrives allows the next request, so losing it again brings the count to 2.
    user.tuntianData = {{"freegetts", "0"}};
    home->onSecond();
    user.tuntianData = nullptr;
    home->onSecond();
    EXPECT_EQ(asked, 2);
}

TEST_F(TimedButtonsTest, BuffButtonWhileABuffRuns)
{
    showHome();
    User& user = User::getInstance();
    // An end time must lie after now: 5000 is already over, while 5001 still runs.
    user.ts = 5000;
    struct Case {
        json shop;
        bool shown;
    } cases[] = {
        {json::object(), false},
        {{{"doublecoin", "5000"}, {"doubledrop", "0"}, {"doubleexp", "0"}}, false},
        {{{"doublecoin", "0"}, {"doubledrop", "5001"}, {"doubleexp", "0"}}, true},
        {{{"doubledrop", "9000"}}, false}, // no double-coin time: no buff record
    };
    for (const auto& c : cases) {
        user.blackShop = c.shop;
        home->onSecond();
        EXPECT_EQ(home->btnShuangbei->isVisible(), c.shown) << c.shop.dump();
        EXPECT_EQ(home->ImageShuangbeiGuang->isVisible(), c.shown);
    }
}

TEST_F(TimedButtonsTest, GuildWarButtonAroundTheNightlyWar)
{
    for (const char* zone : {"UTC0", "CST-8"}) {
        SCOPED_TRACE(zone);
        setZone(zone);
        User& user = User::getInstance();
        user.joinClub = true;
        // The time is set before the show, because the show decides whether the tick runs.
        user.ts = local(19, 59, 59);
        if (home)
            home->removeFromParent();
        showHome();
        ASSERT_TRUE(home->guildWarTickRunning());
        // Moves the clock on by one second and runs the frames in which the tick notices it. To
        // reach a given time, ts is therefore set one second earlier.
        auto second = [&] {
            ++user.ts;
            frames(40);
        };
        frames(40);
        EXPECT_FALSE(home->btnclubIcon->isVisible());
        second(); // 20:00:00
        EXPECT_TRUE(home->btnclubIcon->isVisible());
        // The button comes at 20:00 without its effect, which joins it at 20:30.
        EXPECT_FALSE(home->effectClub->isVisible());
        user.ts = local(20, 29, 59);
        second();
        EXPECT_TRUE(home->effectClub->isVisible());
        user.ts = local(20, 35, 59);
        second(); // 20:36:00: both go and the tick ends
        EXPECT_FALSE(home->btnclubIcon->isVisible());
        EXPECT_FALSE(home->effectClub->isVisible());
        EXPECT_FALSE(home->guildWarTickRunning());
        // The next evening's show starts a new tick.
        user.ts = local(19, 0, 0, 11);
        home->onShow();
        EXPECT_TRUE(home->guildWarTickRunning());
        user.ts = local(20, 0, 0, 11) - 1;
        second();
        EXPECT_TRUE(home->btnclubIcon->isVisible());
    }
    // Not in a guild, or the guild locked: no tick and no button.
    User::getInstance().joinClub = false;
    home->removeFromParent();
    showHome();
    EXPECT_FALSE(home->guildWarTickRunning());
    User::getInstance().joinClub = true;
    // Being in a guild is not enough: a locked guild function stops the tick at the next show.
    homeRoot->locked = {ZUVO_OpenIndex::Sociaty};
    home->onShow();
    EXPECT_FALSE(home->guildWarTickRunning());
}

TEST_F(TimedButtonsTest, FireEyesAtTwelveAndNineteenUtcPlusEight)
{
    // With the device on UTC, eyes that followed the device's hours would light at 12 and 19,
    // which the cases expect to be dark. UTC 4 and 11 are 12 and 19 in UTC+8.
    setZone("UTC0");
    showHome();
    User& user = User::getInstance();
    const int64_t midnightUtc = 1715299200; // 2024-05-10 00:00:00 UTC
    struct Case {
        int utcHour;
        bool lit;
    } cases[] = {{4, true}, {11, true}, {12, false}, {19, false}, {3, false}, {5, false}};
    for (const auto& c : cases) {
        // Half past each hour, so the middle of the hour is tested and not its edge.
        user.ts = midnightUtc + c.utcHour * 3600 + 1800;
        home->showFireEyes();
        EXPECT_EQ(home->effectWorldBoss->isVisible(), c.lit) << c.utcHour;
        EXPECT_EQ(home->leftEye->isVisible(), c.lit);
        EXPECT_EQ(home->rightEye->isVisible(), c.lit);
        // Hours 4 and 11 follow each other, both lit, and the count stays at 1: a repeated call
        // must not stack a second action on the eye.
        EXPECT_EQ(home->leftEye->getNumberOfRunningActions(), c.lit ? 1u : 0u);
    }
    // A page built inside the hours is lit at once.
    user.ts = midnightUtc + 4 * 3600 + 60;
    home->removeFromParent();
    showHome();
    EXPECT_TRUE(home->effectWorldBoss->isVisible());
    EXPECT_TRUE(home->leftEye->isVisible());
    EXPECT_TRUE(home->rightEye->isVisible());
    // The flame waits 3 s before it shows.
    user.ts = midnightUtc + 4 * 3600;
    home->showFireEyes();
    EXPECT_FALSE(home->leftEyeFire->isVisible());
    // 121 frames are just over the 3 s.
    frames(121);
    EXPECT_TRUE(home->leftEyeFire->isVisible());
}

} // namespace
