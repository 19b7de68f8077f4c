// The fund: the welfare tiers against the buyers, the purchase's gates,
// the growth fund's rows by role level, and claims that book only what
// the server paid.
#include "GiftFixture.h"

#include "Layer/GiftLayer/Acitivity_leichong.h"
#include "Layer/GiftLayer/Activity_JiJin.h"
#include "Layer/GiftLayer/FundParts.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVORewards.h"
#include "engine/base/Director.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ScrollView.h"

namespace {

using nlohmann::json;

// Checks the fund rules as plain functions first, then through the hub's pages. A page test
// scripts the info reply before openHub, waits with settle, takes the page from the hub and taps
// its buttons, so a rule set before a tap decides what that tap gets back. Replies end up in the
// page's states, in the balances and bag, and in the tab's ActivityHongdian mark. User is one
// shared object, so claims are compared with amounts read just before the tap.
TEST(FundRules, WelfareTiersAndTheCount)
{
    // The buyers each tier needs. With 30 buyers the tiers at 10 and 30 are reached and the one at
    // 50 is not, which gives 1, 1, 0. In the welfare states 1 is claimable, 0 not reached and 2
    // claimed.
    const std::vector<int64_t> pnums = {10, 30, 50};
    struct Case {
        const char* name;
        json arg10;
        int64_t buyers;
        std::vector<int> states;
    };
    // Buyers only lift tiers that are not claimed: with 12345 buyers and the text "2", the first
    // tier stays 2 and the two tiers the text does not name become 1. Null instead of text counts
    // as nothing claimed.
    const Case cases[] = {
        {"no buyers: the server's states stand", "0,1,2", 0, {0, 1, 2}},
        {"buyers equal to a pnum", "0,0,0", 30, {1, 1, 0}},
        {"many buyers, claimed stays claimed", "2", 12345, {2, 1, 1}},
        {"no states at all", nullptr, 10, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(funds::welfareStates(c.arg10, c.buyers, pnums), c.states);
    }
    // The shown count stops at 9999, while the tiers above are worked out from the full 12345.
    EXPECT_EQ(funds::shownBuyers(12345), 9999);
    EXPECT_EQ(funds::shownBuyers(0), 0);

    using funds::Gate;
    // VIP is looked at before diamonds: VIP 1 is turned away even with 5000. At VIP 2 the limit is
    // inclusive, so 999 is too few and 1000 buys.
    EXPECT_EQ(funds::purchaseGate(1, 5000), Gate::NeedVip);
    EXPECT_EQ(funds::purchaseGate(2, 999), Gate::NeedDiamonds);
    EXPECT_EQ(funds::purchaseGate(2, 1000), Gate::Buy);

    // The result is the index of the first row that is not 2, cut off at the second argument.
    // Eleven claimed rows give 8, and {2, 2, 0} gives 2.
    EXPECT_EQ(funds::firstOpen({2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 8), 8) << "every tier claimed: at most 8";
    EXPECT_EQ(funds::firstOpen({2, 2, 0}, 8), 2);
    // Three rows of 110 fill 330 of a 480 high view, so there is nothing to scroll. Eleven rows of
    // 100 in a view of 500 leave 600 to scroll, and row 2 lies 200 down, about 33 percent.
    EXPECT_EQ(funds::jumpPercent(3, 110, 3, 480), 0) << "rows shorter than the list: no division by a negative room";
    EXPECT_FLOAT_EQ(funds::jumpPercent(2, 100, 11, 500), 2 * 100 / 600.f * 100);
}

// The growth fund numbers its states differently from the welfare tiers: here 0 is claimable, 1 is
// locked and 2 is claimed. Mixing the two up would turn claimable rows into locked ones.
TEST(FundRules, GrowthRowsByRoleLevel)
{
    const json zeros = {{"arg1", "0"}, {"arg2", "0"}, {"arg3", "0"}, {"arg4", "0"}, {"arg5", "0"}, {"arg6", "0"}};
    // An empty record means the fund was not bought, so level 60 does not open a single row.
    EXPECT_EQ(funds::growthStates(json::object(), 60), std::vector<int>(6, 1)) << "not bought";
    // The server's "0" only says a row is unclaimed; the role level decides whether it is open.
    // Level 26 opens the first three.
    EXPECT_EQ(funds::growthStates(zeros, 26), (std::vector<int>{0, 0, 0, 1, 1, 1}));
    json claimed = zeros;
    for (int i = 1; i <= 5; ++i)
        claimed["arg" + std::to_string(i)] = "2";
    const auto states = funds::growthStates(claimed, 40);
    EXPECT_EQ(states, (std::vector<int>{2, 2, 2, 2, 2, 0}));
    // The first open row is at index 5, and the limit of 4 cuts it back.
    EXPECT_EQ(funds::firstOpen(states, 4), 4) << "moved up by 4 rows, not 5";
}

class FundTest : public GiftTest {
protected:
    // Builds a bought fund's record: arg1 to arg6 as text, "2" for the first claimedRows rows and
    // "0" for the rest. growthRecord(0) is bought with nothing claimed, unlike an empty object,
    // which is not bought.
    static json growthRecord(int64_t claimedRows)
    {
        json r = {{"actid", "33"}};
        for (int i = 1; i <= 6; ++i)
            r["arg" + std::to_string(i)] = i <= claimedRows ? "2" : "0";
        return r;
    }
};

TEST_F(FundTest, GrowthFundAtLevel26ClaimsOnlyWhatThServerPays)
{
    User& user = User::getInstance();
    // The level has to be set before the hub opens, because the page's states depend on it.
    user.ulv = 26;
    server.setRule("getOpenFundInfo", Scripted::withJson({1, {1, growthRecord(0)}}));
    openHub(33, json::array({def(33)}));
    ASSERT_TRUE(settle());
    auto page = std::dynamic_pointer_cast<Activity_JiJin>(hub()->page());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->states(), (std::vector<int>{0, 0, 0, 1, 1, 1}));
    EXPECT_TRUE(user.ActivityHongdian["33"]);
    auto first = ui::findByName<ui::Button>(page->rows()[0], "Button_claim");

    // The outer 1 is a successful call and the inner 0 is the game's refusal with its message, so
    // this goes through the claim's own refusal path.
    server.setRule("getOpenFundReward", Scripted::withJson({1, {0, "已领取"}}));
    const int64_t diamonds = user.ug;
    harness.tap(first);
    ASSERT_TRUE(answered("getOpenFundReward", 0));
    EXPECT_EQ(page->states()[0], 0) << "a refusal leaves the row claimable";
    EXPECT_EQ(user.ug, diamonds);
    clearPrompt();

    server.setRule("getOpenFundReward", Scripted::withJson({1, {1, 500}}));
    harness.tap(first);
    // The second argument is the number of calls made before the one waited for. The refused claim
    // was call 0, so this one is call 1.
    ASSERT_TRUE(answered("getOpenFundReward", 1));
    // The claim sends the row's level, 10, and not its index.
    EXPECT_EQ(calls("getOpenFundReward")[1].field("param"), "[10]");
    EXPECT_EQ(user.ug, diamonds + 500);
    EXPECT_EQ(page->states()[0], 2);
    EXPECT_EQ(trapped, 0);
}

TEST_F(FundTest, PurchaseGatesAndTheReload)
{
    User& user = User::getInstance();
    user.ulv = 12;
    server.setRule("getOpenFundInfo", Scripted::withJson({1, {1, json::object()}}));
    openHub(33, json::array({def(33)}));
    ASSERT_TRUE(settle());
    auto page = std::dynamic_pointer_cast<Activity_JiJin>(hub()->page());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->states(), std::vector<int>(6, 1));
    EXPECT_FALSE(user.ActivityHongdian["33"]);
    server.setRule("buyOpenFund", Scripted::withJson({1, {1}}));

    user.vip = 1;
    user.ug = 5000;
    harness.tap(page->buyButton());
    EXPECT_TRUE(prompted(lang("ID11020")));
    clearPrompt();
    user.vip = 2;
    user.ug = 999;
    // The diamonds gate adds a child to the main layer instead of a prompt, so the children are
    // counted before the tap and the notice is removed by hand afterwards.
    const size_t dialogs = main->childrenCount();
    harness.tap(page->buyButton());
    harness.frames(2);
    EXPECT_TRUE(calls("buyOpenFund").empty()) << "neither gate sends";
    ASSERT_EQ(main->childrenCount(), dialogs + 1) << "the not-enough-diamonds notice";
    main->children().back()->removeFromParent();

    user.ug = 1000;
    // Swapped before the tap because the purchase makes the page load its info again. With the old
    // empty record the rows would still read as not bought.
    server.setRule("getOpenFundInfo", Scripted::withJson({1, {1, growthRecord(0)}}));
    harness.tap(page->buyButton());
    ASSERT_TRUE(answered("buyOpenFund", 0));
    ASSERT_TRUE(settle());
    // The purchase reply names no price; the 1000 diamonds are taken off on the client's side.
    EXPECT_EQ(user.ug, 0);
    // Level 12 opens only the first row.
    EXPECT_EQ(page->states(), (std::vector<int>{0, 1, 1, 1, 1, 1})) << "reloaded after the purchase";
}

TEST_F(FundTest, WelfareTiersBookEveryRewardAndReload)
{
    User& user = User::getInstance();
    // The payload is the success flag, the buyers and the record. Thirty buyers with "2" give a
    // claimed, a claimable and an unreached tier.
    server.setRule("getWelfareInfo", Scripted::withJson({1, {1, 30, {{"actid", "35"}, {"arg10", "2"}}}}));
    openHub(35, json::array({def(35)}));
    ASSERT_TRUE(settle());
    auto page = std::dynamic_pointer_cast<Acitivity_leichong>(hub()->page());
    ASSERT_TRUE(page);
    ASSERT_EQ(page->rows().size(), 11u);
    EXPECT_EQ(page->states()[0], 2);
    EXPECT_EQ(page->states()[1], 1);
    EXPECT_EQ(page->states()[2], 0);
    EXPECT_TRUE(user.ActivityHongdian["35"]);

    server.setRule("getWelfareGift", Scripted::withJson(
                                         {1, {1, json::array({{{"itemid", 605}, {"count", 3}}, {{"itemid", 2}, {"count", 10}}})}}));
    // The reload after the claim gets this record, in which the second tier is claimed. The buyers
    // stay at 30, so nothing is left to claim and the mark must go out.
    server.setRule("getWelfareInfo", Scripted::withJson({1, {1, 30, {{"actid", "35"}, {"arg10", "2,2"}}}}));
    const double wine = ZUVOItemCount(605);
    const int64_t diamonds = user.ug;
    harness.tap(ui::findByName<ui::Button>(page->rows()[1], "Button_claim"));
    ASSERT_TRUE(answered("getWelfareGift", 0));
    ASSERT_TRUE(settle());
    // Tiers are sent counting from 1, so the row at index 1 sends 2.
    EXPECT_EQ(calls("getWelfareGift")[0].field("param"), "[2]");
    EXPECT_EQ(ZUVOItemCount(605), wine + 3);
    EXPECT_EQ(user.ug, diamonds + 10) << "every reward of the list, not only the first";
    EXPECT_EQ(page->states()[1], 2);
    EXPECT_FALSE(user.ActivityHongdian["35"]);
}

TEST_F(FundTest, AWelfareEquipmentPieceGoesToTheBagWithoutAFlyIn)
{
    // A reward presentation is recognised by its z-order among the running scene's direct
    // children.
    auto flown = [] {
        for (const auto& child : engine::Director::instance().runningScene()->children())
            if (child->getLocalZOrder() == kRewardPresentationZOrder)
                return true;
        return false;
    };
    // Six claimed tiers and 500 buyers make index 6 the claimable row, which is sent as tier 7.
    server.setRule("getWelfareInfo", Scripted::withJson({1, {1, 500, {{"actid", "35"}, {"arg10", "2,2,2,2,2,2"}}}}));
    openHub(35, json::array({def(35)}));
    ASSERT_TRUE(settle());
    auto page = std::dynamic_pointer_cast<Acitivity_leichong>(hub()->page());
    ASSERT_TRUE(page);
    ASSERT_EQ(page->states()[6], 1);
    const json piece = {{"eid", "91001"}, {"ceid", "3033"}, {"ename", "piece"}, {"lv", 1}, {"star", 1}, {"etype", 1}};
    // For item 6 the count holds the whole equipment record instead of a number.
    server.setRule("getWelfareGift", Scripted::withJson({1, {1, json::array({{{"itemid", 6}, {"count", piece}}})}}));
    const size_t pieces = ZUVO_Equipment.size();
    harness.tap(ui::findByName<ui::Button>(page->rows()[6], "Button_claim"));
    ASSERT_TRUE(answered("getWelfareGift", 0));
    EXPECT_EQ(calls("getWelfareGift")[0].field("param"), "[7]");
    EXPECT_EQ(ZUVO_Equipment.size(), pieces + 1);
    EXPECT_EQ(ZUVO_Equipment.back()["eid"], "91001");
    EXPECT_FALSE(flown());
    ASSERT_TRUE(settle());
}

// A refused info reply still leaves a page in the hub, but one without rows, and the server's
// message is not shown as a prompt.
TEST_F(FundTest, ARefusedListStaysEmptyAndSilent)
{
    server.setRule("getWelfareInfo", Scripted::withJson({1, {0, "活动未开启"}}));
    openHub(35, json::array({def(35)}));
    ASSERT_TRUE(settle());
    auto page = std::dynamic_pointer_cast<Acitivity_leichong>(hub()->page());
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->rows().empty());
    EXPECT_EQ(prompt(), "");
}

} // namespace
