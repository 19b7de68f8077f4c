// Every shop function fed damaged replies: missing fields, wrong types, a
// failed status, a refused payload, no reply at all, and ids the tables
// lack. Nothing is booked; the player sees a prompt or the error trap
// reports, and the loading overlay goes.
#include "ShopFixture.h"
#include "Layer/ShopLayer/FoodShopLayer.h"
#include "Layer/ShopLayer/BuyCoinLayer.h"
#include "Layer/ShopLayer/FastBuy.h"
#include "Layer/ShopLayer/HonorConvertLayer.h"
#include "Layer/ShopLayer/ShopLayer.h"
#include "Layer/ShopLayer/ShopWuJiang.h"
#include "Singleton/ZUVOLogout.h"

using namespace ZUVO_MAINLAYER;

namespace {

using nlohmann::json;

// A complete record with two filled slots, every value a string, due for renewal 3600 s after its
// ts. The cases below spoil one field at a time through with().
json secretRecord()
{
    return {{"refreshcount", "0"}, {"refreshtime", "1772463600"}, {"ts", "1772460000"}, {"doublecoin", "0"},
            {"doubleexp", "0"}, {"doubledrop", "0"}, {"item0", "21|30|1|0|0"}, {"item1", "22|0|1|200|0"}};
}

// This record carries its counts and times as numbers, not strings, and its slots have six fields
// against the five of secretRecord().
json generalsRecord()
{
    return {{"refreshcount", 1}, {"refreshtime", 1772463600}, {"ts", 1772460000}, {"item0", "90001|25|5|8|0|2"},
            {"item1", "503|3|1|0|0|1"}};
}

// Takes the record by value, so the caller's own stays whole. A key the record lacks is added,
// which is how item2 gets into a two-slot record.
json with(json record, const char* key, json value)
{
    record[key] = std::move(value);
    return record;
}

// What a reply would change if it were booked. The defaulted operator== compares every member, the
// json ones by content; state not listed here is not watched by run().
struct Snapshot {
    int64_t ug, ucoin;
    int buycoin;
    json items, blackShop, camp;
    bool operator==(const Snapshot&) const = default;
};

// The json members are copies, so a later booking shows up as a difference instead of changing the
// earlier snapshot with it.
Snapshot snapshot()
{
    const auto& u = User::getInstance();
    return {u.ug, u.ucoin, u.buycoin, ZUVO_Item, u.blackShop, u.tuntianData};
}

// Damage common to all: a failed status, a refused payload, no reply.
std::vector<localserver::ScriptedReply> failures()
{
    // run() relies on this order: index 2, the empty 500 answer, is the one it lets pass without a
    // prompt. The outer number is the status of the call and the inner one the shop's verdict, so
    // {1, {0, ...}} is a call that worked and a request refused.
    return {localserver::ScriptedReply::withJson({0, "服务器维护中"}),
            localserver::ScriptedReply::withJson({1, {0, "条件不足"}}), localserver::ScriptedReply::withText("", 500),
            localserver::ScriptedReply::withJson({1, "不是列表"})};
}

} // namespace

class ShopDamageTest : public ShopTest {
protected:
    // trigger has to send exactly one request for func, since run() counts them. With damaged left
    // empty, only the replies of failures() are played.
    struct Case {
        std::string func;
        std::function<void()> trigger;
        std::vector<json> damaged; // granted replies the handler cannot book
    };

    void SetUp() override
    {
        ShopTest::SetUp();
        User::getInstance().vip = 3;
        ZUVO_Item = json::array({{{"uid", "1"}, {"itemid", "7"}, {"count", "900"}},
                                 {{"uid", "1"}, {"itemid", "512"}, {"count", "100"}}});
        open();
    }

    // Plays failures() first and c.damaged after it, so a trace of "damage 5" means c.damaged[1].
    // trigger runs once per reply on the same layer, which therefore has to stay usable after each
    // failure.
    void run(const Case& c)
    {
        std::vector<localserver::ScriptedReply> replies = failures();
        for (const auto& d : c.damaged)
            replies.push_back(localserver::ScriptedReply::withJson(d));
        for (size_t i = 0; i < replies.size(); ++i) {
            SCOPED_TRACE(c.func + " damage " + std::to_string(i));
            server.setRule(c.func, replies[i]);
            // Taken anew each round, like the trap count and the cleared prompt, so the checks
            // below speak of this reply alone.
            const auto before = snapshot();
            const int trappedBefore = trapped;
            const size_t sent = calls(c.func).size();
            clearPrompt();
            c.trigger();
            // A failed ASSERT returns from run() only; the test body that called it goes on.
            ASSERT_TRUE(settle());
            pumpFor(0.05);
            // Exactly one more call: a tap that missed its button fails here, and so does a silent
            // retry.
            EXPECT_EQ(calls(c.func).size(), sent + 1);
            EXPECT_TRUE(snapshot() == before);
            EXPECT_FALSE(scene->getChildByTag(MainLayer::kLoadingTag));
            // A text prompt for failures and refusals, the trap for what
            // cannot be read; no reply at all shows nothing.
            const bool noReply = i == 2;
            if (!noReply) {
                EXPECT_TRUE(trapped > trappedBefore || !prompt().empty());
            }
        }
    }
    // Searches the children from the back, so of several FastBuy popups the last one gets the tap.
    // With none there nothing is tapped, and run() then misses its request.
    void tapLast(const char* name = "Button")
    {
        for (auto it = main->children().rbegin(); it != main->children().rend(); ++it)
            if (auto popup = std::dynamic_pointer_cast<FastBuy>(*it)) {
                harness.tap(in(popup->panels()[0].widget, name));
                return;
            }
    }
};

TEST_F(ShopDamageTest, CommonHonourAndCoins)
{
    ZUVOBuyGoods(606);
    // These come after the four common failures, as damage 4 to 11. The popup opened above serves
    // every round. 9223372036854775808 is one more than an int64_t can hold.
    run({"buyNormalShopItem", [&] { tapLast(); },
         {{1, {1}}, {1, {1, {{"itemid", "606"}}, 20}}, {1, {1, {{"itemid", "x"}, {"count", 1}}, 20}},
          {1, {1, {{"itemid", 606}, {"count", 1}}, "lots"}}, {1, {1, {{"itemid", 606}, {"count", 1e300}}, 20}},
          // Numbers beyond what a count holds are not booked.
          {1, {1, {{"itemid", 606}, {"count", 1}}, -1e300}},
          {1, {1, {{"itemid", 606}, {"count", "9223372036854775808"}}, 20}},
          {1, {1, {{"itemid", "1e300"}, {"count", 1}}, 20}}}});

    // Collected first and removed afterwards, because removing a popup changes the list of
    // children that the first loop walks.
    std::vector<engine::Ptr<engine::Node>> popups;
    for (const auto& child : main->children())
        if (std::dynamic_pointer_cast<FastBuy>(child))
            popups.push_back(child);
    for (const auto& popup : popups)
        popup->removeFromParent();
    auto honour = show<HonorConvertLayer>(HONOR_LAYER);
    // The handler wants a list of three numbers: [4, 1] is one short, and an object or a name in
    // the first place is refused as well.
    run({"buyHonorShopItem", [&] { tapRow(honour->list(), 0); },
         {{1, {1}}, {1, {1, json::array({4, 1})}}, {1, {1, {{"itemid", 4}}}}, {1, {1, json::array({"神器", 1, 1500})}},
          {1, {1, json::array({4, 1, "9223372036854775808"})}}, {1, {1, json::array({4, 1e300, 10})}}}});

    auto coins = std::dynamic_pointer_cast<BuyCoinLayer>(ZUVOOpenPopup("showBackpackLayerWithTag", {.kind = 5}));
    // Both functions get the same replies; only the button's tag differs. Some replies carry a
    // good ug and ucoin beside a missing or oversized buycoin, and the snapshot must still match,
    // so no part may be booked before the whole has been read.
    for (const char* func : {"buyCoin", "buyCoinAll"})
        run({func, [&, func] { harness.tap(coins->widget(std::string(func) == "buyCoin" ? 4016 : 4007)); },
             {{1, {1}}, {1, {1, 20000}}, {1, {1, 20000, {{"ug", 1}, {"ucoin", 2}}}},
              {1, {1, "多", {{"ug", 1}, {"ucoin", 2}, {"buycoin", 1}}, 0, {"1"}}},
              {1, {1, 1e300, {{"ug", 1}, {"ucoin", 2}, {"buycoin", 1}}, 0, {"1"}}},
              {1, {1, 20000, {{"ug", "-9223372036854775809"}, {"ucoin", 2}, {"buycoin", 1}}, 0, {"1"}}},
              {1, {1, 20000, {{"ug", 1}, {"ucoin", 2}, {"buycoin", 1e300}}, 0, {"1"}}}}});
    EXPECT_FALSE(swallowing());
}

TEST_F(ShopDamageTest, SecretShop)
{
    auto shop = show<ShopLayer>(BLACK_LAYER);
    // One bad slot refuses the whole list: with item1 at "22|x|1|0|0", the good item0 gets no row
    // either.
    run({"getSecShopData", [&] { shop->load(); },
         {{1, {1}},
          {1, {1, {{"ts", 1}}}},
          {1, {1, {{"refreshtime", "soon"}, {"ts", 1}, {"refreshcount", 0}}}},
          {1, {1, with(secretRecord(), "item0", "21|30")}},
          {1, {1, with(secretRecord(), "item1", "22|x|1|0|0")}}}});
    EXPECT_EQ(shop->page().list->getItemCount(), 0u);
    // A slot naming an item the tables lack is left out.
    reply("getSecShopData", {1, with(secretRecord(), "item2", "99999|5|1|0|0")});
    shop->load();
    settle();
    EXPECT_EQ(shop->page().list->getItemCount(), 2u);
    EXPECT_EQ(User::getInstance().blackShop["item2"], "99999|5|1|0|0");
    // A copy, compared again after three runs that each fail to buy or refresh.
    const auto kept = User::getInstance().blackShop;
    run({"buyOneItem", [&] { tapRow(shop->page().list, 0); }, {}});
    // Two taps make one request: the first opens the confirm and the second sends.
    run({"buyAll", [&] {
             harness.tap(shop->page().buyAll);
             harness.tap(alert()->confirmButton());
         },
         {}});
    run({"refreshSecShopByUg", [&] {
             harness.tap(shop->page().refresh);
             harness.tap(alert()->confirmButton());
         },
         {}});
    EXPECT_EQ(User::getInstance().blackShop, kept);
}

TEST_F(ShopDamageTest, GeneralsShop)
{
    auto shop = show<ShopWuJiang>(Shop_WuJiang);
    run({"getPartnerShopData", [&] { shop->load(); },
         {{1, {1}}, {1, {1, {{"refreshtime", 1}}}}, {1, {1, with(generalsRecord(), "item0", "90001|25|5")}},
          {1, {1, with(generalsRecord(), "refreshcount", "many")}}}});
    EXPECT_EQ(shop->page().list->getItemCount(), 0u);
    reply("getPartnerShopData", {1, with(generalsRecord(), "item2", "99999|1|1|0|0|2")});
    shop->load();
    settle();
    // An ASSERT, since the runs below tap row 0 and need the list to be filled.
    ASSERT_EQ(shop->page().list->getItemCount(), 2u);
    run({"buyOnePartnerItem", [&] { tapRow(shop->page().list, 0); }, {}});
    run({"buyPartnerAll", [&] {
             harness.tap(shop->page().buyAll);
             harness.tap(alert()->confirmButton());
         },
         {}});
    run({"refreshPartnerShopByUg", [&] {
             harness.tap(shop->page().refresh);
             harness.tap(alert()->confirmButton());
         },
         {}});
}

TEST_F(ShopDamageTest, EquipmentShopAndFood)
{
    // Code 0 is the row without goods and 11010223 a piece of equipment, hence the tap on row 1
    // below. With reset at 2 the refresh asks for a confirm; at 0 it would send at once.
    server.setRule("getShopnew", Reply_::withJson({1, {1, {{"goods", "0,11010223"}, {"buys", ""}, {"reset", "2"}, {"n", 0}}}}));
    auto shop = show<ShopLayer>(SHOP_LAYER);
    ASSERT_EQ(shop->goods().size(), 2u);
    run({"getShopnew", [&] { shop->load(); },
         {{1, {1}}, {1, {1, {{"goods", {{"a", 1}}}, {"reset", 0}}}}, {1, {1, {{"goods", "0,x"}, {"reset", 0}}}}}});
    // An unreadable reload keeps the goods already loaded, where a first load that fails leaves
    // the list empty.
    EXPECT_EQ(shop->goods().size(), 2u);
    run({"buyEquip", [&] { tapRow(shop->page().list, 1); },
         {{1, {2}}, {1, {2, {{"itemid", 6}}, 100}}, {1, {2, {{"itemid", 6}, {"count", 5}}, 100}},
          {1, {2, {{"itemid", 21}, {"count", 1}}, "many"}}}});
    run({"resetShop", [&] {
             harness.tap(shop->page().refresh);
             harness.tap(alert()->confirmButton());
         },
         {{1, {1}}, {1, {1, {{"goods", "0"}}}}}});
    run({"buyEquipNewAll", [&] {
             harness.tap(shop->page().buyAll);
             harness.tap(alert()->confirmButton());
         },
         {{1, {1}}, {1, {1, "x", 5}}, {1, {1, 5}}}});

    auto food = FoodShopLayer::create();
    main->addChild(food, 50);
    run({"buysoucai", [&] { tapRow(food->list(), 0); }, {}});
}
