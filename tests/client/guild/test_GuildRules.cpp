// The guild's arithmetic against the numbers of its design tables and
// rules: the sign-in's level-up, the rice of a gift and the rice buttons of
// a member list, the officers' rights, the building costs and the next
// guild-skill row.
#include <gtest/gtest.h>

#include "Layer/Shared/SociatyRules.h"
#include "Scene/StartUp.h"
#include "engine/base/SourceRoot.h"
#include "engine/resource/FileUtils.h"

using nlohmann::json;
using namespace sociaty;

namespace {

// Tests share one process-wide FileUtils, so the fixture appends the client's search paths to it
// for one test and puts the old list back afterwards.
class GuildRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& files = engine::FileUtils::instance();
        // The copy has to be taken before the loop: TearDown hands exactly this list back, and one
        // read later would carry the added paths into the next test.
        saved_ = files.searchPaths();
        for (const auto& path : ZUVOSearchPaths(files.writablePath(), engine::sourceRoot()))
            files.addSearchPath(path);
    }
    void TearDown() override { engine::FileUtils::instance().setSearchPaths(saved_); }
    std::vector<std::string> saved_;
};

// Numbers go in as strings. senduids and getuids are comma lists that begin with a placeholder 0:
// senduids names who gave this member rice, getuids whose rice the member has collected.
json member(int64_t uid, int64_t ulv, const char* send, const char* got = "0", int64_t times = 0)
{
    return {{"uid", std::to_string(uid)}, {"ulv", std::to_string(ulv)}, {"senduids", send}, {"getuids", got},
            {"gettimes", std::to_string(times)}};
}

TEST_F(GuildRulesTest, SignInRaisesTheGuildOneLevelAtMost)
{
    struct Case {
        const char* name;
        ClubLevel before;
        int64_t gain;
        ClubLevel after;
    };
    // The bar is inclusive and the surplus carries over: 24990 + 20 = 25010, less 25000, leaves 10
    // at level 4, while 2018990 + 10 meets 2019000 exactly and leaves 0. Level 10 is the last, so
    // even its experience stays at 500.
    const Case cases[] = {
        {"level 3, 10 short of 25000, gains 20", {3, 24990}, 20, {4, 10}},
        {"level 3 below the bar", {3, 100}, 20, {3, 120}},
        {"level 9 reaches 2019000", {9, 2018990}, 10, {10, 0}},
        {"level 10 changes nothing", {10, 500}, 20, {10, 500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = afterSignIn(c.before, c.gain);
        EXPECT_EQ(got.clv, c.after.clv);
        EXPECT_EQ(got.exp, c.after.exp);
    }
    EXPECT_EQ(clubMaxExp(4), 64000);
    EXPECT_EQ(clubMaxMember(10), 40);
    // Open while cits is earlier than the server time; equal is closed.
    EXPECT_TRUE(signInOpen(99, 100));
    EXPECT_FALSE(signInOpen(100, 100));
}

TEST_F(GuildRulesTest, RiceFollowsTheGiversLevel)
{
    // The three gifts are 64, 86 and 115; the capped sums of the next test show the first two one
    // by one.
    EXPECT_EQ(riceOf(1) + riceOf(10) + riceOf(20), 265);
    EXPECT_EQ(riceOf(120), 401);
    // Role levels go beyond the table's last row: the last row's rice.
    EXPECT_EQ(riceOf(160), 401);
    // A level below the first row gets the first row's 64.
    EXPECT_EQ(riceOf(0), 64);
}

TEST_F(GuildRulesTest, RiceButtonsOfALoadedList)
{
    const int64_t me = 7;
    {
        SCOPED_TRACE("alone");
        const auto b = riceButtons(json::array({member(me, 30, "0")}), me);
        EXPECT_FALSE(b.giveAllOpen);
        EXPECT_FALSE(b.collectAllOpen);
        EXPECT_EQ(b.ownRow, 0u);
    }
    {
        // The viewer is uid 7. Gifts from 1, 2 and 3 less the collected 3 leave 1 and 2 pending,
        // at their givers' levels. Row 2 already lists 7, so giving is closed there, as it is on
        // the viewer's own row.
        SCOPED_TRACE("three givers, one already collected, one given to");
        const json list = json::array({member(1, 1, "0"), member(me, 30, "0,1,2,3", "0,3", 5), member(2, 10, "0,7"),
                                       member(3, 20, "0")});
        const auto b = riceButtons(list, me);
        EXPECT_EQ(b.collected, 5);
        EXPECT_EQ(b.pending, (std::vector<PendingGift>{{1, 1}, {2, 10}}));
        EXPECT_EQ(b.giveOpen, (std::vector<bool>{true, false, false, true}));
        EXPECT_EQ(b.collectOpen, (std::vector<bool>{true, false, true, false}));
        EXPECT_TRUE(b.giveAllOpen);
        EXPECT_TRUE(b.collectAllOpen);
    }
    {
        SCOPED_TRACE("the placeholder never matches uid 0");
        const auto b = riceButtons(json::array({member(0, 5, "0"), member(me, 30, "0")}), me);
        EXPECT_TRUE(b.giveOpen[0]);
        EXPECT_TRUE(b.pending.empty());
    }
    {
        SCOPED_TRACE("given to everyone else");
        const auto b = riceButtons(json::array({member(me, 30, "0"), member(2, 10, "0,7"), member(3, 20, "0,7")}), me);
        EXPECT_FALSE(b.giveAllOpen);
    }
    // The second argument caps how many gifts count, taken from the front; 20 exceeds the three
    // present, so all of them do.
    const std::vector<PendingGift> gifts{{1, 1}, {2, 10}, {3, 20}};
    EXPECT_EQ(riceSum(gifts, 20), 265);
    // No more gifts than the day's collections left.
    EXPECT_EQ(riceSum(gifts, 2), 64 + 86);
    EXPECT_EQ(riceSum(gifts, 0), 0);
}

TEST_F(GuildRulesTest, WhatAnOfficerMayDo)
{
    struct Case {
        std::optional<int64_t> viewer;
        int64_t member;
        bool self;
        Act left, right;
        bool centred;
    };
    // Ranks are 1, 100 and 1000 in rising order. A lone left button is centred; with two buttons
    // or none the flag stays false. An unknown viewer rank gives no buttons.
    const Case cases[] = {
        {1, 1, false, Act::None, Act::None, false},
        {100, 1, false, Act::Remove, Act::None, true},
        {100, 100, false, Act::Close, Act::None, true},
        {100, 1000, false, Act::None, Act::None, false},
        {100, 100, true, Act::None, Act::None, false},
        {1000, 1, false, Act::Remove, Act::Promote, false},
        {1000, 100, false, Act::Demote, Act::HandOver, false},
        {1000, 1000, true, Act::None, Act::None, false},
        {std::nullopt, 1, false, Act::None, Act::None, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.viewer.value_or(-1)) + " on " + std::to_string(c.member));
        const auto b = operateButtons(c.viewer, c.member, c.self);
        EXPECT_EQ(b.left, c.left);
        EXPECT_EQ(b.right, c.right);
        EXPECT_EQ(b.centred, c.centred);
    }
}

TEST_F(GuildRulesTest, BuildingCostsAndSkillLevels)
{
    // College n: guild level ceil(n/2); the shop's level n costs college 2n's funds.
    EXPECT_EQ(collegeFunds(3), 1400);
    // Level 3 gives ceil(3/2) = 2, so two college levels share each guild level.
    EXPECT_EQ(collegeGuildLevel(3), 2);
    EXPECT_EQ(collegeFunds(20), 25200);
    EXPECT_EQ(collegeGuildLevel(20), 10);
    EXPECT_EQ(shopFunds(1), 900);
    EXPECT_EQ(shopFunds(10), 25200);
    EXPECT_EQ(bossOpenCost(0), 100);
    EXPECT_EQ(bossOpenCost(3), 700);

    EXPECT_EQ(skillLevel(1, json("0")), 0);
    // A key is the skill id, a 0 and the level without padding: 103 is skill 1 at level 3, 1010
    // the same skill at level 10.
    EXPECT_EQ(skillLevel(1, json("103")), 3);
    EXPECT_EQ(skillLevel(2, json(203)), 3);
    // Two-digit levels read whole, so the next one does not wrap to 1.
    EXPECT_EQ(skillLevel(1, json("1010")), 10);
    EXPECT_EQ(skillKey(1, 11), "1011");
    // A key that belongs to another skill counts as level 0, and so does null.
    EXPECT_EQ(skillLevel(3, json("103")), 0);
    EXPECT_EQ(skillLevel(1, json(nullptr)), 0);
}

} // namespace
