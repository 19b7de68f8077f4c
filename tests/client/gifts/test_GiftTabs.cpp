// The gift tabs: the level gifts' window and claim, the day gifts' window
// and row states, the recharge-total gifts against the total.
#include "GiftFixture.h"

#include "Layer/GiftLayer/GiftDayPage.h"
#include "Layer/GiftLayer/GiftLevelPage.h"
#include "Layer/GiftLayer/GiftPayPage.h"
#include "Layer/Shared/GiftRewards.h"
#include "Layer/GiftLayer/GiftRules.h"
#include "Singleton/ZUVOItems.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/Text.h"

namespace {

using nlohmann::json;

// Checks the rules behind the gift tabs as plain functions, then the level, day and recharge pages
// inside the hub. Each page test opens its tab on the sample record, looks at the rows, scripts a
// claim reply that carries a fresh row or payload, and taps a button. The reply then has to reach
// the balances, the stored record and the page's own rows. The expected rows follow from the
// sample's numbers, so changing the sample in the fixture changes them too.
TEST(LevelGiftWindow, OpensAtTheLastClaimedOrTheGap)
{
    const std::vector<int64_t> levels = {10, 20, 30, 40, 50, 60};
    struct Case {
        const char* name;
        std::vector<int64_t> levels;
        json lvstep;
        int start;
    };
    // The start counts from 1, and three levels are shown. Claimed 10, 20, 30 opens at 3, the last
    // claimed; 10, 30, 40 opens at 2, the missed 20. With five of six claimed, 5 is pulled back to
    // 4 so that three rows remain, and lists shorter than three stay at 1.
    const Case cases[] = {
        {"none claimed", levels, "0", 1},
        {"a single level", levels, "10", 1},
        {"claimed in order, unsorted", levels, "20,10,30", 3},
        {"a gap", levels, "10,30,40", 2},
        {"near the end: the last three", levels, "10,20,30,40,50", 4},
        {"all claimed", levels, "10,20,30,40,50,60", 4},
        {"two gifts", {10, 20}, "10,20", 1},
        {"one gift", {10}, "0", 1},
        {"no gifts", {}, "0", 1},
        {"numbers instead of text", levels, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gifts::levelWindowStart(c.levels, c.lvstep), c.start);
    }
}

TEST(DayGiftWindow, EightDaysFromStepAndTheirStates)
{
    struct Window {
        int n, step, first, last;
    };
    // The window is eight days long and slides back at the end: step 25 of 30 would run to 32, so
    // it becomes 23 to 30. A step past the last day gives the same window, and with only five days
    // all of them are shown.
    for (const Window& w : std::vector<Window>{{30, 2, 2, 9}, {30, 25, 23, 30}, {30, 31, 23, 30}, {5, 2, 1, 5}}) {
        SCOPED_TRACE(std::to_string(w.n) + "/" + std::to_string(w.step));
        const auto window = gifts::dayWindow(w.n, w.step);
        EXPECT_EQ(window.first, w.first);
        EXPECT_EQ(window.last, w.last);
    }
    using gifts::DayState;
    struct State {
        const char* name;
        int64_t day, step, startgift;
        DayState state;
    };
    // The step's day is live only when startgift has reached it. Days before the step are claimed
    // in either case, and days after it wait even when startgift is already past them.
    const State states[] = {
        {"startgift at step: step is live", 3, 3, 3, DayState::Live},
        {"startgift at step: later waits", 4, 3, 3, DayState::Waiting},
        {"startgift below step: reached is claimed", 2, 3, 2, DayState::Claimed},
        {"startgift below step: step waits", 3, 3, 2, DayState::Waiting},
        {"startgift above step: step is live", 3, 3, 5, DayState::Live},
        {"startgift above step: missed days wait", 4, 3, 5, DayState::Waiting},
        {"startgift above step: earlier claimed", 2, 3, 5, DayState::Claimed},
    };
    for (const auto& s : states) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(gifts::dayState(s.day, s.step, s.startgift), s.state);
    }
}

class GiftTabsTest : public GiftTest {
protected:
    // Gives null when another tab is shown or the page has another type, so callers assert on it
    // before use. The pointer is raw and does not keep the page alive.
    template <class P>
    P* pageOf(int tab)
    {
        auto c = gifts();
        return c && c->shownType() == tab ? dynamic_cast<P*>(c->shownPage()) : nullptr;
    }
    static engine::Ptr<ui::Button> button(const engine::Ptr<ui::Widget>& row, const char* name)
    {
        return ui::findByName<ui::Button>(row, name);
    }
};

TEST_F(GiftTabsTest, LevelGiftsClaimCreditsAllThreeRewards)
{
    User& user = User::getInstance();
    user.ulv = 30;
    openHub(101);
    auto* page = pageOf<GiftLevelPage>(101);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->rows().size(), 3u);
    // Only level 10 is claimed, so the window opens at 1 with the rows for 10, 20 and 30.
    EXPECT_EQ(page->windowStart(), 1);
    auto row2 = page->rows()[1];
    EXPECT_FALSE(shown(button(page->rows()[0], "Button_lq"))) << "level 10 is claimed";
    EXPECT_TRUE(shown(ui::findByName(page->rows()[0], "Image_48")));
    EXPECT_TRUE(button(row2, "Button_lq")->isTouchEnabled());
    // The button's tag holds the gift's level, the same 20 that the claim sends below.
    EXPECT_EQ(button(row2, "Button_lq")->getTag(), 20);
    // The third slot depends on the item id: level 20 gives item 605, while level 10 has 0 there.
    EXPECT_TRUE(shown(ui::findByName(row2, "IconBg_3")));
    EXPECT_FALSE(shown(ui::findByName(page->rows()[0], "IconBg_3")));

    // setdataface redraws from the current role level without a request, and row2 is still the
    // widget in use afterwards. The level goes back to 30 so that the claim below can be tapped.
    user.ulv = 15;
    gifts()->setdataface();
    EXPECT_FALSE(button(row2, "Button_lq")->isTouchEnabled()) << "above the role's level";
    user.ulv = 30;
    gifts()->setdataface();

    // Unlike getGiftNew, this claim returns only its own row, which replaces row 3 of the record.
    // Its stat "0" takes the level gifts out of the count.
    json fresh = record[1][1][1];
    fresh["lvstep"] = "10,20";
    fresh["stat"] = "0";
    server.setRule("getLevelGiftReward",
                   Scripted::withJson({1, {1, {{"ug", 200}, {"ucoin", "20000"}, {"itemid", 605}, {"count", 2}}, fresh}}));
    const int64_t diamonds = user.ug, coins = user.ucoin;
    const double wine = ZUVOItemCount(605);
    harness.tap(button(row2, "Button_lq"));
    ASSERT_TRUE(answered("getLevelGiftReward", 0));
    EXPECT_EQ(calls("getLevelGiftReward")[0].field("param"), "[20]");
    EXPECT_EQ(user.ug, diamonds + 200);
    EXPECT_EQ(user.ucoin, coins + 20000);
    EXPECT_EQ(ZUVOItemCount(605), wine + 2) << "the third reward reaches the bag";
    EXPECT_EQ((*ZUVOGiftRowOf(3))["lvstep"], "10,20");
    EXPECT_EQ(user.gift, 1) << "recounted: only the day gifts";
    // Level 20 is now the last one claimed, and it stands second in the list.
    EXPECT_EQ(page->windowStart(), 2) << "the window moves on";
    EXPECT_TRUE(prompted(giftItemName(605)));
    EXPECT_EQ(trapped, 0);
}

TEST_F(GiftTabsTest, LevelGiftDamagedRepliesChangeNothing)
{
    User& user = User::getInstance();
    openHub(101);
    auto* page = pageOf<GiftLevelPage>(101);
    ASSERT_TRUE(page);
    // The undamaged form would pay 200 diamonds, so an unchanged balance proves that the reply was
    // turned down.
    const json good = {1, {1, {{"ug", 200}, {"ucoin", 0}, {"itemid", 0}, {"count", 0}}, record[1][1][1]}};
    auto cases = damaged(good, 3);
    json wrongReward = good;
    wrongReward[1][1]["ug"] = "many";
    cases.push_back({"reward no number", wrongReward});
    // Item 6 needs a record as its count, so the number 1 is wrong. The valid 200 diamonds beside
    // it must not be paid either.
    json pieceWrong = good;
    pieceWrong[1][1]["itemid"] = 6;
    pieceWrong[1][1]["count"] = 1;
    cases.push_back({"piece no record", pieceWrong});
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        server.setRule("getLevelGiftReward", Scripted::withJson(reply));
        const int64_t diamonds = user.ug;
        const int before = trapped;
        const size_t sent = calls("getLevelGiftReward").size();
        harness.tap(button(page->rows()[1], "Button_lq"));
        ASSERT_TRUE(answered("getLevelGiftReward", sent));
        EXPECT_EQ(user.ug, diamonds);
        EXPECT_EQ(user.giftData, record);
        // The button has to stay, so the player can try the claim again.
        EXPECT_TRUE(shown(button(page->rows()[1], "Button_lq")));
        EXPECT_TRUE(!prompt().empty() || trapped > before);
        clearPrompt();
    }
}

TEST_F(GiftTabsTest, DayGiftsOfferOnlyTheStepDay)
{
    openHub(102);
    auto* page = pageOf<GiftDayPage>(102);
    ASSERT_TRUE(page);
    std::vector<engine::Ptr<ui::Widget>> shownRows;
    // The page may keep rows that are hidden, so only the visible ones are compared with the
    // window.
    for (const auto& r : page->rows())
        if (shown(r))
            shownRows.push_back(r);
    ASSERT_EQ(shownRows.size(), 8u) << "days 2 to 9";
    EXPECT_EQ(ui::findByName<ui::Text>(shownRows[0], "LabelDay")->getString(), "第2天");
    auto live = button(shownRows[0], "ButtonTake");
    EXPECT_TRUE(live->isEnabled());
    // The sample has step 2 and startgift 3. Day 3 has been reached, but only the step's day can
    // be taken.
    EXPECT_FALSE(button(shownRows[1], "ButtonTake")->isEnabled()) << "day 3 waits for day 2";
    EXPECT_FALSE(shown(ui::findByTag(shownRows[0], 3))) << "item \"0\" hides its slot";

    json fresh = record[1];
    // fresh is already the inner payload, so its rows are at [1] and the day gifts at index 2.
    // With step 3 and startgift still 3, day 3 becomes live.
    fresh[1][2]["gift"]["step"] = "3";
    server.setRule("getGiftNew", Scripted::withJson({1, {1, json::array({{{"itemid", 2}, {"count", 50}}}), fresh}}));
    harness.tap(live);
    ASSERT_TRUE(answered("getGiftNew", 0));
    EXPECT_EQ(calls("getGiftNew")[0].field("param"), R"(["400","1.0.3"])");
    // The window now runs from day 3 to day 10, so the first row shows another day than before the
    // claim.
    EXPECT_EQ(ui::findByName<ui::Text>(page->rows()[0], "LabelDay")->getString(), "第3天");
    EXPECT_TRUE(button(page->rows()[0], "ButtonTake")->isEnabled());
}

TEST_F(GiftTabsTest, RechargeGiftsAgainstTheTotal)
{
    User& user = User::getInstance();
    openHub(103);
    auto* page = pageOf<GiftPayPage>(103);
    ASSERT_TRUE(page);
    // The total comes with the recharge row as the text "600" and is stored in User as a number
    // when the tab is opened.
    EXPECT_EQ(user.vippay, 600);
    ASSERT_EQ(page->rows().size(), 2u);
    EXPECT_EQ(ui::findByName<ui::Text>(page->rows()[0], "number")->getString(), "(600/500)");
    auto reached = button(page->rows()[0], "Button_lq");
    EXPECT_TRUE(reached->isEnabled());
    EXPECT_FALSE(button(page->rows()[1], "Button_lq")->isEnabled()) << "1000 is above the total";
    // Each sample tier has only the reward "0", so the second slot stays hidden.
    EXPECT_FALSE(shown(ui::findByName(page->rows()[0], "IconBg_2")));

    json fresh = record[1][1][4];
    // The claimed tier is recorded by its amount, which hides that row's button after the redraw.
    fresh["paygiftget"] = "500";
    server.setRule("getPayGiftReward", Scripted::withJson({1, {1, json::array({{{"itemid", 2}, {"count", 100}}}), fresh}}));
    const int64_t diamonds = user.ug;
    harness.tap(reached);
    ASSERT_TRUE(answered("getPayGiftReward", 0));
    // The claim names the tier by its amount, 500, not by its place in the list.
    EXPECT_EQ(calls("getPayGiftReward")[0].field("param"), "[500]");
    EXPECT_EQ(user.ug, diamonds + 100);
    EXPECT_FALSE(shown(reached));
    EXPECT_EQ((*ZUVOGiftRowOf(20))["paygiftget"], "500");
}

} // namespace
