// The first-recharge gift: the layer's prizes by job and its claim, the
// hub's banner, the teaser's shortfall, and damaged replies.
#include "FirstPayFixture.h"

#include "Layer/ActivityLayer/ActivityFirstRechargeLayer.h"
#include "Layer/ActivityLayer/Activity_1.h"
#include "Layer/ActivityLayer/FirstPayParts.h"
#include "Layer/ActivityLayer/GotoGift.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOGift.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVORewards.h"
#include "engine/base/Director.h"
#include "tests/support/Harness.h"
#include "ui/Button.h"
#include "ui/ImageView.h"

namespace {

using nlohmann::json;

// Builds the first row of the gift record as the server sends it, with numbers as text in the row
// but plain numbers in the prizes. The prize keys are 0, 1, 3 and 4, with no 2. Item 6 is a piece
// of equipment, so its count is a record with an eid instead of a quantity.
json firstRow(int stat)
{
    return {{"gid", "1"}, {"stat", std::to_string(stat)}, {"pindex", "1"},
            {"gift", {{"0", {{"itemid", 80005}, {"count", 2000}}}, {"1", {{"itemid", 509}, {"count", 1}}},
                      {"3", {{"itemid", 6}, {"count", {{"eid", 2125}}}}}, {"4", {{"itemid", 1}, {"count", 100000}}}}}};
}
json levelRow() { return {{"gid", "2"}, {"stat", "1"}, {"pindex", "3"}}; }
// The gift record has ten elements: a leading 1, the rows at index 1, seven zeros, and a text at
// index 9. The same shape serves as the stored record, as the answer to getGiftInfoNew, and as
// element 2 of a claim's reply.
json giftPayload(int stat) { return json::array({1, json::array({firstRow(stat), levelRow()}), 0, 0, 0, 0, 0, 0, 0, "0"}); }
// A star-4 piece whose ceid 1133 is the artifact of job 1. The star matters: the layer's claim
// test expects a showcase for it.
json artifact() { return {{"eid", "880"}, {"ceid", "1133"}, {"ename", "七杀之剑"}, {"star", "4"}, {"etype", "1"}}; }

// Jobs 0 and 9 match no case and fall back to job 1's pair, 1133 and 2125. The shortfall is 500
// less what was paid, held at zero: 450 paid leaves 50, and 600 would give -100 but must give 0.
TEST(FirstRechargePrizes, ByJob)
{
    struct Case {
        int job, artifact, offhand;
    };
    for (const Case& c : {Case{1, 1133, 2125}, Case{2, 1233, 2225}, Case{3, 1333, 2325}, Case{0, 1133, 2125}, Case{9, 1133, 2125}}) {
        EXPECT_EQ(firstpay::artifactOf(c.job), c.artifact) << c.job;
        EXPECT_EQ(firstpay::offhandOf(c.job), c.offhand) << c.job;
    }
    EXPECT_EQ(firstpay::vipShortfall(0), 500);
    EXPECT_EQ(firstpay::vipShortfall(450), 50);
    EXPECT_EQ(firstpay::vipShortfall(600), 0) << "never below zero";
}

// Shared steps for the gift tests. openLayer puts the player and the server in one state and shows
// the layer; the other helpers read the node tree, so the tests check what is on screen and not
// the layer's inner state.
class FirstRechargeTest : public FirstPayTest {
protected:
    // Gives the stored record and the server's answer the same stat, so the layer draws the same
    // state from either one. It may be called repeatedly in one test, since the main screen is
    // opened just once. A player value such as ujob must be set before the call. The result is
    // null if the layer has another type, so callers assert on it.
    engine::Ptr<ActivityFirstRechargeLayer> openLayer(int stat)
    {
        if (!main)
            open();
        User::getInstance().giftData = json::array({1, giftPayload(stat)});
        server.setRule("getGiftInfoNew", Scripted::withJson(granted(giftPayload(stat))));
        // Taken before setLayer, because showing the layer is what sends the request. Counted
        // afterwards, that request would already be included and the wait would have nothing new
        // to find.
        const size_t before = calls("getGiftInfoNew").size();
        main->setLayer(ZUVO_MAINLAYER::FirstRecharge_LAYER);
        // This has to be an EXPECT: a gtest ASSERT returns without a value and does not compile in
        // a function that returns one.
        EXPECT_TRUE(answered("getGiftInfoNew", before));
        return std::dynamic_pointer_cast<ActivityFirstRechargeLayer>(main->getLayer(ZUVO_MAINLAYER::FirstRecharge_LAYER));
    }
    static bool claimShown(const engine::Ptr<ActivityFirstRechargeLayer>& layer)
    {
        return shown(ui::findByTag(layer->layout(), ActivityFirstRechargeLayer::kClaim));
    }
    static std::string picture(const engine::Ptr<engine::Node>& root, int64_t cell)
    {
        auto c = ui::findByTag(root, cell);
        auto p = c ? ui::findByTag<ui::ImageView>(c, 1) : nullptr;
        return p ? p->getFile() : "<none>";
    }
    // Counts the root layer's children at z-order 99, adding each comparison as 0 or 1. Callers
    // compare a count from before the claim with one from after it, so nodes already there do not
    // disturb the result.
    int godShows() const
    {
        int n = 0;
        for (const auto& child : ZUVORootLayer()->children())
            n += child->getLocalZOrder() == 99;
        return n;
    }
    // Searches the scene's own children, not the root layer's as godShows does, because the reward
    // presentation hangs directly on the scene.
    bool flown() const
    {
        for (const auto& child : scene->children())
            if (child->getLocalZOrder() == kRewardPresentationZOrder)
                return true;
        return false;
    }
};

// Stat 1 is the claimable state; 0 and 2 must both hide the button while the layout itself stays
// visible.
TEST_F(FirstRechargeTest, StatesShowTheClaimOnlyWhenClaimable)
{
    for (const auto& [stat, claim] : std::vector<std::pair<int, bool>>{{0, false}, {1, true}, {2, false}}) {
        SCOPED_TRACE(stat);
        auto layer = openLayer(stat);
        ASSERT_TRUE(layer);
        EXPECT_TRUE(shown(layer->layout()));
        EXPECT_EQ(claimShown(layer), claim);
        // Leaving the layer must clear its init state. If it did not, the next round would still
        // show the previous stat's button.
        main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
        EXPECT_FALSE(layer->isInit()) << "every visit builds afresh";
    }
}

// Damages three of the four prizes in different ways: an unknown item id, a piece with an unknown
// eid, and a missing key. None may trap an error or stop the rest, so the claim button and prize
// 4's coin picture must still appear.
TEST_F(FirstRechargeTest, PrizesTheTablesLackKeepTheirEmptyFrames)
{
    json row = firstRow(1);
    row["gift"]["1"]["itemid"] = 77777;
    row["gift"]["3"]["count"]["eid"] = 99999;
    row["gift"].erase("0");
    open();
    // The record here is cut down to its first two elements, which is enough for the layer to
    // draw.
    server.setRule("getGiftInfoNew", Scripted::withJson(granted({1, json::array({row})})));
    const size_t before = calls("getGiftInfoNew").size();
    main->setLayer(ZUVO_MAINLAYER::FirstRecharge_LAYER);
    ASSERT_TRUE(answered("getGiftInfoNew", before));
    auto layer = std::dynamic_pointer_cast<ActivityFirstRechargeLayer>(main->getLayer(ZUVO_MAINLAYER::FirstRecharge_LAYER));
    EXPECT_EQ(trapped, 0);
    EXPECT_TRUE(shown(layer->layout()));
    EXPECT_TRUE(claimShown(layer));
    EXPECT_EQ(picture(layer->layout(), ActivityFirstRechargeLayer::kIcon + 4), "icon_tongqian_BIG.png");
}

// The two views take the second prize from different sources. The layer shows the eid in the gift
// record, 2125, even for job 3, while the teaser shows offhandOf(3), 2325. The first prize follows
// the job in both, as 1333.
TEST_F(FirstRechargeTest, AJobThreePlayerSeesTheMagesArtifact)
{
    User::getInstance().ujob = 3;
    auto layer = openLayer(1);
    ASSERT_TRUE(layer);
    EXPECT_EQ(picture(layer->layout(), ActivityFirstRechargeLayer::kIcon + 1), "1333.png");
    EXPECT_EQ(picture(layer->layout(), ActivityFirstRechargeLayer::kIcon + 2), "2125.png") << "prize 3's eid";
    auto teaser = std::dynamic_pointer_cast<GotoGift>(ZUVOOpenPopup("GotoVip"));
    ASSERT_TRUE(teaser);
    EXPECT_EQ(teaser->getLocalZOrder(), 13);
    EXPECT_EQ(picture(teaser->layout(), GotoGift::kSlot + 1), "1333.png");
    EXPECT_EQ(picture(teaser->layout(), GotoGift::kSlot + 2), "2325.png");
}

// Presses icons in the layer and in the teaser opened over it. Stat 0 shows that the tooltips do
// not depend on the gift being claimable.
TEST_F(FirstRechargeTest, APressedPrizeShowsItsTooltipUntilReleased)
{
    auto layer = openLayer(0);
    ASSERT_TRUE(layer);
    auto press = [&](const engine::Ptr<engine::Node>& root, int64_t cell) {
        SCOPED_TRACE(cell);
        // Searches the running scene anew at every call, since the box appears on touch and must
        // be gone after release.
        auto tooltip = [] { return engine::Director::instance().runningScene()->getChildByTag(kExplainBoxTag) != nullptr; };
        auto icon = ui::findByTag(ui::findByTag(root, cell), 1);
        // Inside a lambda an ASSERT leaves just the lambda, so a missing icon fails its own press
        // and the test goes on to the next.
        ASSERT_TRUE(icon);
        const auto at = test_support::Harness::worldCentre(*icon);
        harness.touchBegan(at);
        EXPECT_TRUE(tooltip());
        harness.touchEnded(at);
        EXPECT_FALSE(tooltip());
    };
    press(layer->layout(), ActivityFirstRechargeLayer::kIcon + 1);
    press(layer->layout(), ActivityFirstRechargeLayer::kIcon + 4);
    auto teaser = std::dynamic_pointer_cast<GotoGift>(ZUVOOpenPopup("GotoVip"));
    ASSERT_TRUE(teaser);
    press(teaser->layout(), GotoGift::kSlot + 3);
}

// The digits come from vipShortfall: 0 paid gives 500, 450 gives 050 and 600 gives 000. Leading
// zeros are drawn, so all three images are present for any of these amounts.
TEST_F(FirstRechargeTest, TheTeaserWritesTheShortfallInThreeDigits)
{
    open();
    for (const auto& [pay, digits] : std::vector<std::pair<int64_t, std::vector<int>>>{
             {0, {5, 0, 0}}, {450, {0, 5, 0}}, {600, {0, 0, 0}}}) {
        SCOPED_TRACE(pay);
        User::getInstance().vippay = pay;
        auto teaser = std::dynamic_pointer_cast<GotoGift>(ZUVOOpenPopup("GotoVip"));
        ASSERT_TRUE(teaser);
        // Tags kDigit + 1 to kDigit + 3 run from the hundreds to the units.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(ui::findByTag<ui::ImageView>(teaser->layout(), GotoGift::kDigit + 1 + k)->getFile(),
                      "num_jijin_" + std::to_string(digits[static_cast<size_t>(k)]) + ".png");
        // Takes the teaser down so that the next amount is checked on a newly opened one.
        teaser->removeFromParent();
    }
}

// Follows one claim through everything it changes: the kept gift record, the button, the
// equipment, the coins, the items and the showcase. The reward of item 0 is there to be passed
// over; the other three must be booked although it stands between them.
TEST_F(FirstRechargeTest, AClaimReplacesTheFirstRowAndShowsTheArtifactOnce)
{
    auto layer = openLayer(1);
    ASSERT_TRUE(layer);
    // The balances are read before the claim and compared as differences, so the test does not
    // depend on what the player already owns.
    const size_t pieces = ZUVO_Equipment.size();
    const int64_t coins = User::getInstance().ucoin;
    const json rewards = json::array({{{"itemid", 1}, {"count", 100000}}, {{"itemid", 0}, {"count", 5}},
                                      {{"itemid", 6}, {"count", artifact()}}, {{"itemid", 509}, {"count", 1}}});
    // Element 1 of the payload holds the rewards and element 2 a whole fresh gift record. Its stat
    // 2 is what hides the button and what the kept first row must show afterwards.
    server.script("getGiftNew", Scripted::withJson(granted({1, rewards, giftPayload(2)})));
    const int shows = godShows();
    ASSERT_TRUE(send("getGiftNew", [&] { layer->claim(); }));
    // The request carries the row's gid as text and the client's ver, compared as serialized JSON
    // so that types and order count too.
    EXPECT_EQ(calls("getGiftNew").back().field("param"), json::array({"1", User::getInstance().ver}).dump());
    EXPECT_FALSE(claimShown(layer));
    EXPECT_EQ(ZUVORecordText(*ZUVOGiftFirstRow(), "stat"), "2");
    EXPECT_EQ(ZUVO_Equipment.size(), pieces + 1);
    EXPECT_EQ(User::getInstance().ucoin, coins + 100000);
    EXPECT_EQ(ZUVOItemCount(509), 1);
    EXPECT_EQ(godShows(), shows + 1) << "one showcase for the one star-4 piece";
}

// The same request made from the hub's banner. It must book the rewards and update the same kept
// record as the layer does, but it shows the rewards as a presentation on the scene.
TEST_F(FirstRechargeTest, ABannerClaimCreditsAllAndKeepsTheRecord)
{
    if (!main)
        open();
    User::getInstance().giftData = json::array({1, giftPayload(1)});
    server.setRule("getGiftInfoNew", Scripted::withJson(granted(giftPayload(1))));
    auto banner = openTab<Activity_1>(2, json::array({{{"said", "2"}, {"startts", "0"}, {"endts", "0"}}}));
    ASSERT_TRUE(banner);
    // The banner learns its gid after it has opened, so the test runs frames until the gid is set.
    // A claim made earlier would have no row to name.
    ASSERT_TRUE(pumpUntil([&] { return !banner->gid().empty(); }));
    EXPECT_EQ(banner->button()->getNormalFile(), "btn_lingqu_01.png");
    const size_t pieces = ZUVO_Equipment.size();
    const int64_t coins = User::getInstance().ucoin;
    const json rewards = json::array({{{"itemid", 1}, {"count", 500}}, {{"itemid", 509}, {"count", 2}},
                                      {{"itemid", 6}, {"count", artifact()}}});
    server.script("getGiftNew", Scripted::withJson(granted({1, rewards, giftPayload(2)})));
    ASSERT_TRUE(send("getGiftNew", [&] { banner->claim(); }));
    EXPECT_EQ(User::getInstance().ucoin, coins + 500);
    EXPECT_EQ(ZUVOItemCount(509), 2);
    EXPECT_EQ(ZUVO_Equipment.size(), pieces + 1);
    EXPECT_TRUE(flown());
    EXPECT_EQ(banner->button()->getNormalFile(), "btn_yilingqu.png");
    EXPECT_TRUE(banner->gid().empty()) << "no second claim";
    EXPECT_EQ(ZUVORecordText(*ZUVOGiftRowOf(1), "stat"), "2") << "the kept record follows the claim";
}

// A claim must be checked as a whole before anything is booked. Every bad reply goes to the same
// layer, and since the stat stays 1 the button remains and the next round can send again.
TEST_F(FirstRechargeTest, DamagedClaimsCreditNothing)
{
    auto layer = openLayer(1);
    ASSERT_TRUE(layer);
    const json good = granted({1, json::array({{{"itemid", 509}, {"count", 1}}}), giftPayload(2)});
    auto cases = damaged(good, 2);
    json badFresh = good, badPiece = good, badCount = good;
    // In the reply, [1][1] is the reward list and [1][2] the fresh record. Here the rewards are
    // still valid, so crediting them before reading the record would show up as an item 509.
    badFresh[1][2] = {1, "rows"};
    badPiece[1][1] = json::array({{{"itemid", 6}, {"count", 3}}});
    badCount[1][1] = json::array({{{"itemid", 509}, {"count", "many"}}});
    cases.push_back({"fresh record without rows", badFresh});
    cases.push_back({"a piece that is no record", badPiece});
    cases.push_back({"a count that is no number", badCount});
    const size_t pieces = ZUVO_Equipment.size();
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        server.script("getGiftNew", Scripted::withJson(reply));
        ASSERT_TRUE(send("getGiftNew", [&] { layer->claim(); }));
        EXPECT_EQ(ZUVOItemCount(509), 0);
        EXPECT_EQ(ZUVO_Equipment.size(), pieces);
        EXPECT_EQ(ZUVORecordText(*ZUVOGiftFirstRow(), "stat"), "1");
        EXPECT_TRUE(claimShown(layer));
        // Clears the prompt so that one case's message is not carried into the next.
        clearPrompt();
    }
    // A damaged load draws nothing and leaves the layer answerable.
    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    // The reply is granted, but a text stands where the rows belong. The layer must keep its
    // layout hidden, and leaving it must still reset it.
    server.setRule("getGiftInfoNew", Scripted::withJson(granted({1, "rows"})));
    const size_t before = calls("getGiftInfoNew").size();
    main->setLayer(ZUVO_MAINLAYER::FirstRecharge_LAYER);
    EXPECT_TRUE(answered("getGiftInfoNew", before));
    EXPECT_FALSE(shown(layer->layout()));
    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    EXPECT_FALSE(layer->isInit());
}

} // namespace
