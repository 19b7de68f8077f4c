// The goods cell: looks by kind, VIP tier and record; the buy checks in
// their order; the replies of buyEquip, the slot purchases and the food
// packs.
#include "ShopFixture.h"
#include "Layer/ShopLayer/FoodShopLayer.h"
#include "Layer/ShopLayer/ShopSprite.h"
#include "engine/base/EventDispatcher.h"

using shop::ShopGoodsRecord;

namespace {

ShopGoodsRecord itemGood(int64_t item, int64_t price, int buyType)
{
    ShopGoodsRecord good;
    good.itemID = item;
    good.itemCount = 2;
    good.price = price;
    good.buyType = buyType;
    good.index = 2;
    return good;
}

} // namespace

class ShopCellTest : public ShopTest {
protected:
    engine::Ptr<ShopSprite> place(const ShopGoodsRecord& good, int index, std::optional<int> kind)
    {
        if (!main)
            open();
        auto cell = ShopSprite::create(good, index, kind);
        cell->setPosition({30, 400});
        main->addChild(cell, 50);
        return cell;
    }
};

TEST_F(ShopCellTest, FlagsSoldMarksAndVipRows)
{
    auto good = itemGood(21, 30, 2);
    good.rate = 8;
    auto cell = place(good, 2, std::nullopt);
    EXPECT_TRUE(cell->part("RateBg")->isVisible());
    EXPECT_EQ(text(cell->part("RateLabel")), "8");
    good.rate = 10;
    EXPECT_FALSE(place(good, 2, std::nullopt)->part("RateBg")->isVisible());

    // Below VIP 3 the first good of a list is not a VIP good; at VIP 9 the
    // first three are and no VIP row heads the list.
    struct Case {
        int vip, index, goodIndex;
        shop::CellLook look;
        bool vipGood;
    } cases[] = {{0, 1, 0, shop::CellLook::Vip, false},  {0, 2, 1, shop::CellLook::Goods, false},
                 {3, 2, 1, shop::CellLook::Goods, true}, {9, 1, 1, shop::CellLook::Goods, true},
                 {9, 3, 3, shop::CellLook::Goods, true}, {9, 4, 4, shop::CellLook::Goods, false}};
    for (const auto& c : cases) {
        User::getInstance().vip = c.vip;
        auto g = itemGood(21, 30, 2);
        g.index = c.goodIndex;
        auto row = place(c.look == shop::CellLook::Vip ? ShopGoodsRecord{} : g, c.index, std::nullopt);
        EXPECT_EQ(row->look(), c.look) << c.vip << " " << c.index;
        if (c.look == shop::CellLook::Goods) {
            EXPECT_EQ(row->part("Cloud1")->isVisible(), c.vipGood) << c.vip << " " << c.index;
        }
    }
    User::getInstance().vip = 4;
    auto vipRow = place({}, 1, std::nullopt);
    EXPECT_EQ(text(vipRow->part("VipLevel")), "1");
    EXPECT_EQ(text(vipRow->part("OpenLabel2")), "VIP6");
    EXPECT_FALSE(vipRow->part("BuyButton")->isVisible());

    auto sold = itemGood(21, 30, 2);
    sold.isSell = true;
    sold.blackItem = 3;
    auto soldCell = place(sold, 2, 5);
    EXPECT_TRUE(soldCell->part("SellOver")->isVisible());
    harness.tap(soldCell->buyButton());
    harness.tap(soldCell->part("CellImageBg"));
    settle();
    EXPECT_TRUE(calls("buyOnePartnerItem").empty());
}

TEST_F(ShopCellTest, BuyChecksComeInOrder)
{
    auto& user = User::getInstance();
    user.ug = 10;
    user.ucoin = 0;
    // Diamonds short: the not-enough message, no request.
    place(itemGood(21, 30, 2), 2, std::nullopt)->buy();
    EXPECT_TRUE(alert());
    main->removeChild(alert());
    // Coins short outside the generals shop: the coin adviser.
    place(itemGood(21, 30, 1), 2, std::nullopt)->buy();
    EXPECT_TRUE(alert());
    main->removeChild(alert());
    settle();
    EXPECT_TRUE(server.requests().size() == calls("getHomePageInfo").size() + calls("getBarrack").size() +
                                               calls("getshoucai").size() + calls("getNews").size() +
                                               calls("getForgeInfonew").size() + calls("getUinfo").size());
    // A generals good paid in crystals is not refused for want of coins.
    ZUVO_Item = json::array({{{"uid", "1"}, {"itemid", "512"}, {"count", "40"}}});
    auto crystals = itemGood(90001, 30, 1);
    crystals.wujiang = true;
    crystals.blackItem = 4;
    reply("buyOnePartnerItem", {1});
    int reloads = 0;
    harness.director().eventDispatcher().addCustomListener("refreshWujiangShop", [&](engine::EventCustom&) { ++reloads; }, 1);
    place(crystals, 2, 5)->buy();
    settle();
    ASSERT_EQ(calls("buyOnePartnerItem").size(), 1u);
    EXPECT_EQ(calls("buyOnePartnerItem")[0].field("param"), "[4]");
    EXPECT_EQ(held(512), 10);
    EXPECT_EQ(held(90001), 2);
    EXPECT_EQ(reloads, 1);
}

TEST_F(ShopCellTest, TooFewCrystalsOffersTheWaysToEarnThem)
{
    int battles = 0;
    ZUVOScreens().jump(61, [&](MainScreen&, const nlohmann::json&) { ++battles; });
    open();
    auto good = itemGood(90001, 300, 1);
    good.wujiang = true;
    good.blackItem = 1;
    auto& user = User::getInstance();
    user.isStart = 1; // the battle panel is open
    user.tuntianData = {{"actioncnt", "2"}, {"foodcnt", "500"}};
    place(good, 2, 5)->buy();
    EXPECT_NE(alertText().find(lang("ID3377")), std::string::npos);
    harness.tap(alert()->confirmButton());
    EXPECT_EQ(battles, 1);
    user.tuntianData = {{"actioncnt", "0"}, {"foodcnt", "500"}};
    place(good, 2, 5)->buy();
    EXPECT_NE(alertText().find(lang("ID3379")), std::string::npos);
    harness.tap(alert()->confirmButton());
    EXPECT_FALSE(alert());
    settle();
    EXPECT_TRUE(calls("buyOnePartnerItem").empty());
}

TEST_F(ShopCellTest, BuyEquipBuysOnlyAtTwoAndBooksWhatCame)
{
    open();
    auto& user = User::getInstance();
    ShopGoodsRecord piece;
    piece.eId = 1101;
    piece.price = 320;
    piece.buyType = 2;
    piece.buyID = 11010223;
    piece.index = 2;
    // Inner status 1 is a refusal here.
    reply("buyEquip", {1, "已售出"});
    place(piece, 2, std::nullopt)->buy();
    settle();
    EXPECT_TRUE(prompted("已售出"));
    EXPECT_EQ(user.ug, 1000);
    EXPECT_EQ(calls("buyEquip")[0].field("param"), "[11010223]");
    // Bought, but no piece came: only diamonds and coins change.
    reply("buyEquip", {2, {{"itemid", 5}, {"count", 3}}, 777});
    place(piece, 2, std::nullopt)->buy();
    settle();
    EXPECT_EQ(user.ug, 680);
    EXPECT_EQ(user.ucoin, 777);
    EXPECT_TRUE(ZUVO_Equipment.empty());
    reply("buyEquip", {2, {{"itemid", 6}, {"count", {{"eid", 55}, {"ceid", 1101}, {"uplv", 0}}}}, 700});
    place(piece, 2, std::nullopt)->buy();
    settle();
    EXPECT_EQ(user.ug, 360);
    ASSERT_EQ(ZUVO_Equipment.size(), 1u);
}

TEST_F(ShopCellTest, FoodRowsSellTheirPacks)
{
    open();
    auto page = FoodShopLayer::create();
    main->addChild(page, 50);
    ASSERT_EQ(page->list()->getItemCount(), 3u);
    auto second = std::dynamic_pointer_cast<ShopSprite>(page->list()->getItem(1));
    ASSERT_TRUE(second);
    EXPECT_EQ(text(second->part("LevelLabel")), "5000粮草");
    EXPECT_EQ(text(second->part("MoneyLabel")), "50");
    reply("buysoucai", {1});
    tapRow(page->list(), 1);
    settle();
    ASSERT_EQ(calls("buysoucai").size(), 1u);
    EXPECT_EQ(calls("buysoucai")[0].field("param"), "[1]");
    EXPECT_EQ(User::getInstance().tuntianData["foodcnt"], "5500");
    EXPECT_EQ(User::getInstance().ug, 950);
    EXPECT_TRUE(prompted(lang("ID2054") + lang("ID8126") + "*5000"));
}

namespace {

engine::Rect shownBox(const engine::Ptr<engine::Node>& node)
{
    return node->nodeToWorldTransform().apply(engine::Rect({0, 0}, node->getContentSize()));
}

} // namespace

// The price box holds its currency icon (the soul crystals' item picture at
// its 0.6 too), no coin, diamond or honour icon stands out of the coin's by
// more than a quarter, and a sold row shows its mark in the buy button's place,
// clear of the price, and no button: a diamond or coin icon drawn at the
// picture's own size stood out of the box by half its height, the honour
// trophy at twice the coin, and a sold row still offered its button.
TEST_F(ShopCellTest, PriceIconsFitTheirBoxAndASoldRowShowsItsMarkForTheButton)
{
    const float coin = shownBox(place(itemGood(21, 30, 1), 2, std::nullopt)->part("MoneyIcon")).size.height;
    struct Case {
        int buyType;
        std::optional<int> kind;
    };
    for (const Case c : {Case{1, std::nullopt}, Case{2, std::nullopt}, Case{3, std::nullopt}, Case{1, 5}}) {
        SCOPED_TRACE(c.buyType * 10 + c.kind.value_or(0));
        auto good = itemGood(21, 30, c.buyType);
        good.isSell = true;
        auto cell = place(good, 2, c.kind);
        const auto box = shownBox(cell->part("MoneyBg"));
        const auto icon = shownBox(cell->part("MoneyIcon"));
        EXPECT_GE(icon.minY(), box.minY() - 1);
        EXPECT_LE(icon.maxY(), box.maxY() + 1);
        EXPECT_GE(icon.minX(), box.minX() - 1);
        if (!c.kind) {
            EXPECT_LE(icon.size.height, coin * 1.25f);
        }
        auto mark = cell->part("SellOver");
        ASSERT_TRUE(mark->isVisible());
        EXPECT_FALSE(shownBox(mark).intersects(box));
        EXPECT_FALSE(cell->buyButton()->isVisible());
        EXPECT_TRUE(shownBox(mark).intersects(shownBox(cell->buyButton())));
    }
    auto open = place(itemGood(21, 30, 1), 2, std::nullopt);
    EXPECT_TRUE(open->buyButton()->isVisible());
    EXPECT_FALSE(open->part("SellOver")->isVisible());
}
