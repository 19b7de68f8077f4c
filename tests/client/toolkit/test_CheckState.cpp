/*
 * Checks the rules that decide when a red dot is shown. Each test fills the User fields and the
 * global item, equipment and general lists with JSON records, runs a check, and then reads the
 * flag it left in User or the value it returned. The checks do not watch the data, so they must be
 * run again after each change. Ids and counts appear both as numbers and as strings, and the
 * checks have to read either form.
 */
#include "Singleton/ZUVOCheckState.h"

#include <ctime>

#include "Configures/DesignTables.h"
#include "Layer/Shared/GiftRedDots.h"
#include "Layer/Shared/BagRedDots.h"
#include "Layer/Shared/DrawCardRedDots.h"
#include "Layer/EquipmentLayer/EquipmentRedDots.h"
#include "Layer/Shared/CampaignRedDots.h"
#include "Layer/GeneralsLayer/GeneralsRedDots.h"
#include "Layer/IndexLayer/TaskRedDots.h"
#include "Singleton/ZUVOLogout.h"
#include "Layer/SkillLayer/SkillRedDots.h"
#include "EquipmentFixtures.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "ToolkitTestEnv.h"

namespace {

using nlohmann::json;

class RedDotTest : public ToolkitTestEnv {
protected:
    // The id and the job go in as strings, the level and experience as numbers. The job in mainp
    // is what a weapon's job is compared with.
    static json general(int64_t id, int job, int plv = 1, int64_t pexp = 0)
    {
        return {{"partnerid", std::to_string(id)}, {"mainp", std::to_string(job)}, {"plv", plv}, {"pexp", pexp}};
    }
};

TEST_F(RedDotTest, BagFullWhenItHoldsItsCapacity)
{
    // A capacity of 2 is reached by two pieces, so being exactly full already counts. Classifying
    // again after one is removed must also take the flag back.
    User::getInstance().bag = 2;
    ZUVO_Equipment = json::array({Piece{1, 3001, 3, 0}, Piece{2, 3001, 3, 0}});
    ZUVOClassify(ZUVO_Equipment);
    EXPECT_TRUE(User::getInstance().isMaxBag);
    ZUVO_Equipment.erase(ZUVO_Equipment.begin());
    ZUVOClassify(ZUVO_Equipment);
    EXPECT_FALSE(User::getInstance().isMaxBag);
}

TEST_F(RedDotTest, BetterPiecesMarkTheRoleAndStageGenerals)
{
    // The fourth value of a Piece says who holds it: 0 nobody, 1 the role, 10 or 20 the general
    // with that id. Only a free piece can mark someone. In "weaker than worn" the free 6002 loses
    // to the 6003 of the role and of general 10 but beats the 6001 of general 20, so only 20 is
    // marked.
    struct Case {
        const char* what;
        json equipment;
        bool role;
        std::vector<int64_t> generals;
    } cases[] = {
        // A weapon of another job never marks the role or a general of job 1.
        {"weapon of job 2", json::array({Piece{1, 1201, 1, 0, 0, 0, 2}}), false, {20}},
        // A belt of any job marks whoever has no belt.
        {"belt", json::array({Piece{1, 6001, 6, 0}}), true, {10, 20}},
        {"weaker than worn", json::array({Piece{1, 6002, 6, 0}, Piece{2, 6003, 6, 1}, Piece{3, 6003, 6, 10},
                                          Piece{4, 6001, 6, 20}}),
         false, {20}},
        {"same stage is no better", json::array({Piece{1, 6002, 6, 0}, Piece{2, 6002, 6, 1}, Piece{3, 6002, 6, 10},
                                                 Piece{4, 6002, 6, 20}}),
         false, {}},
        // A general's worn weapon of job 2 is only bettered by a job-2 weapon.
        {"weapon jobs must match", json::array({Piece{1, 1103, 1, 0, 0, 0, 1}, Piece{2, 1201, 1, 20, 0, 0, 2},
                                                Piece{3, 1106, 1, 1, 0, 0, 1}, Piece{4, 1106, 1, 10, 0, 0, 1}}),
         false, {}},
    };
    // The role and general 10 share job 1 and general 20 has job 2, which is why the free job 2
    // weapon marks 20 alone.
    User::getInstance().ujob = 1;
    ZUVO_CardArray = json::array({general(10, 1), general(20, 2)});
    for (const auto& c : cases) {
        ZUVO_Equipment = c.equipment;
        // The cases share one User, so each run must replace the list of marked generals, not add
        // to it.
        ZUVOClassify(ZUVO_Equipment);
        EXPECT_EQ(User::getInstance().isNewRole, c.role) << c.what;
        EXPECT_EQ(User::getInstance().isNewGenerals, c.generals) << c.what;
    }
}

TEST_F(RedDotTest, MarksAreRedrawnOnlyOnceInTheGame)
{
    auto& hero = installFake<FakeHero>();
    // The page is built from the start, so isEnterGame alone decides whether a redraw happens.
    hero.built = true;
    ZUVOChargeNew(true, {3}, false);
    EXPECT_EQ(hero.redraws, 0);
    User::getInstance().isEnterGame = true;
    ZUVOChargeNew(true, {3}, false);
    EXPECT_EQ(hero.redraws, 1);
}

TEST_F(RedDotTest, LevelUpNeedsLevelTenAndEnoughBooks)
{
    User& user = User::getInstance();
    // cfg_userlv 20: maxpexp 81499.
    ZUVO_CardArray = json::array({general(10, 1, 20, 70000), general(20, 2, 20, 0), general(30, 3, 40, 0)});
    ZUVO_Item = json::array({{{"itemid", "513"}, {"count", "2"}}, {{"itemid", "514"}, {"count", "2"}}});
    // The books would be enough already; only the level holds the dot back, and below level 10 the
    // map gets no entries at all.
    user.ulv = 9;
    ZUVOLevelUp();
    EXPECT_FALSE(user.isNewLevel);
    EXPECT_TRUE(user.NewGernalLevelUp.empty());

    user.ulv = 30; // pool 12000: 70000 + 12000 reaches 81499, 0 + 12000 does not; 40 > 30
    ZUVOLevelUp();
    EXPECT_TRUE(user.isNewLevel);
    // From level 10 on each general has an entry, keyed by its id as text, even when it cannot
    // level up. General 30 is refused for standing above the user's level, not for want of books.
    EXPECT_EQ(user.NewGernalLevelUp, (std::map<std::string, bool>{{"10", true}, {"20", false}, {"30", false}}));
    ZUVO_Item = json::array();
    ZUVOLevelUp();
    // Unlike the ten-prize flag below, this one is worked out afresh and drops once the books are
    // gone.
    EXPECT_FALSE(user.isNewLevel);
}

TEST_F(RedDotTest, TenPrizeAndTavernFlagsOnlyEverSet)
{
    User& user = User::getInstance();
    ZUVO_Item = json::array({{{"itemid", "14"}, {"count", "1"}}, {{"itemid", "90001"}, {"count", "30"}}});
    user.ulv = 9;
    ZUVOTenPrize();
    EXPECT_FALSE(user.isTenPrize);
    user.ulv = 10;
    ZUVOTenPrize();
    EXPECT_TRUE(user.isTenPrize);
    ZUVO_Item = json::array();
    ZUVOTenPrize();
    // The item is gone, but the flag stays: this check sets it and never clears it.
    EXPECT_TRUE(user.isTenPrize);

    // cd of draw 1 is 600 s.
    user.getPartnerDrawData = json::array({{{"freedrawcd", 1000}, {"ts", 1599}, {"lasttimes", 1}},
                                           {{"freedrawcd", "1000"}, {"ts", "173800"}}}); // cd of draw 2 is 172800 s
    // Draw 1 has waited 1599 - 1000 = 599 s, one short of its 600, so it is not free. Draw 2 has
    // waited 173800 - 1000 = 172800 s, exactly its cooldown, and is.
    ZUVOJiuGuanNew();
    EXPECT_FALSE(user.isZhaoMuNormalFree);
    EXPECT_TRUE(user.isZhaoMuFree);
    EXPECT_FALSE(user.isWuHunHecheng);
    // One second more makes the wait 600 s, and reaching the cooldown exactly is enough.
    user.getPartnerDrawData[0]["ts"] = 1600;
    ZUVO_Item = json::array({{{"itemid", "90001"}, {"count", "30"}}}); // amount 30
    ZUVOJiuGuanNew();
    EXPECT_TRUE(user.isZhaoMuNormalFree);
    EXPECT_TRUE(user.isWuHunHecheng);
}

TEST_F(RedDotTest, ChapterStarRewards)
{
    // Spreads the stars over up to eight stages, three at a time: 17 becomes five threes and a
    // two. Stages without stars get no key, so the parser also meets missing ones.
    auto chapter = [](int stars, int r1, int r2, int r3) {
        json row = {{"id", "1"}, {"reward1", r1}, {"reward2", std::to_string(r2)}, {"reward3", r3}};
        for (int i = 1; i <= 8 && stars > 0; ++i, stars -= 3)
            row["mapstar" + std::to_string(i)] = std::min(stars, 3);
        return row;
    };
    // A reward value of 1 means already taken. The rows pin down the steps: 10 stars earn the
    // first reward and 9 do not, 18 earn the second and 17 do not, and 24 are enough for the
    // third. One chapter with a reward waiting is enough, even beside a chapter that has given all
    // of its own.
    struct Case {
        json rows;
        bool can;
    } cases[] = {
        {json::array({chapter(18, 1, 0, 0)}), true},
        {json::array({chapter(17, 1, 0, 0)}), false},
        {json::array({chapter(9, 0, 0, 0)}), false},
        {json::array({chapter(24, 1, 1, 0)}), true},
        {json::array({chapter(24, 1, 1, 1), chapter(10, 0, 0, 0)}), true},
        {json::array(), false},
    };
    for (const auto& c : cases) {
        auto chapters = ZUVO_analyzeMapStarData(c.rows);
        ZUVO_analyzemapDataRedXin(chapters);
        EXPECT_EQ(User::getInstance().canTakeStarRewards, c.can) << c.rows.dump();
    }
    // A row with a single stage is filled up: eight stage values, of which only the second is 3,
    // and three rewards at 0.
    auto parsed = ZUVO_analyzeMapStarData(json::array({{{"id", "7"}, {"mapstar2", "3"}}}));
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed[0].totalStar, 3);
    EXPECT_EQ(parsed[0].mapstar.size(), 8u);
    EXPECT_EQ(parsed[0].reward, (std::vector<double>{0, 0, 0}));
}

TEST_F(RedDotTest, FreeFoodWindowsInLocalTime)
{
    auto at = [](int day, int hour, int minute) {
        std::tm t{};
        t.tm_year = 2026 - 1900;
        t.tm_mon = 5;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        // Leaves daylight saving to the library. With mktime working in local time, the windows
        // are tested by the clock of whatever zone the machine is in.
        t.tm_isdst = -1;
        return static_cast<int64_t>(std::mktime(&t));
    };
    // A claim blocks only the window it was made in: 12:05 blocks 13:59 on the same day, but 12:30
    // does not block 18:30. The noon window takes in 13:59 and shuts at 14:00.
    struct Case {
        const char* what;
        int64_t now, last;
        bool can;
    } cases[] = {
        {"claimed in this window", at(10, 13, 59), at(10, 12, 5), false},
        {"claimed yesterday", at(10, 13, 59), at(9, 13, 0), true},
        {"window closed", at(10, 14, 0), at(9, 13, 0), false},
        {"claimed in the noon window", at(10, 18, 30), at(10, 12, 30), true},
        {"before noon", at(10, 11, 59), at(1, 12, 0), false},
    };
    User& user = User::getInstance();
    for (const auto& c : cases) {
        user.ts = c.now;
        user.tuntianData = {{"freegetts", std::to_string(c.last)}};
        EXPECT_EQ(ZUVOShouLiangCanReceive(), c.can) << c.what;
    }
    listen({"upBarrackRequest"});
    user.tuntianData = nullptr;
    user.ts = at(10, 12, 30);
    // It is 12:30, inside the window, yet without data the answer is no; the check asks for the
    // data by an event instead.
    EXPECT_FALSE(ZUVOShouLiangCanReceive());
    EXPECT_EQ(events, std::vector<std::string>{"upBarrackRequest"});
}

TEST_F(RedDotTest, EliteCopiesOpenInOrder)
{
    User& user = User::getInstance();
    EXPECT_FALSE(ZUVOisElitec(10));
    user.ulv = 80;
    int need = configures::needDesignRow("cfg_jingying", 10).needNumber("fubenLv");
    user.ElitecData = json::array({{{"curcopyid", ""}}});
    // Copies come in groups of nine. The first of a group needs no earlier copy, while 11 needs 10
    // on the list, which is empty here.
    EXPECT_TRUE(ZUVOisElitec(10));  // 10 % 9 == 1
    EXPECT_FALSE(ZUVOisElitec(11));
    // Entries are separated by bars and may carry a second value after a comma. The bare 11 at the
    // end still opens 12; 13 stays shut because 12 is not listed.
    user.ElitecData[0]["curcopyid"] = "1|5," + std::to_string(need) + "|10," + std::to_string(need) + "|11";
    EXPECT_TRUE(ZUVOisElitec(12));
    EXPECT_FALSE(ZUVOisElitec(13));
    // One level below the need shuts copy 10, although it is first in its group and already
    // listed.
    user.ulv = need - 1;
    EXPECT_FALSE(ZUVOisElitec(10));
}

TEST_F(RedDotTest, GiftsTasksAndCampPredicates)
{
    User& user = User::getInstance();
    user.giftData = json::array({1, json::array({0, json::array({{{"pindex", 1}, {"stat", 1}},
                                                               {{"pindex", "2"}, {"stat", "1"}},
                                                               {{"pindex", 3}, {"stat", 0}},
                                                               {{"pindex", 5}, {"stat", 1}},
                                                               {{"pindex", 6}, {"stat", 1}}}),
                                                 0, 0, 0, 0, 0, 0, 0, 1})});
    ZUVOUpdateGiftReceiveNum();
    EXPECT_EQ(user.gift, 2);
    EXPECT_TRUE(ZUVOKeepTimeIsShow()); // stage 1 below the largest day 2
    user.loginday = 2;
    EXPECT_FALSE(ZUVOKeepTimeCanReceive());
    user.loginday = 3;
    EXPECT_TRUE(ZUVOKeepTimeCanReceive());

    user.maintask = json::array({"12", "0", "11"});
    EXPECT_FALSE(ZUVOGetIsHaveCompletedRecommendedTask());
    user.maintask[0] = "13";
    EXPECT_TRUE(ZUVOGetIsHaveCompletedRecommendedTask());

    user.ulv = 1;
    user.growUpTaskData = json::array({{{"gtype", "101000"}, {"nowid", "101001"}, {"process", "0"}}});
    EXPECT_FALSE(ZUVOGetIsHaveCompletedMainTask());
    // One step of progress completes this task; nothing else in the record changes.
    user.growUpTaskData[0]["process"] = "1";
    EXPECT_TRUE(ZUVOGetIsHaveCompletedMainTask());

    EXPECT_FALSE(ZUVOPlunderOpen());
    // One building above level 0 is enough, even with the first at 0 and the second missing.
    user.tuntianData = {{"buildinglv1", "0"}, {"buildinglv3", "2"}};
    EXPECT_TRUE(ZUVOPlunderOpen());
}

TEST_F(RedDotTest, SkillAndBeastUpgrades)
{
    User& user = User::getInstance();
    user.ujob = 1;
    EXPECT_FALSE(ZUVOisSkill());
    ZUVO_Item = json::array({{{"itemid", "21012"}, {"count", "1"}}});
    EXPECT_TRUE(ZUVOisSkill()); // a higher level of the default 21010
    // Only an item above the skill in use counts: 21012 beats 21011 but not 21013.
    user.uskill = "21013,0,0,0";
    EXPECT_FALSE(ZUVOisSkill()); // 21012 is no longer higher
    user.uskill = "21011,0,0,0";
    EXPECT_TRUE(ZUVOisSkill());

    // cfg_soul 1: 100 fragments and 10000 coins; 20: the top level.
    user.usoul = {{"soul1lv", 0}, {"soul1pcnt", "100"}};
    // The fragments meet the need exactly, so the coins decide, and 9999 is one too few.
    user.ucoin = 9999;
    EXPECT_FALSE(ZUVOisHunJi());
    user.ucoin = 10000;
    EXPECT_TRUE(ZUVOisHunJi());
    // At the top level there is nothing left to buy, however many fragments and coins are held.
    user.usoul = {{"soul1lv", 20}, {"soul1pcnt", 100000}};
    user.ucoin = 100000000;
    EXPECT_FALSE(ZUVOisHunJi());
}

} // namespace
