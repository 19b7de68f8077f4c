// The campaign's numbers as tables of cases: stage places, node pictures,
// attempt labels, the map's scroll, chest states, sweep gates and counts,
// prices, the food-shortage order, the elite walk and focus, and the
// chapter the boss-reward popup opens on.
#include <gtest/gtest.h>

#include "Configures/DesignTables.h"
#include "Layer/Shared/CampaignRules.h"

namespace {

using namespace CampaignRules;

// Both ids count from 1, eight stages to a chapter, so the places follow from stage - 1: for stage
// 20, 19 / 8 = 2 gives chapter 3 and 19 % 8 = 3 gives slot 4. Stage 0 reads like stage 1.
TEST(CampaignRulesTest, StagesLieInChaptersOfEight)
{
    struct Case {
        int64_t stage, chapter;
        int slot;
    } cases[] = {{0, 1, 1}, {1, 1, 1}, {8, 1, 8}, {9, 2, 1}, {16, 2, 8}, {17, 3, 1}, {20, 3, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(chapterOf(c.stage), c.chapter) << c.stage;
        EXPECT_EQ(slotOf(c.stage), c.slot) << c.stage;
    }
    // The way back from chapter to stage: 8 * (3 - 1) + 1 = 17, which agrees with the row that
    // puts stage 17 in slot 1 of chapter 3.
    EXPECT_EQ(firstStageOf(3), 17);
}

TEST(CampaignRulesTest, NodePicturesByProgress)
{
    // The first number in the picture's name is 2 for a chapter's last stage and 1 otherwise. The
    // second compares the stage with umid: 3 below it, 1 equal to it, 2 above it.
    struct Case {
        int64_t umid, stage;
        bool last;
        const char* picture;
    } cases[] = {
        // umid 8: chapter 1 alone, its last stage the furthest.
        {8, 1, false, "icon_fight_1_3.png"},
        {8, 7, false, "icon_fight_1_3.png"},
        {8, 8, true, "icon_fight_2_1.png"},
        // umid 9: chapter 2 opens on stage 9; 10 to 16 locked.
        {9, 9, false, "icon_fight_1_1.png"},
        {9, 10, false, "icon_fight_1_2.png"},
        {9, 16, true, "icon_fight_2_2.png"},
        // umid 20: chapter 1 all cleared.
        {20, 8, true, "icon_fight_2_3.png"},
        {20, 19, false, "icon_fight_1_3.png"},
        {20, 20, false, "icon_fight_1_1.png"},
        {20, 24, true, "icon_fight_2_2.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nodePicture(c.stage, c.umid, c.last), c.picture) << "umid " << c.umid << " stage " << c.stage;
}

TEST(CampaignRulesTest, AttemptLabelsOnStarredStagesAndTheFirstStarless)
{
    using Stars = std::array<int, 8>;
    // The first starless stage gets a label even when a later one has stars: 3, 0, 2 labels stages
    // 1 to 3 and nothing after. A missing record reads like eight zeros, so stage 1 keeps its
    // label.
    struct Case {
        std::optional<Stars> stars;
        std::array<bool, 8> labels;
    } cases[] = {
        {std::nullopt, {true, false, false, false, false, false, false, false}},
        {Stars{3, 3, 3, 1, 0, 0, 0, 0}, {true, true, true, true, true, false, false, false}},
        {Stars{0, 0, 0, 0, 0, 0, 0, 0}, {true, false, false, false, false, false, false, false}},
        {Stars{3, 0, 2, 0, 0, 0, 0, 0}, {true, true, true, false, false, false, false, false}},
        {Stars{3, 3, 3, 3, 3, 3, 3, 3}, {true, true, true, true, true, true, true, true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(attemptLabels(c.stars), c.labels);
}

TEST(CampaignRulesTest, ScrollCentresTheFocusNodeWithinTheBackground)
{
    // h is the background's height, v the window's, y the node's height above the bottom. Percent
    // 0 is the top and 100 the bottom, so a higher node gives a smaller percent. For y = 750 the
    // node lies 750 - 568 = 182 above the window's middle, half of the 364 that can scroll. With h
    // equal to v that range is 0 and must not be divided by.
    struct Case {
        double h, v;
        std::optional<double> y;
        int percent;
    } cases[] = {
        {1500, 1136, std::nullopt, 0},  // no focus node
        {1500, 1136, 568, 100},         // a node at the window's middle: the bottom
        {1500, 1136, 750, 50},          // floor((364 - 182) / 364 * 100)
        {1500, 1136, 1300, 0},          // high up: clamped to the top
        {1500, 1136, 100, 100},         // low down: clamped to the bottom
        {1136, 1136, 400, 0},           // nothing to scroll
    };
    for (const auto& c : cases)
        EXPECT_EQ(focusScrollPercent(c.h, c.v, c.y), c.percent) << c.y.value_or(-1);
}

TEST(CampaignRulesTest, ChestsOpenAtTenEighteenAndTwentyFourStars)
{
    // State 0 is not reached, 1 claimable, 2 claimed. The pairs 9 and 10, 23 and 24 pin the
    // thresholds as inclusive, and a chest number outside 1 to 3 stays 0 even with all 24 stars.
    struct Case {
        std::optional<double> total, claimed;
        int n, state;
    } cases[] = {
        {std::nullopt, 0, 1, 0},  // no summary
        {9, 0, 1, 0},  {10, 0, 1, 1}, {10, 1, 1, 2},
        {18, 1, 1, 2}, {18, 0, 2, 1}, {18, 0, 3, 0},  // reward1 claimed, reward2 0: chest 2 claimable, 3 not reached
        {24, 1, 3, 2}, {24, 0, 3, 1}, {23, 0, 3, 0},
        {24, 0, 4, 0}, {24, 0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chestState(c.total, c.claimed, c.n), c.state) << c.total.value_or(-1) << " chest " << c.n;
}

// Star counts and elite progress come from the server: numbers out of range
// read as none instead of being cut into a 64-bit or 32-bit number.
TEST(CampaignRulesTest, ServerNumbersOutOfRangeReadAsNone)
{
    // Four stars read as 0, not as the maximum 3. The range has to be checked while the value is
    // still a double, because converting 1e300 to an integer type is undefined in C++.
    const struct {
        double stars;
        int read;
    } stars[] = {{0, 0}, {2, 2}, {3, 3}, {4, 0}, {-1, 0}, {1e300, 0}, {-1e300, 0}};
    for (const auto& c : stars)
        EXPECT_EQ(starCount(c.stars), c.read) << c.stars;
    // The entry's level matches here, but its copy number is out of range, so no last copy is
    // returned.
    EXPECT_EQ(eliteLastCleared("16|1e300", 16), std::nullopt);
    // A bad level spoils its own entry only: reading goes on to 16|5.
    EXPECT_EQ(eliteLastCleared("1e300|3,16|5", 16), 5);
}

TEST(CampaignRulesTest, SweepGatesAndCounts)
{
    // A sweep needs three stars and either VIP 1 or level 30. The one-key sweep needs three stars
    // and VIP 5, and level does not replace it: VIP 4 at level 160 is still refused.
    struct Gate {
        int stars, vip, level;
        bool sweep, oneKey;
    } gates[] = {
        {3, 0, 29, false, false}, {3, 0, 30, true, false}, {3, 1, 1, true, false},
        {3, 4, 160, true, false}, {3, 5, 1, true, true},   {2, 5, 160, false, false},
        {0, 15, 160, false, false},
    };
    for (const auto& g : gates) {
        // The values are printed without separators: stars 3, VIP 0, level 29 shows as 3029.
        EXPECT_EQ(sweepUsable(g.stars, g.vip, g.level), g.sweep) << g.stars << g.vip << g.level;
        EXPECT_EQ(oneKeySweepUsable(g.stars, g.vip), g.oneKey) << g.stars << g.vip;
    }
    // The count is the smaller of the attempts and the whole fights the food pays for: 150 / 50 =
    // 3 beats 7 attempts. A need of 0 must skip the division.
    struct Count {
        int64_t attempts, food, need, sweeps;
    } counts[] = {
        {7, 150, 50, 3},  // 7 attempts, food for 3
        {2, 450, 50, 2},  // 2 attempts, food for 9
        {5, 0, 0, 5},     // a stage whose fights cost no food: one sweep per attempt
        {5, 49, 50, 0},
        {0, 500, 50, 0},
    };
    for (const auto& c : counts)
        EXPECT_EQ(oneKeySweepCount(c.attempts, c.food, c.need), c.sweeps) << c.attempts << "/" << c.food;
}

TEST(CampaignRulesTest, PricesAndTheFoodShortageOrder)
{
    // The argument starts at 0 and each step adds 20.
    EXPECT_EQ(attemptPrice(0), 20);
    EXPECT_EQ(attemptPrice(1), 40);
    EXPECT_EQ(attemptPrice(2), 60);
    // Equal amounts are enough, as for the battle loop and the elite copies.
    EXPECT_TRUE(canAfford(50, 50));
    EXPECT_FALSE(canAfford(49, 50));

    // Robbery comes first but needs both an action left and robbing allowed; next the granary if
    // it holds anything; purchase is the last resort.
    struct Offer {
        int64_t actions;
        bool robbing;
        int64_t granary;
        FoodOffer offer;
    } offers[] = {
        {1, true, 100, FoodOffer::Robbery}, {0, true, 100, FoodOffer::Granary}, {3, false, 100, FoodOffer::Granary},
        {0, false, 0, FoodOffer::Purchase}, {2, false, 0, FoodOffer::Purchase},
    };
    for (const auto& o : offers)
        EXPECT_EQ(foodShortageOffer(o.actions, o.robbing, o.granary), o.offer) << o.actions << o.robbing << o.granary;

    // Rows sit on both edges of the middle steps: 1 to 2 cost 100, 3 to 5 cost 200, 6 to 9 cost
    // 400, and from 10 on the price stays 800.
    struct Switch {
        int64_t bought;
        int price;
    } switches[] = {{0, 50}, {1, 100}, {2, 100}, {3, 200}, {5, 200}, {6, 400}, {9, 400}, {10, 800}, {30, 800}};
    for (const auto& s : switches)
        EXPECT_EQ(stageSwitchPrice(s.bought), s.price) << s.bought;
}

TEST(CampaignRulesTest, ElitePricesByTheOrdinalOfThePurchase)
{
    // vipbuytimes 0, 3, 9, 10, 12 and more: the next purchase is the +1st.
    struct Case {
        // elitePrice takes the ordinal from 1, not the count already bought, hence the + 1 in the
        // call. With 9 bought the tenth costs 300, with 10 bought the eleventh costs 400.
        int64_t bought;
        int price;
    } cases[] = {{0, 50}, {1, 100}, {3, 200}, {6, 300}, {9, 300}, {10, 400}, {11, 400}, {12, 400}, {40, 400}};
    for (const auto& c : cases)
        EXPECT_EQ(elitePrice(c.bought + 1), c.price) << c.bought;
}

TEST(CampaignRulesTest, EliteWalkOpensAndClearsByTheLastClearedCopy)
{
    using Slots = std::array<bool, 9>;
    // curcopyid holds comma-separated level|copy entries, the copy being the last one cleared.
    // Copies run on across pages, nine to each, so copy 12 on page 2 is slot 3: three cleared, the
    // fourth open. Without an entry for the level, umid must reach fubenLv. The scroll goes to the
    // next slot, capped at 6, but back to 1 once eight or nine are cleared.
    struct Case {
        const char* name;
        std::string curcopyid;
        int page;
        int64_t fubenLv, umid;
        bool locked;
        Slots open, cleared;
        int scroll;
    } cases[] = {
        {"empty, far enough", "", 1, 16, 16, false, {1, 0, 0, 0, 0, 0, 0, 0, 0}, {}, 1},
        {"empty, too early", "", 1, 16, 15, true, {}, {}, 1},
        {"16|3", "16|3", 1, 16, 20, false, {1, 1, 1, 1, 0, 0, 0, 0, 0}, {1, 1, 1, 0, 0, 0, 0, 0, 0}, 4},
        {"16|8 opens all", "16|8", 1, 16, 20, false, {1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 0}, 1},
        {"16|9 all cleared", "16|9", 1, 16, 20, false, {1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 1},
        {"16|6 scrolls to 6 at most", "16|6", 1, 16, 20, false, {1, 1, 1, 1, 1, 1, 1, 0, 0}, {1, 1, 1, 1, 1, 1, 0, 0, 0}, 6},
        {"the later of two entries", "16|8,24|12,16|2", 1, 16, 40, false, {1, 1, 1, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0, 0, 0, 0}, 3},
        {"page 2 by copy ids", "16|9,24|12", 2, 24, 40, false, {1, 1, 1, 1, 0, 0, 0, 0, 0}, {1, 1, 1, 0, 0, 0, 0, 0, 0}, 4},
        {"an entry needs no chapter", "24|9", 2, 24, 1, false, {1, 0, 0, 0, 0, 0, 0, 0, 0}, {}, 1},
        {"unreadable entries", "x|y,16", 1, 16, 15, true, {}, {}, 1},
    };
    for (const auto& c : cases) {
        // Parsing and walking are checked together, so the rows with two entries or unreadable
        // text really test eliteLastCleared.
        auto walk = eliteWalk(c.page, c.fubenLv, c.umid, eliteLastCleared(c.curcopyid, c.fubenLv));
        EXPECT_EQ(walk.locked, c.locked) << c.name;
        EXPECT_EQ(walk.open, c.open) << c.name;
        EXPECT_EQ(walk.cleared, c.cleared) << c.name;
        EXPECT_EQ(walk.scrollSlot, c.scroll) << c.name;
    }
}

TEST(CampaignRulesTest, EliteFocusPagesTabsAndSlots)
{
    // Page and slot follow from copy - 1 in nines: for 134, 133 / 9 = 14 gives page 15 and 133 % 9
    // = 7 gives slot 8. The scroll is the slot capped at 6, with no return to 1 as in eliteWalk.
    // With 2 pages, pages - 3 is negative and the left tab stays at 1.
    struct Case {
        int64_t copy;
        int pages;
        std::optional<int> page;
        int leftTab, slot, scroll;
    } cases[] = {
        {18, 15, 2, 2, 9, 6},
        {19, 15, 3, 3, 1, 1},
        {1, 15, 1, 1, 1, 1},
        {134, 15, 15, 12, 8, 6},  // the last tabs stay in view: at most pages - 3
        {136, 15, std::nullopt, 1, 1, 1},  // beyond the last page: no page, the slot still
        {13, 2, 2, 1, 4, 4},
    };
    for (const auto& c : cases) {
        auto f = eliteFocus(c.copy, c.pages);
        EXPECT_EQ(f.page, c.page) << c.copy;
        // Without a page the left tab is not compared; the 1 in the row for copy 136 is only a
        // filler.
        if (c.page) {
            EXPECT_EQ(f.leftTab, c.leftTab) << c.copy;
        }
        EXPECT_EQ(f.slot, c.slot) << c.copy;
        EXPECT_EQ(f.scrollSlot, c.scroll) << c.copy;
    }
    // Fifteen pages of nine, which is why copy 136 above has no page.
    EXPECT_EQ(eliteCopyCount(), 135);
}

// Tells chooseRewardChapter which chapters exist, so the cases do not depend on the design tables.
bool fiveChapters(int64_t chapter) { return chapter >= 1 && chapter <= 5; }

TEST(CampaignRulesTest, RewardChapterAndFocus)
{
    // Both ends are included and the extras follow: ids(1, 7, {9}) leaves out boss 8 alone.
    auto ids = [](int64_t from, int64_t to, std::vector<int64_t> more = {}) {
        std::vector<int64_t> v;
        for (int64_t i = from; i <= to; ++i)
            v.push_back(i);
        v.insert(v.end(), more.begin(), more.end());
        return v;
    };
    // The focus is the lowest beaten boss not yet claimed, so boss 8 wins although 9 is claimed.
    // The chapter is cut to the last existing one while the focus is not: boss 49 would lie in
    // chapter 7, and the popup opens on 5 with focus 49.
    struct Case {
        const char* name;
        std::string last;
        std::vector<int64_t> claimed;
        int64_t umid, chapter;
        std::optional<int64_t> focus;
    } cases[] = {
        {"no last boss", "", ids(1, 5), 11, 1, std::nullopt},
        {"chapter 1 done, 9 and 10 open", "10", ids(1, 8), 11, 2, 9},
        {"boss 8 left", "10", ids(1, 7, {9}), 11, 1, 8},
        {"all claimed: the boss to challenge", "8", ids(1, 8), 9, 2, 9},
        {"beyond the last chapter", "40", ids(1, 40), 41, 5, 41},
        {"chapters beyond the last", "60", ids(1, 48), 61, 5, 49},
        {"an unreadable last boss", "x", ids(1, 3), 11, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        auto choice = chooseRewardChapter(c.last, c.claimed, c.umid, &fiveChapters);
        EXPECT_EQ(choice.chapter, c.chapter) << c.name;
        EXPECT_EQ(choice.focus, c.focus) << c.name;
    }
    // Eight rows share the inner height: 1400 / 8 = 175 each, with 1400 - 680 = 720 to scroll.
    // Boss 11 is third in its chapter, so 2 * 175 / 720 gives 48 rounded down; boss 16 would need
    // 1225 and is clamped to 100. A list shorter than its view stays at 0.
    struct Row {
        int64_t boss;
        double inner, view;
        int percent;
    } rows[] = {{0, 1400, 680, 0}, {1, 1400, 680, 0}, {9, 1400, 680, 0}, {11, 1400, 680, 48},
                {16, 1400, 680, 100}, {13, 1400, 680, 97}, {5, 600, 680, 0}};
    for (const auto& r : rows)
        EXPECT_EQ(rewardRowPercent(r.boss, r.inner, r.view), r.percent) << r.boss;
}

} // namespace
