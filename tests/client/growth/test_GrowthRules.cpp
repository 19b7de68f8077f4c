// The growth prices and plans, against the numbers the rules fix: artifact
// curves, yields and devour costs, inheritance costs, socket states and the
// one-key inlay, reroll prices.
#include "GrowthTestEnv.h"

#include "Singleton/ZUVOEquipmentGrowth.h"
#include "Singleton/ZUVOItems.h"

namespace {

using nlohmann::json;

// No server is needed: the rule functions are called directly. Besides their arguments the tests
// set ZUVO_Item for the one-key inlay and ZUVO_Club_Person for the inheritance cost.
class GrowthRulesTest : public ToolkitTestEnv {
};

TEST_F(GrowthRulesTest, ArtifactCurves)
{
    // With advp 17 a level starts at (level - 1) squared, so level 10 starts at 81. With advp 1000
    // that square is taken 1.4 times and cut to a whole number: 81 * 1.4 = 113.4 gives 113. Level
    // 76 expects 7874, one below 5625 * 1.4 = 7875, so exact whole-number arithmetic would not
    // pass.
    struct {
        int64_t level, single, doubled;
    } starts[] = {{1, 0, 0}, {2, 1, 1}, {3, 4, 5}, {4, 9, 12}, {5, 16, 22}, {10, 81, 113}, {76, 5625, 7874}};
    for (const auto& s : starts) {
        SCOPED_TRACE(s.level);
        EXPECT_EQ(ZUVOArtifactLevelStart(s.level, 17), s.single);
        EXPECT_EQ(ZUVOArtifactLevelStart(s.level, 1000), s.doubled);
    }
    // The exp shown is advexp less the start of the current level, and the span is the distance to
    // the next start. For advp 1012 at level 2 that is 3 - 1 = 2 out of 5 - 1 = 4; advexp may also
    // be text.
    struct {
        json target;
        double exp;
        int64_t span;
    } progress[] = {
        {{{"advp", 17}, {"advlv", 1}, {"advexp", 0}}, 0, 1},
        {{{"advp", 17}, {"advlv", 2}, {"advexp", 1}}, 0, 3},
        {{{"advp", 1012}, {"advlv", 2}, {"advexp", "3"}}, 2, 4},
        {{{"advp", 1012}, {"advlv", 3}, {"advexp", 5}}, 0, 7},
    };
    for (const auto& p : progress) {
        SCOPED_TRACE(p.target.dump());
        const auto shown = ZUVOArtifactProgress(p.target);
        EXPECT_DOUBLE_EQ(shown.exp, p.exp);
        EXPECT_EQ(shown.span, p.span);
    }
}

TEST_F(GrowthRulesTest, YieldsAndDevourCosts)
{
    // The yield is advexp cut to a whole number plus 1, or plus 2 above advp 1000: 2.6 gives 2 + 1
    // = 3 and 2 + 2 = 4. At advp 1000 itself the yield is still the lower one, although the level
    // curve there is already the steeper.
    EXPECT_EQ(ZUVOArtifactYield({{"advexp", 2.6}, {"advp", 17}}), 3);
    EXPECT_EQ(ZUVOArtifactYield({{"advexp", 2.6}, {"advp", 1000}}), 3);
    EXPECT_EQ(ZUVOArtifactYield({{"advexp", 2.6}, {"advp", 1001}}), 4);
    const json one = json::array({json{{"advexp", 0}, {"advp", 5}}});
    // The level falls to a multiple of five, at least 1, and is squared, then multiplied by the
    // summed yield and by 100. Level 43 counts as 40: 1600 * 1 * 100 = 160000.
    struct {
        int64_t lv, cost;
    } bands[] = {{0, 100}, {4, 100}, {5, 2500}, {9, 2500}, {43, 160000}};
    for (const auto& b : bands)
        EXPECT_EQ(ZUVODevourCost({{"lv", b.lv}}, one), b.cost) << b.lv;
    const json two = json::array({json{{"advexp", 3}, {"advp", 5}}, json{{"advexp", "1"}, {"advp", 2005}}});
    EXPECT_EQ(ZUVODevourCost({{"lv", 5}}, two), 25 * (4 + 3) * 100);
    EXPECT_EQ(ZUVODevourCost({{"lv", 5}}, json::array()), 0);
}

TEST_F(GrowthRulesTest, InheritanceCosts)
{
    // Levels 40 and 44 share a band of five and cost the flat 10000, as does a target below the
    // source.
    struct {
        const char* what;
        int64_t sourceLv, advlv, targetLv;
        json guild;
        int64_t cost;
    } cases[] = {
        {"onto a lower piece", 10, 9, 5, nullptr, 10000},
        {"band 5 to band 10 at level 2", 5, 2, 10, nullptr, 40000},
        {"the same at 30 % off", 5, 2, 10, json{{"cskill2", 203}}, 28000},
        {"one band", 40, 7, 44, nullptr, 10000},
        {"skill field 0", 5, 2, 10, json{{"cskill2", 0}}, 40000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // ZUVOInheritCost takes the guild discount from this global, so it is set anew for each
        // case; null stands for no guild and gives the full price.
        ZUVO_Club_Person = c.guild;
        const json source = {{"ename", "甲"}, {"lv", c.sourceLv}, {"advlv", c.advlv}, {"advp", 12}};
        const json target = {{"ename", "乙"}, {"lv", c.targetLv}};
        EXPECT_EQ(ZUVOInheritCost(source, target), c.cost);
    }
    EXPECT_EQ(ZUVOInheritCost({{"lv", 5}, {"advlv", 2}}, json::object()), 0);
}

TEST_F(GrowthRulesTest, SocketStates)
{
    const json piece = {{"sock", "2"}, {"gemstr", "105,0,0,0"}, {"star", 3}};
    // Sockets count from 1. A nonzero entry in gemstr makes a socket Holding, an empty one within
    // the sock count is Open, and past that count it is Closed.
    EXPECT_EQ(ZUVOSocketState(piece, 1), SocketState::Holding);
    EXPECT_EQ(ZUVOSocketState(piece, 2), SocketState::Open);
    EXPECT_EQ(ZUVOSocketState(piece, 3), SocketState::Closed);
    EXPECT_EQ(ZUVOSocketState({{"sock", 0}, {"gemstr", ""}}, 1), SocketState::Closed);
    EXPECT_EQ(ZUVOFirstSocketCost(piece), 20000);
    EXPECT_EQ(ZUVOSocketHammer(2), 41);
    EXPECT_EQ(ZUVOSocketHammer(4), 43);
}

TEST_F(GrowthRulesTest, OneKeyInlay)
{
    using Step = InlayPlan::Step;
    struct Case {
        const char* what;
        json piece;
        std::vector<std::pair<int64_t, int64_t>> items;
        Step step;
        // Sockets that are open or can be opened with what is owned: hammers 41 and 42 take a
        // piece from one socket to three, and sock 0 without a hammer still reaches socket 1 by
        // coins.
        int reachable;
        // The best owned gem of each missing colour that finds a socket. The colour is the
        // hundreds digit of the id, so of 105 and 103 only 105 is taken.
        std::vector<GemChoice> chosen;
        int64_t coins;
    } cases[] = {
        {"no hammer: socket 1 only, for the best red", {{"sock", "0"}, {"gemstr", "0,0,0,0"}, {"star", 2}},
         {{105, 1}, {103, 2}, {201, 1}}, Step::OpenFirst, 1, {{1, 105, 1}}, 15000},
        {"two set, no silver hammer", {{"sock", "2"}, {"gemstr", "101,201,0,0"}}, {{305, 1}}, Step::NoSocket, 2, {}, 0},
        {"every colour present", {{"sock", "4"}, {"gemstr", "101,201,301,401"}}, {{105, 1}}, Step::AllColours, 0, {}, 0},
        {"no owned gem of a missing colour", {{"sock", "4"}, {"gemstr", "101,0,0,0"}}, {{105, 3}}, Step::NoGem, 4, {}, 0},
        {"free sockets take the gems in colour order", {{"sock", "4"}, {"gemstr", "0,201,0,0"}},
         {{401, 1}, {115, 1}, {302, 1}}, Step::Set, 4, {{1, 115, 1}, {3, 302, 3}, {4, 401, 4}}, 0},
        {"hammers open sockets 2 and 3", {{"sock", "1"}, {"gemstr", "0,0,0,0"}},
         {{101, 1}, {201, 1}, {301, 1}, {41, 1}, {42, 1}}, Step::OpenFirst, 3, {{1, 101, 1}, {2, 201, 2}, {3, 301, 3}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ZUVO_Item = json::array();
        for (auto [id, n] : c.items)
            ZUVO_Item.push_back({{"itemid", id}, {"count", n}});
        const InlayPlan plan = ZUVOOneKeyInlay(c.piece);
        EXPECT_EQ(plan.step, c.step);
        EXPECT_EQ(plan.chosen, c.chosen);
        // The 0 in the AllColours row is a filler, not an expectation.
        if (c.step != Step::AllColours) {
            EXPECT_EQ(plan.reachable, c.reachable);
        }
        EXPECT_EQ(plan.coins, c.coins);
    }
}

TEST_F(GrowthRulesTest, RerollPrices)
{
    // The price steps at multiples of five: 4 still costs 4000 and 5 costs 6000, 19 costs 11000
    // and 20 costs 13500.
    struct {
        int64_t elv, coins;
    } cases[] = {{0, 4000}, {4, 4000}, {5, 6000}, {12, 8500}, {19, 11000}, {20, 13500}};
    for (const auto& c : cases)
        EXPECT_EQ(ZUVOSmeltCoin({{"elv", c.elv}}), c.coins) << c.elv;
}

} // namespace

namespace {

TEST_F(GrowthRulesTest, BeastPricesAndLevels)
{
    const std::pair<int64_t, int64_t> prices[] = {{0, 100}, {1, 100}, {2, 200}, {5, 400}, {7, 600}, {9, 800}, {12, 800}};
    for (auto [done, price] : prices)
        EXPECT_EQ(ZUVOBeastBlessPrice(done), price) << done;
    EXPECT_EQ(ZUVOBeastFreeBlessings(0), 3);
    EXPECT_EQ(ZUVOBeastFreeBlessings(1), 5);
    EXPECT_EQ(ZUVOBeastFreeBlessings(15), 20);
    struct {
        int beast;
        int64_t level, pieces, coins, roleLevel;
    } costs[] = {
        {1, 0, 100, 10000, 10},
        {3, 0, 100, 10000, 10},
        {2, 19, 13000, 1300000, 50},
        // The last level has nothing to pay for, for every beast alike.
        {1, 20, 0, 0, 0},
        {4, 20, 0, 0, 0},
    };
    for (const auto& c : costs) {
        SCOPED_TRACE(std::to_string(c.beast) + " at " + std::to_string(c.level));
        const auto cost = ZUVOBeastNextCost(c.beast, c.level);
        EXPECT_EQ(cost.pieces, c.pieces);
        EXPECT_EQ(cost.coins, c.coins);
        EXPECT_EQ(cost.roleLevel, c.roleLevel);
    }
}

TEST_F(GrowthRulesTest, AdvanceCosts)
{
    // A star spans eight stages. The stage within the star, stage - 8 * star, sets the price at 5
    // stones and 2000 coins each: 7 costs 35 and 14000, while stage 8 at star 1 counts as 0 and
    // costs nothing. The stone is 506 + star and the last stage 8 * (star + 1).
    struct {
        int64_t star, stage, stone, stones, coins, maxStage;
    } cases[] = {{0, 1, 506, 5, 2000, 8}, {0, 7, 506, 35, 14000, 8}, {1, 8, 507, 0, 0, 16}, {4, 33, 510, 5, 2000, 40}};
    for (const auto& c : cases) {
        const auto cost = ZUVOAdvanceCost(c.star, c.stage);
        EXPECT_EQ(cost.stone, c.stone);
        EXPECT_EQ(cost.stones, c.stones);
        EXPECT_EQ(cost.coins, c.coins);
        EXPECT_EQ(cost.maxStage, c.maxStage);
    }
}

} // namespace
