/*
 * Checks the planning side of equipment growth: the one-key strengthening plan, the guild discount
 * on prices, and the lists of pieces that may serve as material. The inputs are shared state,
 * namely the player's level and coins in User, the guild record in ZUVO_Club_Person and the
 * classified equipment lists. Material lists need ZUVOClassify to run first, as they follow the
 * order of the bag.
 */
#include "Singleton/ZUVOEquipmentGrowth.h"

#include "EquipmentFixtures.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "ToolkitTestEnv.h"

namespace {

using nlohmann::json;
using E = std::vector<int64_t>;

class EquipmentGrowthTest : public ToolkitTestEnv {};

TEST_F(EquipmentGrowthTest, OneKeyPlanRaisesTheWeakestWhileCoinsLast)
{
    // In these rows a step from level n costs 550 + 150 x n, so 5 to 7 costs 1300 + 1450. The
    // player's level caps the plan: at cap 5 the levels 6, 2, 4 become 6, 5, 5, and a piece
    // already above the cap keeps its level. With 1500 coins only one of two 1000 steps fits, and
    // the first of equal pieces gets it.
    struct Case {
        const char* what;
        std::vector<int> levels;
        int playerLevel;
        int64_t coins;
        int64_t total;
        std::vector<int64_t> planned;
    } cases[] = {
        {"one piece to the player's level", {5}, 7, 10000, 1300 + 1450, {7}},
        {"equal levels, first first", {3, 3}, 4, 2000, 2000, {4, 4}},
        {"coins for one step", {3, 3}, 4, 1500, 1000, {4, 3}},
        {"weakest first", {6, 2, 4}, 5, 100000, 850 + 1000 + 1150 + 1150, {6, 5, 5}},
        {"already at the level", {4, 5}, 4, 100000, 0, {4, 5}},
        {"no coins", {0}, 10, 0, 0, {0}},
        {"empty", {}, 10, 100000, 0, {}},
    };
    for (const auto& c : cases) {
        User& user = User::getInstance();
        user.ulv = c.playerLevel;
        user.ucoin = c.coins;
        json pieces = json::array();
        // Each piece gets its own slot, 3 + i, so the check on etype below proves that the plan
        // keeps the order of the input.
        for (size_t i = 0; i < c.levels.size(); ++i)
            pieces.push_back(Piece{static_cast<int64_t>(i + 1), 3001, 3 + static_cast<int>(i), 1, 0, 0, 0, c.levels[i]});
        StrengthenPlan plan = ZUVOOneKeyQHEquip(pieces);
        EXPECT_EQ(plan.total, c.total) << c.what;
        std::vector<int64_t> levels;
        for (size_t i = 0; i < plan.steps.size(); ++i) {
            levels.push_back(plan.steps[i].level);
            EXPECT_EQ(plan.steps[i].etype, 3 + static_cast<int>(i)) << c.what;
        }
        EXPECT_EQ(levels, c.planned) << c.what;
        // A plan counts as usable exactly when it costs something, so empty input, no coins and
        // pieces at the cap all give false.
        EXPECT_EQ(ZUVOisQHok(pieces, plan), c.total > 0) << c.what;
    }
}

TEST_F(EquipmentGrowthTest, GuildSkillDiscount)
{
    // Has to come before the guild record is filled, since it checks that the full price stands
    // without one.
    EXPECT_EQ(ZUVOGetDiscountPrice(999, "cskill7"), 999); // no guild
    // Skill ids may be text or numbers. A skill of 0 and a skill missing from the record both
    // leave the price alone.
    ZUVO_Club_Person = {{"cskill7", "701"}, {"cskill2", 0}};
    EXPECT_EQ(ZUVOGetDiscountPrice(999, "cskill7"), 899); // svalue 1000
    EXPECT_EQ(ZUVOGetDiscountPrice(999, "cskill2"), 999);
    EXPECT_EQ(ZUVOGetDiscountPrice(999, "cskill5"), 999);
    ZUVO_Club_Person["cskill7"] = 703; // svalue 3000
    // 3000 takes off 30 percent: 1001 x 0.7 = 700.7, and the fraction is dropped.
    EXPECT_EQ(ZUVOGetDiscountPrice(1001, "cskill7"), 700);
}

TEST_F(EquipmentGrowthTest, MaterialListsLeaveOutGemsArtifactsAndGold)
{
    ZUVO_Equipment = json::array({Piece{1, 3001, 3, 0, 4}, Piece{2, 3001, 3, 0, 2, 0, 0, 0, "", "0,101"},
                                  Piece{3, 3001, 3, 0, 3, 13014}, Piece{4, 3001, 3, 0, 1, 0, 0, 0, "", "0,0"},
                                  Piece{5, 3001, 3, 0, 0}, Piece{6, 3002, 3, 1, 0}, Piece{7, 3001, 3, 0, 3, 46},
                                  Piece{8, 3001, 3, 0, 2, 25, 0, 0, "", "101"}});
    ZUVOClassify(ZUVO_Equipment);
    // Bag order is by quality: 1 3 7 8 2 4 5; smelting walks it backwards.
    EXPECT_EQ(eidsOf(ZUVOSmelt()), (E{5, 4}));
    json none = json::array();
    // Passing a list, even an empty one, lets piece 1 with star 4 in; without a list it is left
    // out. Chosen pieces come first, as the next case shows with piece 4.
    EXPECT_EQ(eidsOf(ZUVOSmelt(&none)), (E{5, 4, 1}));
    json chosen = json::array({Piece{4, 3001, 3, 0, 1}});
    EXPECT_EQ(eidsOf(ZUVOSmelt(&chosen)), (E{4, 5, 1}));

    EXPECT_EQ(eidsOf(ZUVOArtifact("3")), (E{7}));
    // Inheritance: worn pieces too, never an artifact, quality order.
    EXPECT_EQ(eidsOf(ZUVOArtifactSmriti(3)), (E{1, 2, 4, 6, 5}));
    EXPECT_EQ(ZUVOStrengAttr(2.5), 100);
}

} // namespace
