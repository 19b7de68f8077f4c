// Coin buying: tiers and labels, the purchase and its burst with touches
// blocked until the shot ends, and the equipment info popup.
#include "ShopFixture.h"
#include "Layer/ShopLayer/BuyCoinLayer.h"
#include "Layer/ShopLayer/EquipmentInfoLayer.h"

// Drives the coin popup from a tap to the numbers it books. The tests set the player's purchase
// count, VIP level or diamonds, open the popup, script a reply where one is needed, tap, and
// settle before reading User, the labels and the swallow layer. The equipment info test at the end
// needs no server answer: it builds its popup directly and judges it by labels, colours and
// callback.
class CoinTest : public ShopTest {
protected:
    engine::Ptr<BuyCoinLayer> openCoins()
    {
        if (!main)
            open();
        auto popup = std::dynamic_pointer_cast<BuyCoinLayer>(ZUVOOpenPopup("showBackpackLayerWithTag", {.kind = 5}));
        // Only an expectation, since a function that returns a value cannot use ASSERT; a null
        // popup still reaches the caller.
        EXPECT_TRUE(popup && popup->getLocalZOrder() == 99);
        return popup;
    }
    static json bought(int64_t coins, int64_t ug, int64_t ucoin, int buycoin, json multipliers)
    {
        // ug, ucoin and buycoin are the player's new totals, not differences; the coins gained
        // stand before them and the multipliers last.
        return {1, coins, {{"ug", ug}, {"ucoin", ucoin}, {"buycoin", buycoin}}, 0, std::move(multipliers)};
    }
};

TEST_F(CoinTest, TiersAndLabels)
{
    auto& user = User::getInstance();
    // The price follows the number already bought: still 20 at 4, 22 at 5, 50 at 70. At 75 nothing
    // is left to sell, so price and coins are both 0.
    struct Case {
        int n;
        int64_t price, coin;
    } cases[] = {{0, 20, 20000}, {4, 20, 20000}, {5, 22, 20000}, {70, 50, 20000}, {75, 0, 0}};
    for (const auto& c : cases) {
        user.buycoin = c.n;
        auto popup = openCoins();
        EXPECT_EQ(popup->price(), c.price) << c.n;
        EXPECT_EQ(text(popup->widget(4015)), std::to_string(c.price));
        EXPECT_EQ(text(popup->widget(4014)), std::to_string(c.coin));
        // Taken down so that each round reads a popup built from its own count and none pile up on
        // main.
        popup->removeFromParent();
    }
    user.buycoin = 0;
    user.vip = 0;
    auto popup = openCoins();
    // Purchases left over the limit: VIP 0 with none bought has 1 of 1. The sentence below it
    // gives that limit of 1, then VIP 1 with its 5.
    EXPECT_EQ(text(popup->widget(4010)), lang("ID2046") + ":1/1");
    EXPECT_EQ(text(popup->widget(4011)),
              lang("ID9004") + "1" + lang("ID9005") + "1" + lang("ID9006") + "5" + lang("ID9007"));
    user.vip = 15;
    // At VIP 15 the sentence stops after its own limit of 75 and names no next tier.
    EXPECT_EQ(text(openCoins()->widget(4011)), lang("ID9004") + "75" + lang("ID9007"));
}

TEST_F(CoinTest, PurchaseChecksOnlyOnePriceAndBooksTheTotals)
{
    auto& user = User::getInstance();
    user.vip = 3;
    user.buycoin = 5;
    // One diamond under the price of 22 that holds at five bought, so the tap is refused locally
    // and no request leaves.
    user.ug = 21;
    auto popup = openCoins();
    harness.tap(popup->widget(4016));
    settle();
    EXPECT_TRUE(calls("buyCoin").empty());
    EXPECT_TRUE(prompted(lang("ID2016") + lang("ID2066")));
    clearPrompt();
    // Equal to the price: sent. Buy-all compares the same one price.
    user.ug = 22;
    // At VIP 3 ten purchases are still open (15 - 5), yet 22 diamonds, the price of a single one,
    // are enough to send the request. How many were made is the server's answer.
    reply("buyCoinAll", bought(200000, 0, 250000, 15, json::array({"1", "2", "1"})));
    harness.tap(popup->widget(4007));
    settle();
    ASSERT_EQ(calls("buyCoinAll").size(), 1u);
    EXPECT_EQ(calls("buyCoinAll")[0].field("param"), "[]");
    EXPECT_EQ(popup->clickButton(), 1);
    // Taken over from the reply's totals: 250000 is the old 50000 plus 200000. With buycoin at 15
    // the limit is used up, hence the 0/15 below, and the price moves on to 26.
    EXPECT_EQ(user.ug, 0);
    EXPECT_EQ(user.ucoin, 250000);
    EXPECT_EQ(user.buycoin, 15);
    EXPECT_EQ(popup->gained(), 200000);
    EXPECT_EQ(popup->caption(), 4);
    EXPECT_EQ(popup->price(), 26);
    EXPECT_EQ(text(popup->widget(4010)), lang("ID2046") + ":0/15");
}

TEST_F(CoinTest, TheBurstBlocksTouchesUntilTheShotEnds)
{
    User::getInstance().buycoin = 0;
    auto popup = openCoins();
    reply("buyCoin", bought(60000, 980, 110000, 1, json::array({"3"})));
    harness.tap(popup->widget(4016));
    settle();
    EXPECT_EQ(popup->caption(), 3);
    EXPECT_TRUE(swallowing());
    // 45/24 is 1.875 s, so 1.5 s falls inside the shot and 2.0 s after it.
    harness.advance(1.5);
    EXPECT_TRUE(swallowing());
    harness.advance(0.5); // the shot ends at 45/24 s
    EXPECT_FALSE(swallowing());
    // Once freed, the touches must stay free.
    harness.advance(2);
    EXPECT_FALSE(swallowing());
}

TEST_F(CoinTest, ClosingDuringTheBurstFreesTheTouches)
{
    auto popup = openCoins();
    reply("buyCoin", bought(20000, 980, 70000, 1, json::array({"1"})));
    harness.tap(popup->widget(4016));
    settle();
    ASSERT_TRUE(swallowing());
    // The swallow layer is a child of main, not of the popup, so it does not go with the popup by
    // itself. Closing has to remove it, or the screen would stay deaf to touches.
    popup->removeFromParent();
    EXPECT_FALSE(swallowing());
}

TEST_F(CoinTest, ARefusalChangesNothing)
{
    auto& user = User::getInstance();
    auto popup = openCoins();
    // Outer 1 with inner 0: the request was answered and the purchase refused. The inner text
    // becomes the prompt.
    server.setRule("buyCoin", Reply_::withJson({1, {0, "今日购买次数已用完"}}));
    harness.tap(popup->widget(4016));
    settle();
    EXPECT_TRUE(prompted("今日购买次数已用完"));
    EXPECT_EQ(user.ug, 1000);
    EXPECT_EQ(user.buycoin, 0);
    EXPECT_FALSE(swallowing());
}

namespace {

// The colour a text is drawn in: its glyph colour under the widget's tint.
engine::Color3B drawnColour(const engine::Ptr<ui::Widget>& widget)
{
    auto text = std::dynamic_pointer_cast<ui::Text>(widget);
    if (!text)
        return {};
    const auto glyph = text->getTextColor();
    const auto tint = text->getDisplayedColor();
    // Channels multiply as fractions of 255, so a white glyph shows its tint unchanged: 255 * 136
    // / 255 = 136. The product is an int, so it does not wrap at a byte.
    auto mix = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); };
    return {mix(glyph.r, tint.r), mix(glyph.g, tint.g), mix(glyph.b, tint.b)};
}

} // namespace

TEST_F(ShopTest, EquipmentInfoPopupDescribesTheDesign)
{
    open();
    // Stars 0 and 1 both read as quality 0 in white. Design 3001 is the case whose job line stays
    // hidden.
    struct Case {
        int64_t eid;
        int star;
        std::string digit;
        bool job;
        engine::Color3B colour;
    } cases[] = {{1101, 0, "0", true, {255, 255, 255}},
                 {1101, 1, "0", true, {255, 255, 255}},
                 {1101, 3, "3", true, {255, 0, 255}},
                 {3001, 4, "4", false, {248, 136, 31}}};
    for (const auto& c : cases) {
        int bought = 0;
        auto popup = EquipmentInfoLayer::create({.eid = c.eid, .frame = "table_equip_05.png", .pic = "icon_item_4.png",
                                                 .star = c.star, .callBack = [&] { ++bought; }});
        main->addChild(popup, 10);
        EXPECT_EQ(text(popup->widget(4010)), lang("ID2040") + c.digit + lang("ID2041")) << c.star;
        EXPECT_EQ(popup->widget(4014)->isVisible(), c.job);
        // Name and quality lines both in the quality's colour.
        EXPECT_EQ(drawnColour(popup->widget(4010)), c.colour) << c.star;
        EXPECT_EQ(drawnColour(popup->widget(4008)), c.colour) << c.star;
        if (c.eid == 1101) {
            EXPECT_EQ(text(popup->widget(4009)), lang("ID10033") + " 3-4");
            EXPECT_EQ(text(popup->widget(4014)), "只有战士可以使用");
            EXPECT_EQ(text(popup->widget(4008)), "Lv:1 新兵之剑");
        }
        harness.tap(popup->widget(4004));
        // One tap calls back once and also closes the popup. The local pointer keeps the node
        // alive, so its parent can still be asked for.
        EXPECT_EQ(bought, 1);
        EXPECT_FALSE(popup->parent());
    }
    // Without a callback the buy button only closes.
    auto plain = EquipmentInfoLayer::create({.eid = 1101, .star = 2});
    main->addChild(plain, 10);
    harness.tap(plain->widget(4004));
    EXPECT_FALSE(plain->parent());
}
