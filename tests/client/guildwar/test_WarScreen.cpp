// The guild-war screen on the headless clock: phases, countdown, draining
// cities, the victory or defeat popup at 20:36 and the replies it reads.
#include "GuildWarFixture.h"

#include <cstdlib>
#include <ctime>

#include "Layer/FightLayer/FightLayer.h"
#include "Layer/GuildWarLayer/GuildWarClock.h"
#include "Layer/GuildWarLayer/TeamFight.h"

namespace {

using nlohmann::json;

// One battle record as the server sends it, with a log and a result for each of the three roads.
// The default road results 3, 0, 3 end the night in a victory; with 1 in the last place it is a
// defeat.
json result(const char* cname, const char* top = "2,3,1,0", int r1 = 3, int r2 = 0, int r3 = 3)
{
    return {{"cid", "301"}, {"armcid", "302"}, {"cname", cname}, {"toplog", top}, {"midlog", "1,1,1,0"},
            {"downlog", "3,2,0,2"}, {"topresult", r1}, {"midresult", r2}, {"downresult", r3}};
}

// Counts the node itself and everything below it, so a leaf gives 1. Comparing two counts of the
// war screen shows whether effects were left behind.
size_t countNodes(const engine::Node& node)
{
    size_t n = 1;
    for (const auto& child : node.children())
        n += countNodes(*child);
    return n;
}

class WarScreenTest : public GuildWarTest {
protected:
    // Brings up the war screen at a given server time with a given battle reply. The time and both
    // replies are set before the page opens, because opening it sends the requests. The main page
    // is built once and reused, so a test may call this repeatedly.
    engine::Ptr<TeamFight> openWar(int64_t ts, const json& reply)
    {
        User::getInstance().ts = ts;
        server.setRule("getCvcPartnerInfo", Reply_::withJson({1, {1, json::array({"101", "102"})}}));
        server.setRule("getCvcBattleResult", Reply_::withJson(reply));
        if (!main)
            open();
        main->gotoIndex(ZUVO_OpenIndex::ZhanDou);
        // The fight page has to be in front first; the war screen is then found by name under the
        // fight layer.
        FightLayer::setTeam();
        settle();
        auto face = std::dynamic_pointer_cast<TeamFight>(main->getLayer(ZUVO_MAINLAYER::FIGHT_LAYER)->getChildByName("TeamFight"));
        // EXPECT rather than ASSERT, since a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(face);
        sent("getCvcBattleResult");
        return face;
    }
    // Sets the server time and runs one tick by hand. The phase follows from that time, so a test
    // can jump over minutes without waiting.
    void tickAt(const engine::Ptr<TeamFight>& face, int64_t ts)
    {
        User::getInstance().ts = ts;
        face->tick();
    }
};

TEST_F(WarScreenTest, CountdownAndRoadOneAtHalfPastEight)
{
    auto face = openWar(clock(20, 29, 59), {1, {1, result("北伐盟")}});
    tickAt(face, clock(20, 29, 59));
    EXPECT_EQ(face->phase(), 0);
    // One second is left until the war opens at 20:30.
    EXPECT_EQ(face->countdown(), "00:00:01");
    EXPECT_EQ(face->barPercent(true, 1), 100.f);
    tickAt(face, clock(20, 30, 0));
    EXPECT_EQ(face->phase(), 1);
    // Each road lasts 120 seconds, so the count starts anew at two minutes when phase 1 begins.
    EXPECT_EQ(face->countdown(), "00:02:00");
    // During the fight the state image takes the place of the button.
    EXPECT_FALSE(ui::findByName<ui::Widget>(face->panel(), "btn_up")->isVisible());
    EXPECT_TRUE(ui::findByName<ui::Widget>(face->panel(), "Image_state")->isVisible());
    EXPECT_GT(face->animationLayer()->children().size(), 0u) << "the first volley flies";
}

// One server moment is one phase of the war on every device: the hours are
// the server's (UTC+8), not the device's zone.
TEST_F(WarScreenTest, EveryDeviceZoneSeesTheServersHours)
{
    // Clears the zone override, so the hours have to come out right from the code's own rule.
    guildwar::setZoneOffset(std::nullopt);
    const char* saved = std::getenv("TZ");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    const std::string before = saved ? saved : "";
    // Taking off the server's offset gives the moment at which its clock reads 20:33, which is
    // 12:33 UTC.
    const int64_t serverTwentyThirtyThree = clock(20, 33, 0) - guildwar::kServerZone;
    auto face = openWar(serverTwentyThirtyThree, {1, {1, result("北伐盟")}});
    // POSIX signs run backwards: CST-8 is UTC+8 and EST5 is UTC-5. The three devices read 12:33,
    // 20:33 and 07:33 at the same moment, and each must see phase 2.
    for (const char* device : {"UTC0", "CST-8", "EST5"}) {
        SCOPED_TRACE(device);
        ::setenv("TZ", device, 1);
        ::tzset();
        tickAt(face, serverTwentyThirtyThree);
        EXPECT_EQ(face->phase(), 2);
        // The lock on changes has to follow the server's hours as well, so at 20:33 it refuses in
        // every zone.
        guildwar::ChangeLock lock;
        lock.start(serverTwentyThirtyThree);
        EXPECT_FALSE(lock.allowed());
    }
    // TZ belongs to the whole process, so it is put back for later tests; a variable that was
    // unset is removed again, not left as an empty text.
    if (saved)
        ::setenv("TZ", before.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

TEST_F(WarScreenTest, RoadLogTwoThreeOneZeroDrainsLinearly)
{
    auto face = openWar(clock(20, 0, 0), {1, {1, result("北伐盟")}});
    const auto& own = face->city(true, 1);
    const auto& enemy = face->city(false, 1);
    EXPECT_EQ(own.t_hp, 360);
    EXPECT_EQ(enemy.t_hp, 480);
    // The second argument is the seconds left on the road. Own strength falls from 361 to 121 over
    // 120 seconds, 2 a second; the opposing side loses 4 a second and ends at 1.
    EXPECT_EQ(TeamFight::strengthAt(own, 120), 361);
    EXPECT_EQ(TeamFight::strengthAt(own, 0), 121);
    EXPECT_EQ(TeamFight::strengthAt(enemy, 0), 1);
    tickAt(face, clock(20, 31, 0));
    // 60 s left: own (360 - 2*60 + 1) / 360, opposing (480 - 4*60 + 1) / 480.
    EXPECT_EQ(face->barPercent(true, 1), 66.f);
    // Percentages are cut to whole numbers: 241 / 360 is 66.9 and shows 66, 241 / 480 is 50.2 and
    // shows 50.
    EXPECT_EQ(face->barPercent(false, 1), 50.f);
    EXPECT_TRUE(face->hasFlame(true, 1));
    tickAt(face, clock(20, 32, 0));
    // With no time left, 121 / 360 gives 33, and 1 / 480 gives 0.
    EXPECT_EQ(face->barPercent(true, 1), 33.f);
    EXPECT_EQ(face->barPercent(false, 1), 0.f);
}

TEST_F(WarScreenTest, OpenedMidRoadTwoThenTheOutcomeAtTwentyThirtySix)
{
    struct Case {
        int r3;
        bool won;
    };
    for (const Case c : {Case{3, true}, Case{1, false}}) {
        SCOPED_TRACE(c.r3);
        auto face = openWar(clock(20, 33, 10), {1, {1, result("北伐盟", "2,3,1,0", 3, 0, c.r3)}});
        // Ten seconds past 20:33 is inside road 2, which runs from 20:32 to 20:34, so 50 seconds
        // remain.
        tickAt(face, clock(20, 33, 10));
        EXPECT_EQ(face->phase(), 2);
        EXPECT_EQ(face->countdown(), "00:00:50");
        EXPECT_EQ(face->barPercent(true, 1), 33.f) << "road 1 at its end values";
        tickAt(face, clock(20, 34, 0));
        tickAt(face, clock(20, 36, 0));
        EXPECT_EQ(face->phase(), 4);
        ASSERT_TRUE(face->resultShown());
        EXPECT_EQ(*face->resultShown(), c.won);
        // Taken off so that the next openWar, which looks the screen up by name, cannot find this
        // one.
        face->removeFromParent();
    }
}

TEST_F(WarScreenTest, LateOpeningsShowNoPopupAndFinalCities)
{
    // Eight seconds after the end is already too late for the popup, though the phase is 4 as it
    // is for a screen that saw the war.
    for (int64_t ts : {clock(20, 36, 8), clock(20, 40, 0)}) {
        auto face = openWar(ts, {1, {1, result("北伐盟")}});
        tickAt(face, ts);
        EXPECT_EQ(face->phase(), 4);
        EXPECT_FALSE(face->resultShown());
        face->removeFromParent();
    }
    auto face = openWar(clock(20, 40, 0), {1, {1, result("北伐盟")}});
    tickAt(face, clock(20, 40, 0));
    // After the war the count runs to the next evening: from 20:40 to 20:30 is 23 hours 50
    // minutes.
    EXPECT_EQ(face->countdown(), "23:50:00");
    EXPECT_TRUE(ui::findByName<ui::Widget>(face->panel(), "btn_up")->isVisible());
    // The strength step runs in phases 1 to 3 only: the bars stay full.
    for (int road = 1; road <= 3; ++road)
        for (bool own : {true, false})
            EXPECT_EQ(face->barPercent(own, road), 100.f) << road << own;
}

TEST_F(WarScreenTest, NoWarTonightKeepsPhaseZeroAndTheOpposingCitiesSayWhy)
{
    auto face = openWar(clock(20, 0, 0), {1, {4, "今晚没有对手"}});
    EXPECT_TRUE(prompted("今晚没有对手"));
    // These times would fall in phases 1, 2 and 3 on a night with a war.
    for (int64_t ts : {clock(20, 30, 0), clock(20, 33, 0), clock(20, 35, 59)}) {
        tickAt(face, ts);
        EXPECT_EQ(face->phase(), 0);
    }
    clearPrompt();
    face->cityTapped(false, 2);
    EXPECT_TRUE(prompted(lang("ID3397")));
}

TEST_F(WarScreenTest, NoOpponentYetAsksAgainEveryTickFromTwentyTwentyFive)
{
    auto face = openWar(clock(20, 24, 0), {1, {1, result("")}});
    EXPECT_FALSE(face->opponentKnown());
    // The opening has already sent a request, so later ones are counted from here.
    const size_t before = calls("getCvcBattleResult").size();
    tickAt(face, clock(20, 24, 59));
    EXPECT_EQ(calls("getCvcBattleResult").size(), before);
    tickAt(face, clock(20, 25, 0));
    ASSERT_TRUE(sent("getCvcBattleResult", before + 1));
    tickAt(face, clock(20, 25, 1));
    ASSERT_TRUE(sent("getCvcBattleResult", before + 2));
    clearPrompt();
    // The prompt differs from the one on a night without a war, so the two states must stay apart.
    face->cityTapped(false, 1);
    EXPECT_TRUE(prompted(lang("ID3396")));
}

TEST_F(WarScreenTest, DamagedResultsPromptAndChangeNothing)
{
    // The counts have to fit 64 bits: 9223372036854775808 is one above the largest value and
    // -9223372036854775809 one below the smallest.
    const json replies[] = {
        {0, "服务器维护"},                                 // failed status
        {1, {1}},                                          // no result record
        {1, {1, "not a record"}},                          // wrong type
        {1, {1, result("北伐盟", "2,x,1")}},               // a road log that is not four numbers
        {1, {"x", "?"}},                                   // no status
        {1, {1, result("北伐盟", "9223372036854775808,3,1,0")}}, // counts no count holds
        {1, {1, result("北伐盟", "2,-9223372036854775809,1,0")}},
        {1, {1, result("北伐盟", "2,3,1e300,0")}},
    };
    for (const auto& reply : replies) {
        SCOPED_TRACE(reply.dump());
        auto face = openWar(clock(20, 31, 0), reply);
        tickAt(face, clock(20, 31, 0));
        EXPECT_FALSE(face->city(true, 1).known);
        // A city without data has no percentage at all, which is not the same as an empty bar at
        // 0.
        EXPECT_FALSE(face->barPercent(true, 1));
        face->removeFromParent();
        settle();
    }
}

TEST_F(WarScreenTest, TheNodeCountIsBackAfterANight)
{
    auto face = openWar(clock(20, 29, 0), {1, {1, result("北伐盟")}});
    tickAt(face, clock(20, 29, 0));
    // Counted after the first tick, so that whatever that tick builds is part of the baseline.
    const size_t before = countNodes(*face);
    // Steps through the night second by second, with the clock moved along so that timed effects
    // can run out.
    for (int64_t t = clock(20, 29, 58); t <= clock(20, 37, 0); ++t) {
        tickAt(face, t);
        harness.advance(1);
    }
    ASSERT_TRUE(face->resultShown());
    // The popup is removed by hand, or its nodes would still be in the final count.
    face->removeChildByName("WinOrLose");
    for (int64_t t = clock(21, 0, 0); t <= clock(21, 0, 5); ++t) {
        tickAt(face, t);
        harness.advance(1);
    }
    EXPECT_EQ(countNodes(*face), before);
}

} // namespace
