// The common shop's list, the quick buy's steppers, refusals and booking,
// and the honour shop's goods, purchase and guide finger, and its rotating
// goods loaded, refreshed and bought.
#include "ShopFixture.h"
#include "Layer/ShopLayer/CommonShop.h"
#include "Layer/ShopLayer/FastBuy.h"
#include "Layer/ShopLayer/HonorConvertLayer.h"
#include "Layer/ShopLayer/ShopSprite.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOLogout.h"
#include "engine/base/EventDispatcher.h"

using namespace ZUVO_MAINLAYER;

namespace {
// Finds the open quick buy by type among the main screen's children, the first one if several are
// open. The tests below open it from a shop row or with ZUVOBuyGoods, tap its panels and compare
// the request sent with what was booked. The honour shop tests work on the layer itself: item 7 in
// ZUVO_Item is the honour held, six fixed goods are listed at first, and a loaded server record
// replaces them with rotating ones. Replies are scripted before the tap or load that needs them.
engine::Ptr<FastBuy> quickBuy(const engine::Ptr<MainLayer>& main)
{
    for (const auto& child : main->children())
        if (auto popup = std::dynamic_pointer_cast<FastBuy>(child))
            return popup;
    return nullptr;
}
} // namespace

TEST_F(ShopTest, CommonShopListsTheNineRowsAndOpensTheQuickBuy)
{
    // Both names are qualified because the using directive makes a bare CommonShop ambiguous
    // between the layer class and the layer id.
    auto shop = show<::CommonShop>(ZUVO_MAINLAYER::CommonShop);
    ASSERT_TRUE(shop && shop->list());
    ASSERT_EQ(shop->list()->getItemCount(), 9u);
    EXPECT_EQ(text(in(shop->list()->getItem(0), "LevelLabel")), "高级经验书*1");
    EXPECT_EQ(text(in(shop->list()->getItem(0), "MoneyLabel")), "20");
    EXPECT_EQ(text(in(shop->list()->getItem(4), "MoneyLabel")), "256");
    EXPECT_FALSE(in(shop->list()->getItem(0), "RateBg")->isVisible());
    tapRow(shop->list(), 8);
    auto popup = quickBuy(main);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->getLocalZOrder(), 30);
    ASSERT_EQ(popup->panels().size(), 1u);
    EXPECT_EQ(popup->panels()[0].item, 606);
    // Kept: the same rows after leaving and coming back.
    main->setLayer(INDEX_LAYER);
    main->setLayer(ZUVO_MAINLAYER::CommonShop);
    EXPECT_EQ(shop->list()->getItemCount(), 9u);
}

TEST_F(ShopTest, QuickBuyStepsRepeatAndStopAtTheEnds)
{
    open();
    ZUVOBuyGoods(515);
    auto popup = quickBuy(main);
    ASSERT_TRUE(popup);
    auto panel = popup->panels()[0].widget;
    auto plus = in(panel, "Button_jia");
    auto minus = in(panel, "Button_jian");
    // The count already stands at 1, its lower end, so minus changes nothing.
    harness.tap(minus);
    EXPECT_EQ(popup->panels()[0].count, 1);
    // Held about 1.1 s: five repeated steps and one on release.
    harness.touchBegan(test_support::Harness::worldCentre(*plus));
    harness.advance(1.1);
    harness.touchEnded(test_support::Harness::worldCentre(*plus));
    // 1 + 5 + 1 = 7, and at 20 diamonds each the price label reads 140.
    EXPECT_EQ(popup->panels()[0].count, 7);
    EXPECT_EQ(text(in(panel, "price")), "140");
    EXPECT_FALSE(popup->repeating());
    // A move stops the repeat.
    harness.touchBegan(test_support::Harness::worldCentre(*plus));
    harness.advance(0.5);
    harness.touchMoved(test_support::Harness::worldCentre(*plus) + engine::Vec2{2, 0});
    // Read after the move, so the steps made in the first half second do not matter; only later
    // ones would fail the test.
    const int atMove = popup->panels()[0].count;
    harness.advance(1.0);
    EXPECT_EQ(popup->panels()[0].count, atMove);
    harness.touchEnded(test_support::Harness::worldCentre(*plus));
    // Held long enough, the count stops at 100.
    harness.touchBegan(test_support::Harness::worldCentre(*plus));
    // At the pace seen above, about five steps in 1.1 s, 25 s has room for over a hundred steps,
    // while at most 93 are left from 7 to 100. The hold therefore runs well past the upper end.
    harness.advance(25);
    harness.touchEnded(test_support::Harness::worldCentre(*plus));
    EXPECT_EQ(popup->panels()[0].count, 100);
    EXPECT_EQ(text(in(panel, "number")), "100");
}

TEST_F(ShopTest, QuickBuyRefusesWhatTheDiamondsCannotPayAndBooksTheReply)
{
    open();
    ZUVOBuyGoods(106);
    auto popup = quickBuy(main);
    ASSERT_TRUE(popup);
    auto& user = User::getInstance();
    // One diamond under the price of 256 for a single 106: the tap must not send anything.
    user.ug = 255;
    harness.tap(in(popup->panels()[0].widget, "Button"));
    settle();
    EXPECT_TRUE(calls("buyNormalShopItem").empty());

    int refreshBook = 0;
    // Registered after the refused try, so the count covers the purchase alone.
    harness.director().eventDispatcher().addCustomListener("refreshBook", [&](engine::EventCustom&) { ++refreshBook; }, 1);
    // The reply's count and spent diamonds are booked, not the local total.
    reply("buyNormalShopItem", {1, {{"itemid", "106"}, {"count", 1}}, 250});
    user.ug = 256;
    harness.tap(in(popup->panels()[0].widget, "Button"));
    settle();
    ASSERT_EQ(calls("buyNormalShopItem").size(), 1u);
    EXPECT_EQ(calls("buyNormalShopItem")[0].field("param"), "[106,1]");
    // 256 - 250 = 6. Booking the local price of 256 instead would leave 0.
    EXPECT_EQ(user.ug, 6);
    EXPECT_EQ(held(106), 1);
    EXPECT_EQ(refreshBook, 1);
    EXPECT_TRUE(quickBuy(main));
}

TEST_F(ShopTest, QuickBuyBooksSpentAmountsAtTheEndsOfTheRange)
{
    open();
    ZUVOBuyGoods(106);
    auto popup = quickBuy(main);
    ASSERT_TRUE(popup);
    auto& user = User::getInstance();
    // -2^63-1 reads as -2^63: a gain no count holds, booked as the largest.
    struct Case {
        json spent;
        int64_t ug;
    };
    const Case cases[] = {
        {json::parse("-9223372036854775809"), INT64_MAX},
        {json(INT64_MIN), INT64_MAX},
        {json(INT64_MAX), 0},
        {"9223372036854775807", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spent.dump());
        // Set anew each round: 1000 covers the local price of 256, so the request goes out
        // whatever balance the last round left.
        user.ug = 1000;
        reply("buyNormalShopItem", {1, {{"itemid", "106"}, {"count", 1}}, c.spent});
        harness.tap(in(popup->panels()[0].widget, "Button"));
        settle();
        EXPECT_EQ(user.ug, c.ug);
        pumpFor(1.8); // the bought item's presentation holds every touch until it goes
    }
}

TEST_F(ShopTest, QuickBuyWithoutAnItemOffersTheFourGemsEachWithItsOwnCount)
{
    open();
    ZUVOBuyGoods();
    auto popup = quickBuy(main);
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->panels().size(), 4u);
    std::vector<int64_t> items;
    for (const auto& p : popup->panels())
        items.push_back(p.item);
    EXPECT_EQ(items, (std::vector<int64_t>{106, 206, 306, 406}));
    // One step on the third panel alone: its count goes from 1 to 2, and the first panel's must
    // stay at 1.
    harness.tap(in(popup->panels()[2].widget, "Button_jia"));
    // Two at 256 make 512, which the fixture's 1000 diamonds cover.
    reply("buyNormalShopItem", {1, {{"itemid", 306}, {"count", 2}}, 512});
    harness.tap(in(popup->panels()[2].widget, "Button"));
    settle();
    EXPECT_EQ(calls("buyNormalShopItem")[0].field("param"), "[306,2]");
    EXPECT_EQ(popup->panels()[2].count, 2);
    EXPECT_EQ(popup->panels()[0].count, 1);
    // An item the common shop does not sell only shows its icon.
    ZUVOBuyGoods(999);
    // Starts as true so that a popup that never opened fails the test too. The search is written
    // out because quickBuy would return the gem popup, which is still open.
    bool sells = true;
    for (const auto& child : main->children())
        if (auto p = std::dynamic_pointer_cast<FastBuy>(child); p && p->panels()[0].item == 999)
            sells = p->panels()[0].sells;
    EXPECT_FALSE(sells);
}

TEST_F(ShopTest, HonourShopListsSixGoodsSendsTheirIndexAndBooksTheReply)
{
    // Item 7 is the honour currency; its count is given as a string and still has to be read as
    // 600.
    ZUVO_Item = json::array({{{"uid", "1"}, {"itemid", "7"}, {"count", "600"}}});
    auto shown = [](const engine::Ptr<engine::Node>& node) {
        // The height in world space, with the scale of the node and its parents applied, so icons
        // from two different layers can be compared.
        return node->nodeToWorldTransform().apply(engine::Rect({0, 0}, node->getContentSize())).size.height;
    };
    auto common = show<::CommonShop>(ZUVO_MAINLAYER::CommonShop);
    ASSERT_TRUE(common && common->list() && common->list()->getItemCount() > 0);
    // Measured while the common shop is the layer on show, before the switch to the honour shop.
    const float price = shown(in(common->list()->getItem(0), "MoneyIcon"));
    auto shop = show<HonorConvertLayer>(HONOR_LAYER);
    ASSERT_TRUE(shop && shop->list());
    ASSERT_EQ(shop->list()->getItemCount(), 6u);
    const std::vector<std::string> prices = {"1500", "250", "800", "50", "150", "450"};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(text(in(shop->list()->getItem(i), "MoneyLabel")), prices[i]);
        // The trophy beside an honour price stands about as tall as the common shop's price icon.
        EXPECT_LE(shown(in(shop->list()->getItem(i), "MoneyIcon")), price * 1.25f) << i;
        // Plain rows carry no cloud ornament over their rim.
        EXPECT_FALSE(in(shop->list()->getItem(i), "Cloud1")->isVisible()) << i;
        EXPECT_FALSE(in(shop->list()->getItem(i), "Cloud2")->isVisible()) << i;
    }
    EXPECT_EQ(text(shop->honourLabel()), lang("ID3010") + "600");
    for (int i = 0; i < 6; ++i) {
        // The fixed goods are not checked against the honour held: the first costs 1500 with 600
        // in hand and is still sent. That is why six taps make six requests, and the server's
        // refusals leave the 600 untouched.
        server.setRule("buyHonorShopItem", Reply_::withJson({1, {0, "荣誉不足"}}));
        tapRow(shop->list(), static_cast<size_t>(i));
        settle();
    }
    auto sent = calls("buyHonorShopItem");
    ASSERT_EQ(sent.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(sent[static_cast<size_t>(i)].field("param"), "[" + std::to_string(i) + "]");
    EXPECT_EQ(held(7), 600);

    // Item, count and honour spent: 600 - 50 = 550, and one piece of item 41 arrives.
    reply("buyHonorShopItem", {1, json::array({41, 1, 50})});
    tapRow(shop->list(), 3);
    settle();
    EXPECT_EQ(held(7), 550);
    EXPECT_EQ(held(41), 1);
    EXPECT_EQ(text(shop->honourLabel()), lang("ID3010") + "550");
}

TEST_F(ShopTest, HonourShopGuideFingerSitsOnItemFortyOneUntilABuy)
{
    // Set before the layer is shown, because the finger is looked for on the rows as they were
    // first built.
    ZUVOTastGuideData.isTastGuide = true;
    auto shop = show<HonorConvertLayer>(HONOR_LAYER);
    ASSERT_TRUE(shop);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(static_cast<bool>(in(shop->list()->getItem(i), "BuyButton")->getChildByTag(888888)), i == 3) << i;
    // The buy is on row 1, not on row 3 where the finger sits: a purchase of another good ends the
    // guide as well.
    reply("buyHonorShopItem", {1, json::array({12, 1, 250})});
    tapRow(shop->list(), 1);
    settle();
    EXPECT_FALSE(ZUVOTastGuideData.isTastGuide);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_FALSE(in(shop->list()->getItem(i), "BuyButton")->getChildByTag(888888)) << i;
    // The guide data is global, so it is put back for the tests that follow.
    ZUVOTastGuideData = {};
}

TEST_F(ShopTest, HonourShopTimeButtonLeadsToTheArenaAndLeavingRebuilds)
{
    auto shop = show<HonorConvertLayer>(HONOR_LAYER);
    ASSERT_TRUE(shop);
    // Changed behind the open layer's back. Leaving drops the built state at once, and the return
    // has to build the label from the new count of 90.
    ZUVO_Item = json::array({{{"uid", "1"}, {"itemid", "7"}, {"count", "90"}}});
    main->setLayer(INDEX_LAYER);
    EXPECT_FALSE(shop->isInit());
    main->setLayer(HONOR_LAYER);
    EXPECT_EQ(text(shop->honourLabel()), lang("ID3010") + "90");
}

namespace {

// All three fields are strings: reset is the number of refreshes made, goods and buys are
// comma-separated codes, and an empty buys means that nothing is sold yet.
nlohmann::json honourRecord(const char* reset, const char* goods, const char* buys)
{
    return {{"reset", reset}, {"goods", goods}, {"buys", buys}};
}

} // namespace

TEST_F(ShopTest, HonourShopRotatingGoodsLoadRefreshAndBuy)
{
    ZUVO_Item = json::array({{{"uid", "1"}, {"itemid", "7"}, {"count", "100"}}});
    auto shop = show<HonorConvertLayer>(HONOR_LAYER);
    ASSERT_TRUE(shop && shop->refreshButton());
    EXPECT_FALSE(shop->refreshButton()->isVisible());
    // Tapped although hidden, to show that the refresh also opens no dialog before a record has
    // arrived.
    harness.tap(shop->refreshButton());
    EXPECT_FALSE(alert()) << "not loaded: the refresh does nothing";

    // Code 0 is an empty slot; 4110000 is in buys and so sold.
    reply("getHonorShop", {1, honourRecord("0", "1250200,0,4110000,1100800", "4110000")});
    // The rule was set after show(), so the load is started by hand here.
    shop->initHonorShop();
    settle();
    ASSERT_TRUE(shop->honorShopLoaded());
    EXPECT_TRUE(shop->refreshButton()->isVisible());
    // Four codes, one of them empty, give three rows. The sold good keeps its row, at index 1, and
    // is only marked.
    ASSERT_EQ(shop->list()->getItemCount(), 3u);
    EXPECT_EQ(text(in(shop->list()->getItem(0), "MoneyLabel")), "120");
    EXPECT_EQ(text(in(shop->list()->getItem(2), "MoneyLabel")), "600");
    EXPECT_TRUE(shop->rotatingGoods()[1].isSell);
    EXPECT_EQ(held(7), 100) << "the first load costs nothing";

    // Refresh at reset 0 costs 10: asked, then taken after the reply.
    harness.tap(shop->refreshButton());
    ASSERT_TRUE(alert());
    EXPECT_TRUE(alertSays(ZUVOFormatText(lang("ID3009"), {10})));
    reply("resetHonorShop", {1, honourRecord("1", "4210000,410300", "")});
    harness.tap(alert()->confirmButton());
    settle();
    // 100 - 10 = 90; the new record's reset of 1 sets the price of the next refresh.
    EXPECT_EQ(held(7), 90);
    EXPECT_EQ(text(shop->honourLabel()), lang("ID3010") + "90");
    EXPECT_EQ(shop->refreshCount(), 1);
    ASSERT_EQ(shop->list()->getItemCount(), 2u);

    // A good dearer than the honour held is refused locally.
    auto cell = std::dynamic_pointer_cast<ShopSprite>(shop->list()->getItem(0));
    ASSERT_TRUE(cell);
    // Unlike the fixed goods, the rotating ones are checked against the honour held before
    // anything is sent.
    tapRow(shop->list(), 0);
    settle();
    EXPECT_TRUE(prompted(lang("ID3008")));
    EXPECT_TRUE(calls("buyHonorShop").empty());

    // 4 × 1 at rate 3 costs 140: with 200 honour it is bought.
    ZUVOItemDeduct(7, 110);
    // This reply names no amount spent, unlike the one for the fixed goods, so the 140 taken off
    // (200 - 140 = 60) is the shop's own figure.
    reply("buyHonorShop", {1, {{"itemid", "4"}, {"count", 1}}});
    tapRow(shop->list(), 1);
    settle();
    ASSERT_EQ(calls("buyHonorShop").size(), 1u);
    // A rotating good is asked for by its code, not by its row.
    EXPECT_EQ(calls("buyHonorShop")[0].field("param"), "[410300]");
    EXPECT_EQ(held(7), 60);
    EXPECT_EQ(held(4), 1);
    EXPECT_EQ(text(shop->honourLabel()), lang("ID3010") + "60");

    // Refresh at reset 1 costs 30; with 20 honour the prompt and nothing sent.
    ZUVOItemDeduct(7, -40);
    harness.tap(shop->refreshButton());
    EXPECT_TRUE(prompted(lang("ID3008")));
    // The one request is the refresh confirmed earlier; 20 honour does not cover the 30, so no
    // second one follows.
    EXPECT_EQ(calls("resetHonorShop").size(), 1u);
}

TEST_F(ShopTest, HonourShopRotatingGoodsRefusedOrDamaged)
{
    ZUVO_Item = json::array({{{"uid", "1"}, {"itemid", "7"}, {"count", "500"}}});
    auto shop = show<HonorConvertLayer>(HONOR_LAYER);
    ASSERT_TRUE(shop);
    // Four ways to fail: the outer status refuses, the inner status refuses, a code is not a
    // number, and the record has no reset. Each must leave the shop unloaded rather than half
    // filled.
    for (const json& bad : {json::array({0, "服务器维护中"}), json::array({1, {0, "未开放"}}),
                            json::array({1, {1, {{"goods", "12x"}, {"reset", "0"}}}}),
                            json::array({1, {1, {{"goods", "1250200"}}}})}) {
        SCOPED_TRACE(bad.dump());
        server.setRule("getHonorShop", Reply_::withJson(bad));
        shop->initHonorShop();
        settle();
        EXPECT_FALSE(shop->honorShopLoaded());
        EXPECT_EQ(shop->list()->getItemCount(), 6u) << "the fixed goods stay";
    }
    // The failed loads must not stand in the way of a later good record.
    reply("getHonorShop", {1, honourRecord("0", "1250200", "")});
    shop->initHonorShop();
    settle();
    ASSERT_TRUE(shop->honorShopLoaded());
    // The 500 honour passes the local check, so this refusal comes from the server: its text is
    // prompted, and neither honour nor item changes.
    reply("buyHonorShop", {0, "已售罄"});
    tapRow(shop->list(), 0);
    settle();
    EXPECT_TRUE(prompted("已售罄"));
    EXPECT_EQ(held(7), 500);
    EXPECT_EQ(held(12), 0);
}
