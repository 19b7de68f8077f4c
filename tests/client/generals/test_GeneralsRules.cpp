/*
 * Exercises the rules behind the generals screens, mostly through tables of cases that name
 * themselves when an expectation fails. The functions under test read much of their input from
 * shared state: ZUVO_Generals holds the owned records, ZUVO_CardArray those on stage, garrison()
 * sets the camp, and the User singleton carries level, VIP and coins. A test therefore fills that
 * state first and then calls the rule. Loops over cases rebuild the globals their rows vary, so
 * that one row cannot leak into the next.
 */
#include "GeneralsTestEnv.h"
#include "Layer/Shared/GeneralsRules.h"
#include "Singleton/ZUVOEquipmentGrowth.h"

namespace {

using nlohmann::json;

class GeneralsRulesTest : public GeneralsTestEnv {};

// General 1's bonds: 1 {3}, 2 {2}, 3 {10}, 4 {15, 55}, 5 {35}.
TEST_F(GeneralsRulesTest, BondsByPicindexOnTheStageOnly)
{
    struct Case {
        const char* what;
        std::vector<json> stage;
        std::string camp;
        json record;
        bool shangeCheng;
        std::map<std::string, std::map<std::string, bool>> bonds;
    };
    const json lubu = sampleGeneral(5, 1);
    // The outer key is the bond, the inner key a member's picindex, which is 10000 plus the
    // general's number: member 55 of bond 4 is "10055". Members carry separate flags, so a bond
    // with two members can be half lit.
    const std::map<std::string, std::map<std::string, bool>> allOff = {
        {"1", {{"10003", false}}}, {"2", {{"10002", false}}}, {"3", {{"10010", false}}},
        {"4", {{"10015", false}, {"10055", false}}}, {"5", {{"10035", false}}}};
    // The map is taken by value, so allOff stays untouched and calls can be nested. The "members
    // on stage" row lights 10003 in bond 1 and 10015 in bond 4, while 10055 stays false.
    auto with = [&](std::map<std::string, std::map<std::string, bool>> m, const char* bond, const char* pic) {
        m[bond][pic] = true;
        return m;
    };
    const Case cases[] = {
        {"no design row", {}, "", sampleGeneral(9, 999), false, {}},
        {"empty stage", {}, "", lubu, false, allOff},
        {"members on stage", {sampleGeneral(21, 3), sampleGeneral(22, 15)}, "", lubu, false,
         with(with(allOff, "1", "10003"), "4", "10015")},
        {"another copy on stage", {sampleGeneral(6, 1)}, "", lubu, true, allOff},
        {"garrison only", {}, "21", lubu, false, allOff},
        {"picindex as text", {sampleGeneral(21, 3)}, "", sampleGeneral(5, 1, 1, {{"picindex", "10001"}}), false,
         with(allOff, "1", "10003")},
    };
    for (const auto& c : cases) {
        // General 3 is owned in every row, yet "empty stage" and "garrison only" expect bond 1
        // off. Owning or garrisoning a member does not light a bond here; it has to be in
        // ZUVO_CardArray.
        ZUVO_Generals = json::array({sampleGeneral(21, 3)});
        ZUVO_CardArray = json::array();
        for (const auto& r : c.stage)
            ZUVO_CardArray.push_back(r);
        garrison(c.camp);
        BondInfo info = PCGetGeneralsJibanInfo(c.record);
        // The flag turns true when a different record of the same general is on stage: record 6 is
        // general 1, just like the tapped record 5. That copy lights no bond by itself.
        EXPECT_EQ(info.isShangeCheng, c.shangeCheng) << c.what;
        EXPECT_EQ(info.jibanInfo, c.bonds) << c.what;
    }
}

TEST_F(GeneralsRulesTest, DetailTabCountsGarrisonsOnceTheGeneralIsOnStage)
{
    const json lubu = sampleGeneral(5, 1);
    // The camp below names record 23 by its id alone; the row here is what makes it general 55,
    // the second member of bond 4.
    ZUVO_Generals = json::array({lubu, sampleGeneral(21, 3), sampleGeneral(22, 15), sampleGeneral(23, 55)});
    putOnStage({sampleGeneral(21, 3), sampleGeneral(22, 15)});
    garrison("23");
    // Not on stage: every bond is off even with its member there.
    EXPECT_FALSE(ZUVODetailBondActive(1, 5, 1));
    putOnStage({lubu, sampleGeneral(21, 3), sampleGeneral(22, 15)});
    EXPECT_TRUE(ZUVODetailBondActive(1, 5, 1));
    EXPECT_TRUE(ZUVODetailBondActive(4, 5, 1)); // 15 on stage, 55 in the camp
    EXPECT_FALSE(ZUVODetailBondActive(2, 5, 1));
    // Emptying the camp takes 55 away while 15 is still on stage, so bond 4 goes off: one member
    // of two is not enough.
    garrison("");
    EXPECT_FALSE(ZUVODetailBondActive(4, 5, 1));
}

TEST_F(GeneralsRulesTest, LevelDigits)
{
    // Digits come most significant first, and zeros inside or at the end are kept: 105 gives 1, 0,
    // 5.
    const std::pair<int, std::vector<int>> cases[] = {{7, {7}}, {15, {1, 5}}, {105, {1, 0, 5}}, {160, {1, 6, 0}}, {100, {1, 0, 0}}};
    for (const auto& [level, digits] : cases)
        EXPECT_EQ(ZUVOLevelDigits(level), digits) << level;
}

TEST_F(GeneralsRulesTest, LevelProgressNeverDividesByAnEmptyWindow)
{
    // Level 11 runs from 9700 to 12200.
    auto p = ZUVOLevelProgress(11, 10950);
    // 10950 - 9700 = 1250 into a window of 12200 - 9700 = 2500, which is 50 percent.
    EXPECT_EQ(p.into, 1250);
    EXPECT_EQ(p.window, 2500);
    EXPECT_EQ(p.percent, 50);
    // 9000 lies 700 below the start of level 11; progress is held at 0 instead of going negative.
    EXPECT_EQ(ZUVOLevelProgress(11, 9000).percent, 0);
    EXPECT_EQ(ZUVOLevelProgress(11, 9000).into, 0);
    // No row: nothing to show rather than a division by zero.
    EXPECT_EQ(ZUVOLevelProgress(999, 5).window, 0);
    EXPECT_EQ(ZUVOLevelProgress(999, 5).percent, 0);
}

TEST_F(GeneralsRulesTest, QualityCostsAndTheOrderOfChecks)
{
    // An orange general pays 50000 coins at every step; stones 18004.
    struct Step {
        int quality;
        int64_t level, stones, dupNeed;
    } steps[] = {{0, 10, 20, 0}, {1, 20, 40, 1}, {2, 30, 100, 1}, {3, 40, 200, 2}};
    // The step is looked up by the quality the general has now, so quality 0 yields the needs for
    // reaching 1. Quality 4 has no further step and reports highest.
    for (const auto& s : steps) {
        auto step = ZUVOQualityStep(sampleGeneral(5, 1, 100, {{"quality", s.quality}}));
        EXPECT_FALSE(step.highest);
        EXPECT_EQ(step.coins, 50000) << s.quality;
        EXPECT_EQ(step.stone, 18004);
        EXPECT_EQ(step.stones, s.stones) << s.quality;
        EXPECT_EQ(step.dupNeed, s.dupNeed) << s.quality;
        EXPECT_EQ(step.level, s.level) << s.quality;
    }
    EXPECT_TRUE(ZUVOQualityStep(sampleGeneral(5, 1, 100, {{"quality", 4}})).highest);

    // Only the first unmet need is reported, in the order stones, coins, duplicates, level. The
    // first row lacks all four, and every later row cures one more shortage, so swapping two
    // checks would fail a row. At quality 1 the needs are 40 stones, 50000 coins, one duplicate
    // and level 20; 19 is the value just short of it.
    struct Check {
        const char* what;
        int stones;
        int64_t coins;
        int copies;
        int level;
        QualityRefusal expected;
    } checks[] = {
        {"all short", 0, 10, 1, 1, QualityRefusal::Stones},
        {"coins short", 40, 10, 1, 1, QualityRefusal::Coins},
        {"no duplicate", 40, 50000, 1, 1, QualityRefusal::Duplicates},
        {"level short", 40, 50000, 2, 19, QualityRefusal::Level},
        {"all there", 40, 50000, 2, 20, QualityRefusal::None},
    };
    for (const auto& c : checks) {
        ZUVO_Item = json::array({{{"itemid", "18004"}, {"count", std::to_string(c.stones)}}});
        User::getInstance().ucoin = c.coins;
        json record = sampleGeneral(5, 1, 100, {{"quality", 1}, {"plv", c.level}});
        ZUVO_Generals = json::array({record});
        // The record itself is the first copy, so k starts at 1: copies = 2 adds one extra record,
        // number 41, which meets the need of one duplicate.
        for (int k = 1; k < c.copies; ++k)
            ZUVO_Generals.push_back(sampleGeneral(40 + k, 1));
        EXPECT_EQ(ZUVOQualityCheck(ZUVOQualityStep(record), record), c.expected) << c.what;
    }
}

TEST_F(GeneralsRulesTest, SpareDuplicatesLeaveOutEveryCopyOnStageOrInTheCamp)
{
    struct Case {
        const char* what;
        int copies;           // records of the general beside itself
        std::vector<int> stage; // partnerids on stage
        std::string camp;
        int64_t spare;
    } cases[] = {
        {"alone", 0, {}, "", 0},
        {"one spare", 1, {}, "", 1},
        {"the other copy on stage", 1, {41}, "", 0},
        {"itself on stage", 1, {5}, "", 1},
        {"two other copies on stage", 2, {41, 42}, "", 0},
        {"one garrisoned", 2, {}, "42", 1},
    };
    for (const auto& c : cases) {
        const json self = sampleGeneral(5, 1);
        // Record 7 is another general and must not be counted, which the "alone" row shows by
        // expecting 0.
        ZUVO_Generals = json::array({self, sampleGeneral(7, 2)});
        for (int k = 1; k <= c.copies; ++k)
            ZUVO_Generals.push_back(sampleGeneral(40 + k, 1));
        ZUVO_CardArray = json::array();
        for (int id : c.stage)
            ZUVO_CardArray.push_back(sampleGeneral(id, 1));
        garrison(c.camp);
        EXPECT_EQ(ZUVODupHave(self), c.spare) << c.what;
    }
}

TEST_F(GeneralsRulesTest, OneKeyWearTakesTheHighestStageOfTheGeneralsOwnOrTheBag)
{
    auto piece = [](int eid, int ceid, int etype, int ejob, int euser) {
        return json{{"eid", eid}, {"ceid", ceid}, {"etype", etype}, {"ejob", ejob}, {"euser", euser}};
    };
    ZUVO_Equipment = json::array({
        piece(1, 1101, 1, 1, 0),  // bag, stage 1
        piece(2, 1103, 1, 1, 57), // own, stage 3
        piece(3, 1105, 1, 1, 1),  // the role's, stage 5
        piece(4, 1106, 1, 1, 58), // another general's
        piece(5, 1104, 1, 2, 0),  // another job
        piece(6, 1103, 1, 0, 0),  // any job, stage 3: the first stays
        piece(7, 5001, 5, 2, 0),  // breastplate of another job only
    });
    // Pieces 1, 2 and 6 qualify: job 1 or 0, and held by nobody or by general 57. Pieces 2 and 6
    // tie at stage 3 and the earlier one wins. Piece 3 is of a higher stage but belongs to the
    // role. Piece 7 fails on its job, so type 5 gets no entry at all.
    json chosen = ZUVOOneKeyWearChoice(sampleGeneral(57, 1, 100, {{"mainp", "1"}}));
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0]["eid"], 2);
    // The parameter is the general's id followed by "eid-etype" texts. With the third argument
    // true, an empty choice is written as eid 0 for ten equipment types; the type numbers have
    // gaps, such as 4 and 9.
    EXPECT_EQ(ZUVOWearParam(57, chosen).dump(), R"([57,"2-1"])");
    EXPECT_EQ(ZUVOWearParam(57, json::array(), true).dump(),
              R"([57,"0-1","0-2","0-3","0-5","0-6","0-7","0-8","0-10","0-12","0-14"])");
}

TEST_F(GeneralsRulesTest, OneKeyStrengthenOfTenAndTwelveCosts4250)
{
    User::getInstance().ulv = 12;
    User::getInstance().ucoin = 100000;
    json worn = json::array({{{"eid", 1203}, {"uplv", 10}, {"etype", 1}}, {{"eid", 1544}, {"uplv", 12}, {"etype", 5}}});
    // The first piece goes from 10 to 12 and accounts for the whole 4250, since the second starts
    // and ends at 12. The parameter still lists both, each with its final level.
    StrengthenPlan plan = ZUVOOneKeyQHEquip(worn);
    EXPECT_EQ(plan.total, 4250);
    EXPECT_EQ(ZUVOGetDiscountPrice(static_cast<double>(plan.total), "cskill7"), 4250);
    EXPECT_EQ(ZUVOUpAllEquipParam(worn, plan).dump(), R"(["1203-12","1544-12"])");
}

TEST_F(GeneralsRulesTest, StageLists)
{
    struct Case {
        const char* what;
        int level, vip;
        std::vector<int> stage;
        std::string camp;
        std::string tapped;
        StageRefusal refusal;
        std::string param;
        // Rows that leave these out expect 0, so the level and VIP of a change are filled in just
        // for a locked slot. At level 10 without VIP, the second slot answers 30 and 2.
        int lockLevel = 0, lockVip = 0;
    } cases[] = {
        {"deploy third", 50, 0, {12, 34}, "", "56", StageRefusal::None, "[12,34,56]"},
        {"withdraw the last", 50, 0, {12}, "", "12", StageRefusal::None, "[]"},
        {"withdraw the middle", 50, 0, {12, 34, 56}, "", "34", StageRefusal::None, "[12,56]"},
        {"fourth", 50, 0, {12, 34, 56}, "", "78", StageRefusal::Full, ""},
        {"second slot locked", 10, 0, {12}, "", "34", StageRefusal::SlotLocked, "", 30, 2},
        {"third slot locked", 30, 0, {12, 34}, "", "56", StageRefusal::SlotLocked, "", 50, 4},
        {"first of one slot", 10, 0, {}, "", "12", StageRefusal::None, "[12]"},
        {"garrisoned", 50, 0, {}, "12,34", "34", StageRefusal::Garrisoned, ""},
    };
    for (const auto& c : cases) {
        User::getInstance().ulv = c.level;
        User::getInstance().vip = c.vip;
        // The stage is kept in two forms, the comma-separated stagepartner text and the records in
        // ZUVO_CardArray. Both are built from the same ids so that they agree whichever one a rule
        // reads.
        std::string text;
        ZUVO_CardArray = json::array();
        for (int id : c.stage) {
            text += (text.empty() ? "" : ",") + std::to_string(id);
            ZUVO_CardArray.push_back(sampleGeneral(id, id));
        }
        User::getInstance().stagepartner = text;
        garrison(c.camp);
        StageChange change = ZUVOStageChangeFor(c.tapped);
        EXPECT_EQ(change.refusal, c.refusal) << c.what;
        if (c.refusal == StageRefusal::None) {
            EXPECT_EQ(ZUVOStageParam(change.pieces), c.param) << c.what;
        }
        EXPECT_EQ(change.level, c.lockLevel) << c.what;
        EXPECT_EQ(change.vip, c.lockVip) << c.what;
    }
}

TEST_F(GeneralsRulesTest, BondHintCountsOwnBondsAndThoseOfTheStage)
{
    User::getInstance().ulv = 50;
    // Guan Yu (3) on stage: Lu Bu's bond 1 is complete (A = 1); Lu Bu is
    // a member of none of Guan Yu's bonds (8 {4}, 9 {6, 8}).
    putOnStage({sampleGeneral(21, 3)});
    auto messages = ZUVOBondsCompleted(sampleGeneral(5, 1));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].general, "吕布");
    EXPECT_EQ(messages[0].bond, "倾国倾城");
    // A copy of Lu Bu on stage: nothing to complete.
    putOnStage({sampleGeneral(21, 3), sampleGeneral(6, 1)});
    EXPECT_TRUE(ZUVOBondsCompleted(sampleGeneral(5, 1)).empty());
    // Zhang Fei (4) completes Guan Yu's bond 8 (B = 1) and owns none that is complete.
    putOnStage({sampleGeneral(21, 3)});
    messages = ZUVOBondsCompleted(sampleGeneral(30, 4));
    ASSERT_EQ(messages.size(), 1u);
    // The message names the owner of the bond, not the general being tapped: record 30 is Zhang
    // Fei, yet Guan Yu is reported.
    EXPECT_EQ(messages[0].general, "关羽");
}

TEST_F(GeneralsRulesTest, OneKeyBooksSmallestFirst)
{
    struct Case {
        int64_t need;
        BookCounts held, taken;
    } cases[] = {
        {7500, {5, 1, 1}, {5, 1, 0}},
        {2500, {5, 1, 1}, {3, 0, 0}},
        {100000, {2, 3, 1}, {2, 3, 1}},
        {70000, {0, 1, 5}, {0, 1, 3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZUVOOneKeyBooks(c.need, c.held), c.taken) << c.need;
}

TEST_F(GeneralsRulesTest, RosterPlacePrices)
{
    // The rows fit 300 for each full ten places above 50, with 300 as the minimum: 199 has 14 full
    // tens, so 14 * 300 = 4200, while 50 and below still cost 300.
    const std::pair<int64_t, int64_t> cases[] = {{50, 300}, {60, 300}, {70, 600}, {190, 4200}, {199, 4200}, {40, 300}, {0, 300}};
    for (const auto& [size, price] : cases)
        EXPECT_EQ(ZUVORosterPlacePrice(size), price) << size;
}

TEST_F(GeneralsRulesTest, FragmentNamesLoseTheirLastTwoCharacters)
{
    // The cut is by characters, not bytes: the suffix here takes six bytes in UTF-8, but the
    // two-byte characters below take four. Names of two characters or fewer become empty.
    EXPECT_EQ(ZUVOFragmentShortName("吕布碎片"), "吕布");
    EXPECT_EQ(ZUVOFragmentShortName("Ab碎片"), "Ab");
    EXPECT_EQ(ZUVOFragmentShortName("AB"), "");
    EXPECT_EQ(ZUVOFragmentShortName("x"), "");
    // Two-byte characters are cut whole, never in the middle.
    EXPECT_EQ(ZUVOFragmentShortName("Ab\xC3\xA9\xC3\xA9"), "Ab");
}

TEST_F(GeneralsRulesTest, RosterFilterAndOrder)
{
    ZUVO_Generals = json::array({sampleGeneral(1, 5, 50, {{"rare", 2}}), sampleGeneral(2, 6, 90, {{"rare", 3}}),
                                 sampleGeneral(3, 7, 10), sampleGeneral(4, 8, 70), sampleGeneral(5, 9, 20),
                                 sampleGeneral(6, 10, 300, {{"rare", 1}})});
    putOnStage({sampleGeneral(3, 7, 10), sampleGeneral(4, 8, 70)});
    garrison("5");
    auto ids = [](const json& list) {
        std::vector<std::string> out;
        for (const auto& r : list)
            out.push_back(r["partnerid"]);
        return out;
    };
    // Filter 0 lists the stage first, then the camp, then the rest; 1, 2 and 3 select those groups
    // singly. On stage, record 4 (70) precedes 3 (10) although it was deployed second. Among the
    // rest, higher rare comes first, so record 6 is last in spite of its 300.
    EXPECT_EQ(ids(ZUVORosterRecords(0, false)), (std::vector<std::string>{"4", "3", "5", "2", "1", "6"}));
    EXPECT_EQ(ids(ZUVORosterRecords(1, false)), (std::vector<std::string>{"4", "3"}));
    EXPECT_EQ(ids(ZUVORosterRecords(2, false)), (std::vector<std::string>{"5"}));
    EXPECT_EQ(ids(ZUVORosterRecords(3, false)), (std::vector<std::string>{"2", "1", "6"}));
}

TEST_F(GeneralsRulesTest, StarBooksByStarLevel)
{
    // Stars 1 and 2 share book 501, and star 6 has none, which is reported as 0.
    const std::pair<int, int64_t> cases[] = {{1, 501}, {2, 501}, {3, 503}, {4, 504}, {5, 505}, {6, 0}};
    for (const auto& [star, book] : cases)
        EXPECT_EQ(ZUVOLowestStarBook(star), book) << star;
    // Rows come in blocks of six per general: general 23 follows 22 full blocks, so star 2 has key
    // 22 * 6 + 2 = 134.
    EXPECT_EQ(ZUVOStarRowKey(sampleGeneral(1, 23), 2), 22 * 6 + 2);
}

} // namespace
