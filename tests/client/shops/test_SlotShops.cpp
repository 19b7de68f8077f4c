// The secret, generals and equipment shops: lists, button places, totals,
// purchases, rolls, and the countdowns on the headless clock.
#include "ShopFixture.h"
#include "Layer/ShopLayer/ShopLayer.h"
#include "Layer/ShopLayer/ShopSprite.h"
#include "Layer/ShopLayer/ShopWuJiang.h"
#include "Layer/MainLayer/TopLayer.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "Singleton/ZUVOEvents.h"
#include "engine/base/EventDispatcher.h"

using namespace ZUVO_MAINLAYER;

namespace {

using nlohmann::json;

// 2026-03-02 15:00 UTC, the fixture's device zone.
constexpr int64_t kAt = 1772463600;

// refreshtime stays at kAt and ts is moved back by renewIn, so the layer counts down exactly
// renewIn seconds: 3600 puts ts at 14:00. buffLeft runs from ts as well, so 0 means the coin buff
// ends at that moment. The values are strings.
json secretRecord(int64_t renewIn, json slots, int64_t refreshcount = 0, int64_t buffLeft = 100)
{
    json record = {{"refreshcount", std::to_string(refreshcount)}, {"refreshtime", std::to_string(kAt)},
                   {"ts", std::to_string(kAt - renewIn)}, {"doublecoin", std::to_string(kAt - renewIn + buffLeft)},
                   {"doubleexp", "0"}, {"doubledrop", "0"}};
    // There are always ten slots; those without an entry are "0", and entries past the tenth are
    // dropped.
    for (int i = 0; i < 10; ++i)
        record["item" + std::to_string(i)] = i < static_cast<int>(slots.size()) ? slots[static_cast<size_t>(i)] : json("0");
    return record;
}

// The fields are item, diamonds, count, coins and a bought flag. Item 23 is already bought, so its
// 120 diamonds must not appear in any total.
json threeSlots() { return json::array({"21|30|1|0|0", "22|0|1|20000|0", "23|120|1|0|1"}); }

// Holds numbers where secretRecord() holds strings. ts follows refreshtime, so moving the renewal
// to another hour leaves the countdown at renewIn.
json generalsRecord(int64_t renewIn, json slots, int64_t refreshcount = 0, int64_t refreshtime = kAt)
{
    json record = {{"refreshcount", refreshcount}, {"refreshtime", refreshtime}, {"ts", refreshtime - renewIn}};
    for (int i = 0; i < 10; ++i)
        record["item" + std::to_string(i)] = i < static_cast<int>(slots.size()) ? slots[static_cast<size_t>(i)] : json("0");
    return record;
}

// The fields are id, price, count, tenths of the price, a bought flag and the currency, where 2 is
// diamonds and 1 is crystals, held as item 512. The first costs 25 × 8 / 10 = 20 diamonds, the
// second 23 crystals, and the third is bought.
json generalsSlots() { return json::array({"90001|25|5|8|0|2", "503|33|1|7|0|1", "512|40|10|0|1|2"}); }

} // namespace

class SlotShopTest : public ShopTest {
protected:
    engine::Ptr<ShopLayer> secret(json record)
    {
        // Set before show(), because the layer asks for its list while it opens.
        reply("getSecShopData", {1, std::move(record)});
        return show<ShopLayer>(BLACK_LAYER);
    }
    engine::Ptr<ShopWuJiang> generals(json record)
    {
        reply("getPartnerShopData", {1, std::move(record)});
        return show<ShopWuJiang>(Shop_WuJiang);
    }
    static engine::Vec2 at(const engine::Ptr<ui::Widget>& w) { return w->getPosition(); }
    // Advances in quarter seconds and settles after each, so a request sent by a countdown is
    // answered before the next step. The time is rounded up to whole steps: tick(3.2) takes 13 of
    // them, 3.25 s.
    void tick(double seconds)
    {
        for (double t = 0; t < seconds; t += 0.25) {
            harness.advance(0.25);
            settle();
        }
    }
};

TEST_F(SlotShopTest, SecretShopListsPlacesAndNames)
{
    auto shop = secret(secretRecord(3600, threeSlots()));
    ASSERT_TRUE(shop);
    ASSERT_EQ(shop->goods().size(), 3u);
    EXPECT_EQ(*shop->goods()[0].itemID, 21);
    EXPECT_EQ(shop->goods()[1].buyType, 1);
    EXPECT_EQ(shop->goods()[1].price, 20000);
    EXPECT_EQ(*shop->goods()[2].itemID, 23);
    // The bought slot is left out: 30 diamonds, not 150.
    EXPECT_EQ(shop->diamondTotal(), 30);
    EXPECT_EQ(shop->coinTotal(), 20000);
    EXPECT_TRUE(in(shop->page().list->getItem(2), "Panel_16")->isVisible());
    // A row's buy button is the picture that carries its word.
    auto buy = std::dynamic_pointer_cast<ui::Button>(in(shop->page().list->getItem(0), "BuyButton"));
    ASSERT_TRUE(buy);
    EXPECT_EQ(buy->getNormalFile(), "btn_shop_goumai_01.png");
    // With the buff time showing, the three stand 196 apart around 320. The label names 18 because
    // a renewal at 15:00 belongs to the stretch from 12 to 18.
    EXPECT_EQ(at(shop->page().time), (engine::Vec2{124, 146}));
    EXPECT_EQ(at(shop->page().buyAll), (engine::Vec2{320, 146}));
    EXPECT_EQ(at(shop->page().refresh), (engine::Vec2{516, 146}));
    // Renewal at 15:00 device time.
    EXPECT_EQ(text(shop->page().label), lang("IDL5006") + "18" + lang("IDL5007"));
    EXPECT_EQ(User::getInstance().blackShop["refreshtime"], std::to_string(kAt));
    // refreshtime less ts, untouched by the device's own clock.
    EXPECT_DOUBLE_EQ(shop->countdown(), 3600);

    // Every slot empty, no buff: the refresh button alone in the middle.
    reply("getSecShopData", {1, secretRecord(3600, json::array(), 0, 0)});
    shop->load();
    settle();
    EXPECT_EQ(shop->page().list->getItemCount(), 0u);
    EXPECT_FALSE(shop->page().buyAll->isVisible());
    EXPECT_FALSE(shop->page().time->isVisible());
    EXPECT_EQ(at(shop->page().refresh), (engine::Vec2{320, 146}));
}

TEST_F(SlotShopTest, SecretShopBuysOneSlotAndLeavesABoughtOneToTheServer)
{
    auto shop = secret(secretRecord(3600, threeSlots()));
    ASSERT_TRUE(shop);
    // The count before any purchase, to tell a refusal, which loads nothing, from a success, which
    // loads the list once more.
    const size_t loads = calls("getSecShopData").size();
    // The bought slot's button asks as well; the server's refusal changes nothing.
    server.setRule("buyOneItem", Reply_::withJson({1, {0, "已购买"}}));
    tapRow(shop->page().list, 2);
    settle();
    ASSERT_EQ(calls("buyOneItem").size(), 1u);
    // param is a list holding the slot's number, not the item's id.
    EXPECT_EQ(calls("buyOneItem")[0].field("param"), "[2]");
    EXPECT_TRUE(prompted("已购买"));
    EXPECT_EQ(held(23), 0);
    EXPECT_EQ(calls("getSecShopData").size(), loads);

    reply("buyOneItem", {1});
    tapRow(shop->page().list, 1);
    settle();
    ASSERT_EQ(calls("buyOneItem").size(), 2u);
    EXPECT_EQ(calls("buyOneItem")[1].field("param"), "[1]");
    // Slot 1 costs 20000 coins, and only one of the two requests was granted, so the price is
    // taken once.
    EXPECT_EQ(User::getInstance().ucoin, 30000);
    EXPECT_EQ(held(22), 1);
    EXPECT_EQ(calls("getSecShopData").size(), loads + 1);
}

TEST_F(SlotShopTest, SecretShopBuysAllAndRolls)
{
    auto shop = secret(secretRecord(3600, threeSlots()));
    ASSERT_TRUE(shop);
    auto& user = User::getInstance();
    // One diamond short of the total of 30, the nearest amount that must send nothing.
    user.ug = 29;
    harness.tap(shop->page().buyAll);
    settle();
    EXPECT_TRUE(calls("buyAll").empty());
    // Clears whatever the shortage put up, so that the next alert() is the confirm for buying all.
    if (alert())
        main->removeChild(alert());
    user.ug = 100;
    harness.tap(shop->page().buyAll);
    ASSERT_TRUE(alert());
    EXPECT_TRUE(alertSays(ZUVOFormatText(lang("ID8080"), {20000, 30})));
    reply("buyAll", {1});
    harness.tap(alert()->confirmButton());
    settle();
    EXPECT_EQ(user.ug, 70);
    EXPECT_EQ(user.ucoin, 30000);
    EXPECT_EQ(held(21), 1);
    EXPECT_EQ(held(22), 1);
    // Item 23 was bought before, so buying all neither charges for it nor adds it to the bag.
    EXPECT_EQ(held(23), 0);

    tick(5); // the flying goods take their taps until they have gone
    // The roll's price comes from refreshcount: 14 costs 120. Only 70 diamonds are left when the
    // button is tapped and the confirm still opens; ug is raised before confirming, and 500 - 120
    // leaves 380.
    reply("getSecShopData", {1, secretRecord(3600, threeSlots(), 14)});
    shop->load();
    settle();
    harness.tap(shop->page().refresh);
    ASSERT_TRUE(alert());
    EXPECT_TRUE(alertSays(lang("ID2035") + "120" + lang("ID2036")));
    user.ug = 500;
    reply("refreshSecShopByUg", {1});
    harness.tap(alert()->confirmButton());
    settle();
    EXPECT_EQ(user.ug, 380);
    EXPECT_EQ(calls("refreshSecShopByUg").size(), 1u);
}

// A slot naming an item the tables lack has no row, yet buy-all buys it:
// the confirm and the diamonds taken count it, and the top bar agrees.
TEST_F(SlotShopTest, BuyAllCountsTheSlotsTheListLeavesOut)
{
    auto& user = User::getInstance();
    // Reads the label anew at each call, and gives a plain text when there is no top bar, so a
    // missing one fails the comparison instead of crashing the test.
    auto diamondsShown = [&] {
        auto top = dynamic_cast<TopLayer*>(main->topLayer());
        return top ? text(ui::findByTag(top->titlePanel(), TopLayer::yuanbaonum)) : std::string("no top bar");
    };
    user.ug = 100;
    // Item 99999 has no row, but its 50 diamonds count: 30 + 50 = 80 in the confirm, and 100 - 80
    // leaves 20.
    auto shop = secret(secretRecord(3600, json::array({"21|30|1|0|0", "22|0|1|20000|0", "99999|50|1|0|0"})));
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->page().list->getItemCount(), 2u);
    harness.tap(shop->page().buyAll);
    ASSERT_TRUE(alert());
    EXPECT_TRUE(alertSays(ZUVOFormatText(lang("ID8080"), {20000, 80})));
    reply("buyAll", {1});
    harness.tap(alert()->confirmButton());
    settle();
    EXPECT_EQ(user.ug, 20);
    EXPECT_EQ(diamondsShown(), "20");
    tick(5); // the flying goods take their taps until they have gone

    // Purse and bag start afresh, so the second shop's sums do not depend on the first. A discount
    // of 0 is the full price, so the unlisted slot adds 30 to the 20 of the first; the 23 crystals
    // are counted apart.
    user.ug = 100;
    ZUVO_Item = json::array({{{"uid", "1"}, {"itemid", "512"}, {"count", "100"}}});
    auto wujiang = generals(generalsRecord(3600, json::array({"90001|25|5|8|0|2", "99999|30|1|0|0|2", "503|33|1|7|0|1"})));
    ASSERT_TRUE(wujiang);
    EXPECT_EQ(wujiang->page().list->getItemCount(), 2u);
    EXPECT_EQ(wujiang->diamondTotal(), 50);
    harness.tap(wujiang->page().buyAll);
    ASSERT_TRUE(alert());
    EXPECT_TRUE(alertSays(ZUVOFormatText(lang("ID3315"), {50, 23})));
    reply("buyPartnerAll", {1});
    harness.tap(alert()->confirmButton());
    settle();
    EXPECT_EQ(user.ug, 50);
    EXPECT_EQ(held(512), 77);
    EXPECT_EQ(diamondsShown(), "50");
}

TEST_F(SlotShopTest, SecretCountdownReloadsAtZeroAndStopsWithTheLayer)
{
    auto shop = secret(secretRecord(3, threeSlots()));
    ASSERT_TRUE(shop);
    // Counted after opening, so only reloads show up in the sums below.
    const size_t first = calls("getSecShopData").size();
    // The reload's record counts 10 s from its own time.
    reply("getSecShopData", {1, secretRecord(10, threeSlots())});
    // 3.25 s pass the 3 s of the first record, and the new record's 10 s keep the rest of the tick
    // from asking again.
    tick(3.2);
    EXPECT_EQ(calls("getSecShopData").size(), first + 1);
    // Time away carrying the count past zero starts no reload.
    harness.director().eventDispatcher().dispatchCustomEvent(APP_DIFFTIME, int64_t{20});
    tick(3);
    EXPECT_EQ(calls("getSecShopData").size(), first + 1);
    EXPECT_LT(shop->countdown(), 0);
    // Once the layer is gone, neither its event nor its countdown may ask. The 1 s record would
    // give itself away with further loads within the 3 s.
    main->setLayer(INDEX_LAYER);
    ZUVODispatchEvent("refreshBlackShop");
    reply("getSecShopData", {1, secretRecord(1, threeSlots())});
    tick(3);
    EXPECT_EQ(calls("getSecShopData").size(), first + 1);
}

TEST_F(SlotShopTest, GeneralsShopPricesTotalsAndBuyAll)
{
    ZUVO_Item = json::array({{{"uid", "1"}, {"itemid", "512"}, {"count", "100"}}});
    auto shop = generals(generalsRecord(3600, generalsSlots()));
    ASSERT_TRUE(shop);
    ASSERT_EQ(shop->goods().size(), 3u);
    EXPECT_EQ(shop->goods()[0].price, 20);
    EXPECT_EQ(*shop->goods()[0].partnerId, 90001);
    // 33 × 7 / 10 = 23.1, rounded down.
    EXPECT_EQ(shop->goods()[1].price, 23);
    EXPECT_EQ(shop->goods()[1].star, 3);
    EXPECT_TRUE(shop->goods()[2].isSell);
    EXPECT_EQ(shop->diamondTotal(), 20);
    EXPECT_EQ(shop->crystalTotal(), 23);
    EXPECT_EQ(text(shop->crystalCount()), "100");
    auto cell = std::dynamic_pointer_cast<ShopSprite>(shop->page().list->getItem(0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(text(cell->part("MoneyLabel")), "20");
    EXPECT_EQ(cell->kind(), 5);
    // Two buttons share the row here, each 143 from the middle at 329.
    EXPECT_EQ(at(shop->page().buyAll), (engine::Vec2{186, 146}));
    EXPECT_EQ(at(shop->page().refresh), (engine::Vec2{472, 146}));

    auto& user = User::getInstance();
    // One below the 20 diamonds needed, while the crystals suffice; a shortage in one currency is
    // enough to stop the request.
    user.ug = 19;
    harness.tap(shop->page().buyAll);
    settle();
    EXPECT_TRUE(calls("buyPartnerAll").empty());
    if (alert())
        main->removeChild(alert());
    user.ug = 100;
    harness.tap(shop->page().buyAll);
    ASSERT_TRUE(alert());
    EXPECT_TRUE(alertSays(ZUVOFormatText(lang("ID3315"), {20, 23})));
    reply("buyPartnerAll", {1});
    // The next list never comes: the bag already holds the goods.
    server.setRule("getPartnerShopData", Reply_::withJson({1, {0, "稍后再试"}}));
    harness.tap(alert()->confirmButton());
    settle();
    EXPECT_EQ(user.ug, 80);
    // 100 crystals less 23. The bought third slot holds ten of this same item, so 87 here would
    // mean it had been granted again.
    EXPECT_EQ(held(512), 77);
    EXPECT_EQ(held(90001), 5);
    EXPECT_EQ(held(503), 1);
}

TEST_F(SlotShopTest, GeneralsRenewalCostsAndNotices)
{
    auto shop = generals(generalsRecord(3600, generalsSlots(), 0));
    ASSERT_TRUE(shop);
    auto& user = User::getInstance();
    // A refresh count of 0 makes the first renewal free: the tap sends at once, with no confirm,
    // and the diamonds stay at 1000.
    reply("refreshPartnerShopByUg", {1});
    harness.tap(shop->page().refresh);
    settle();
    EXPECT_FALSE(alert());
    EXPECT_EQ(calls("refreshPartnerShopByUg").size(), 1u);
    EXPECT_EQ(user.ug, 1000);
    // Each count needs its own load, since the cost is read from the record on show. The alert is
    // removed each time so that the next round finds its own; 40 shows that the cost stays at 30.
    for (auto [count, cost] : std::vector<std::pair<int, int>>{{1, 20}, {2, 25}, {3, 30}, {40, 30}}) {
        reply("getPartnerShopData", {1, generalsRecord(3600, generalsSlots(), count)});
        shop->load();
        settle();
        harness.tap(shop->page().refresh);
        ASSERT_TRUE(alert()) << count;
        EXPECT_TRUE(alertSays(lang("ID2035") + std::to_string(cost) + lang("ID2036")));
        main->removeChild(alert());
    }
    // Every slot bought: no buy-all, the refresh alone in the middle;
    // renewal at 22:00 names tomorrow's 9.
    reply("getPartnerShopData", {1, generalsRecord(3600, json::array({"512|40|10|0|1|2"}), 0, kAt + 7 * 3600)});
    shop->load();
    settle();
    EXPECT_FALSE(shop->page().buyAll->isVisible());
    EXPECT_EQ(at(shop->page().refresh), (engine::Vec2{320, 146}));
    EXPECT_EQ(text(shop->page().label), lang("ID8014") + "9" + lang("IDL5007"));
}

TEST_F(SlotShopTest, GeneralsCountdownAndUnload)
{
    auto shop = generals(generalsRecord(2, generalsSlots()));
    ASSERT_TRUE(shop);
    const size_t first = calls("getPartnerShopData").size();
    // The 100 s record keeps the countdown quiet, so the second load below can only come from the
    // event.
    reply("getPartnerShopData", {1, generalsRecord(100, generalsSlots())});
    tick(2.2);
    EXPECT_EQ(calls("getPartnerShopData").size(), first + 1);
    ZUVODispatchEvent("refreshWujiangShop");
    settle();
    EXPECT_EQ(calls("getPartnerShopData").size(), first + 2);
    // The test's own pointer keeps the shop alive after the main layer lets it go, so it can still
    // be asked whether it is loaded. From here the event and the countdown must both have no
    // effect.
    main->setLayer(INDEX_LAYER);
    EXPECT_FALSE(shop->isInit());
    ZUVODispatchEvent("refreshWujiangShop");
    reply("getPartnerShopData", {1, generalsRecord(1, generalsSlots())});
    tick(3);
    EXPECT_EQ(calls("getPartnerShopData").size(), first + 2);
}

TEST_F(SlotShopTest, EquipmentShopRowsTotalsAndRefresh)
{
    // The bare 0 makes the row without goods. 11010223 costs 400 × 8 / 10 = 320 diamonds; 2330004
    // is listed in buys, so its 330 stays out of the total. n of 20 gives the luck of 300%.
    reply("getShopnew", {1, {{"goods", "0,11010223,2330004"}, {"buys", "2330004"}, {"reset", "0"}, {"n", "20"}}});
    auto shop = show<ShopLayer>(SHOP_LAYER);
    ASSERT_TRUE(shop);
    ASSERT_EQ(shop->goods().size(), 3u);
    EXPECT_FALSE(shop->goods()[0].eId || shop->goods()[0].itemID); // the VIP row
    EXPECT_EQ(shop->goods()[1].price, 320);
    // The index is the place in goods, with the VIP row counted as 0.
    EXPECT_EQ(shop->goods()[1].index, 1);
    EXPECT_TRUE(shop->goods()[2].isSell);
    EXPECT_EQ(shop->diamondTotal(), 320);
    EXPECT_EQ(shop->coinTotal(), 0);
    EXPECT_EQ(text(shop->page().luck), lang("ID2213") + "：300%");
    harness.tap(shop->page().buyAll);
    ASSERT_TRUE(alert());
    EXPECT_TRUE(alertSays(ZUVOFormatText(lang("ID8082"), {320})));
    main->removeChild(alert());
    // reset 0: no confirm, nothing taken.
    reply("resetShop", {1, {{"goods", "0,2330004"}, {"buys", ""}, {"reset", "1"}, {"n", "0"}}});
    harness.tap(shop->page().refresh);
    settle();
    EXPECT_EQ(calls("resetShop").size(), 1u);
    EXPECT_EQ(User::getInstance().ug, 1000);
    EXPECT_EQ(shop->refreshCount(), 1);
    EXPECT_EQ(shop->diamondTotal(), 330);
}
