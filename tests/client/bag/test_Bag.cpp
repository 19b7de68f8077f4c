// The bag screen: what the item tab lists, the equipment grid and its
// cell cache, the counter, the slot price ladder and the cap, the
// purchase's reply, the bag-full warning at every entry, the tabs, the
// listeners while hidden, and the level-10 box's marks.
#include "BagTestEnv.h"

#include "Layer/BackpackLayer/BackpackSelect.h"
#include "Layer/BackpackLayer/BackpackSell.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Singleton/Services/BagService.h"
#include "Singleton/ZUVOCheckState.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOItems.h"
#include "engine/text/Utf8.h"
#include "ui/Find.h"
#include "ui/Text.h"

namespace {

using nlohmann::json;

class BagTest : public BagServerTest {};

TEST_F(BagTest, ItemTabListsByIdAndRule)
{
    // Count 0, ids 8, 602-604, 90001-100000 and 110001-110056 stay out;
    // 110057 (type above 1) is listed beside the hidden 110001.
    hold({{605, 3}, {8, 5}, {12, 0}, {603, 1}, {90005, 2}, {110001, 1}, {4, 10}, {101, 1}, {7, 100}, {1, 9}});
    ZUVO_Item.push_back({{"uid", "7"}, {"itemid", "110057"}, {"count", "1"}});
    openBag();
    std::vector<int64_t> expected = {4, 101, 605};
    if (configures::designRow("cfg_item", 110057) && configures::designRow("cfg_item", 110057)->number("type") > 1)
        expected.push_back(110057);
    EXPECT_EQ(listedItems(), expected);
    // Drawing the grid leaves the shared list in the order it came.
    EXPECT_EQ(ZUVO_Item[0]["itemid"], "605");
    EXPECT_EQ(ZUVO_Item.back()["itemid"], "110057");
}

TEST_F(BagTest, EquipmentGridRowsCounterAndCache)
{
    std::vector<json> pieces;
    for (int i = 1; i <= 6; ++i)
        pieces.push_back(samplePiece(i, 1101, 0));
    own({pieces[0], pieces[1], pieces[2], pieces[3], pieces[4]});
    openBag();
    EXPECT_FLOAT_EQ(bag->equipmentGrid()->getContentSize().height, 130);
    EXPECT_EQ(bag->counter()->getString(), "5 / 50");
    EXPECT_EQ(ZUVO_Bag_Sprite.size(), 5u);
    const auto first = ZUVO_Bag_Sprite.at(1);
    own({pieces[0], pieces[1], pieces[2], pieces[3], pieces[4], pieces[5]});
    ZUVORefreshEquipment();
    EXPECT_FLOAT_EQ(bag->equipmentGrid()->getContentSize().height, 260);
    EXPECT_EQ(ZUVO_Bag_Sprite.at(1), first); // reused, not made again
    EXPECT_EQ(bag->counter()->getString(), "6 / 50");
    // The sixth piece opens the second row at the left.
    EXPECT_FLOAT_EQ(ZUVO_Bag_Sprite.at(6)->getPositionX(), ZUVO_Bag_Sprite.at(1)->getPositionX());
    EXPECT_LT(ZUVO_Bag_Sprite.at(6)->getPositionY(), ZUVO_Bag_Sprite.at(1)->getPositionY());
    // An empty bag keeps the list's size; leaving the scene empties the cache.
    own({});
    ZUVORefreshEquipment();
    EXPECT_EQ(bag->counter()->getString(), "0 / 50");
    bag->removeFromParent();
    EXPECT_TRUE(ZUVO_Bag_Sprite.empty());
}

TEST_F(BagTest, SlotPriceLadderAndCap)
{
    // Capacity before a purchase, its price in diamonds and the purchases
    // left: fifteen purchases of ten slots take the bag from 50 to 200.
    struct Step {
        int64_t capacity, price, left;
    };
    const Step ladder[] = {
        {50, 100, 15},   {60, 100, 14},   {70, 200, 13},   {80, 300, 12},   {90, 500, 11},
        {100, 800, 10},  {110, 1300, 9},  {120, 1800, 8},  {130, 2300, 7},  {140, 2800, 6},
        {150, 3300, 5},  {160, 3800, 4},  {170, 4300, 3},  {180, 4800, 2},  {190, 5300, 1},
    };
    openBag();
    for (const auto& step : ladder) {
        SCOPED_TRACE(step.capacity);
        User::getInstance().bag = step.capacity;
        toolRoot->dialogs.clear();
        tapBuy();
        ASSERT_EQ(toolRoot->dialogs.size(), 1u);
        const auto& ask = toolRoot->dialogs[0].params;
        EXPECT_EQ(ask.titleString, "购买背包");
        EXPECT_EQ(ask.describe, ZUVOGetLanguage("ID2008") + std::to_string(step.price) + ZUVOGetLanguage("ID2009") + "\n" +
                                    ZUVOGetLanguage("ID2010") + std::to_string(step.left));
    }
    // At the cap: a prompt and no dialog.
    toolRoot->dialogs.clear();
    User::getInstance().bag = 200;
    tapBuy();
    EXPECT_TRUE(toolRoot->dialogs.empty());
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID3321"));
}

TEST_F(BagTest, PurchaseBooksTheNewTotalsAndClearsTheFullMark)
{
    std::vector<json> pieces;
    for (int i = 1; i <= 50; ++i)
        pieces.push_back(samplePiece(i, 1101, 0));
    ZUVO_Equipment = json(pieces);
    ZUVOClassify(ZUVO_Equipment);
    ZUVOCheckState();
    ASSERT_TRUE(User::getInstance().isMaxBag);
    openBag();
    ASSERT_EQ(toolRoot->dialogs.size(), 1u); // the warning at the first entry
    EXPECT_EQ(toolRoot->dialogs[0].params.describe, ZUVOGetLanguage("ID13009"));
    toolRoot->dialogs.clear();
    server.setRule("buyBag", granted({json{{"ug", "9900"}, {"bag", "60"}}}));
    tapBuy();
    toolRoot->confirm(0);
    ASSERT_TRUE(waitSent("buyBag", 1));
    ASSERT_TRUE(pumpUntil([&] { return User::getInstance().bag == 60; }));
    EXPECT_EQ(sent("buyBag")[0], "[]");
    EXPECT_EQ(toolRoot->topBar.diamondChanges, std::vector<int64_t>{-100});
    EXPECT_EQ(bag->counter()->getString(), "50 / 60");
    EXPECT_FALSE(User::getInstance().isMaxBag);
    toolRoot->dialogs.clear();
    bag->isInit();
    EXPECT_TRUE(toolRoot->dialogs.empty());
}

TEST_F(BagTest, DamagedPurchaseRepliesChangeNothing)
{
    const json cases[] = {
        json::array({0, "服务器忙"}),
        json::array({1, json::array({0, "元宝不足"})}),
        json::array({1, json::array({1})}),
        json::array({1, json::array({1, json{{"ug", 5}}})}),
        json::array({1, json::array({1, json{{"ug", "x"}, {"bag", 60}}})}),
    };
    openBag();
    for (const auto& reply : cases) {
        SCOPED_TRACE(reply.dump());
        toolRoot->prompts.clear();
        toolRoot->dialogs.clear();
        server.clearRequests();
        server.setRule("buyBag", ScriptedReply::withJson(reply));
        tapBuy();
        toolRoot->confirm(0);
        ASSERT_TRUE(waitSent("buyBag", 1));
        ASSERT_TRUE(pumpUntil([&] { return !toolRoot->prompts.empty(); }));
        EXPECT_EQ(User::getInstance().bag, 50);
        EXPECT_EQ(User::getInstance().ug, 10000);
        EXPECT_FALSE(toolRoot->loading);
    }
}

// A piece named with 50 MB of text is kept with the name cut to what a
// label shows, not whole for the run.
TEST_F(BagTest, AHugePieceNameIsKeptCut)
{
    std::string huge = "剑";
    while (huge.size() < (50u << 20))
        huge += huge;
    std::string body = json::array({1, json::array({1, json::array({samplePiece(501, 1101, 0, {{"ename", "@@"}})}), json::array()})}).dump();
    body.replace(body.find("@@"), 2, huge);
    server.setRule("getBag", ScriptedReply::withText(body));
    bool placed = false;
    ZUVOReloadBag([&] { placed = true; });
    ASSERT_TRUE(pumpUntil([&] { return placed; }, 30));
    ASSERT_EQ(ZUVO_Bag_Equipment.size(), 1u);
    EXPECT_EQ(ZUVO_Bag_Equipment[0]["ename"], engine::utf8::cut(huge, kReplyTextLength));
}

TEST_F(BagTest, EntryWarnsWhileFullAndOnlyTheShownLayerWarns)
{
    User::getInstance().isMaxBag = true;
    openBag();
    EXPECT_EQ(toolRoot->dialogs.size(), 1u);
    bag->isInit();
    EXPECT_EQ(toolRoot->dialogs.size(), 2u);
    toolRoot->shown = ZUVO_MAINLAYER::INDEX_LAYER;
    bag->isInit();
    EXPECT_EQ(toolRoot->dialogs.size(), 2u);
    // The warning's confirm leads to the forge's smelting tab.
    toolRoot->confirm(0);
    EXPECT_EQ(toolRoot->gotos, std::vector<int>{ZUVO_OpenIndex::RongLu});
    // The service answers the built flag without any of that.
    toolRoot->shown = ZUVO_MAINLAYER::BACKPACK_LAYER;
    EXPECT_TRUE(ZUVOService<BagService>().isInit());
    EXPECT_EQ(toolRoot->dialogs.size(), 2u);
}

TEST_F(BagTest, TabsGuideSwitchAndHiddenListeners)
{
    hold({{31, 2}, {605, 1}});
    openBag();
    EXPECT_TRUE(bag->equipmentTab());
    EXPECT_TRUE(bag->equipmentList()->isVisible());
    EXPECT_FALSE(bag->itemList()->isVisible());
    tap(ui::findByName(bag->layout(), "Panel_bag"));
    EXPECT_FALSE(bag->equipmentTab());
    EXPECT_TRUE(bag->itemList()->isVisible());
    EXPECT_FALSE(bag->equipmentList()->isVisible());
    tap(ui::findByName(bag->layout(), "Panel_equip"));
    EXPECT_TRUE(bag->equipmentTab());

    // The task guide on type 1057 switches to the items with the finger on 31.
    ZUVOTastGuideData.isTastGuide = true;
    ZUVOTastGuideData.tastType = 1057;
    bag->isInit();
    EXPECT_FALSE(bag->equipmentTab());
    const auto& rows = bag->itemList()->getItems();
    ASSERT_FALSE(rows.empty());
    auto box = rows[0]->getChildByTag(31);
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->getChildByTag(kTaskFingerTag));
    EXPECT_FALSE(rows[0]->getChildByTag(605)->getChildByTag(kTaskFingerTag));

    // Hidden, the bag still follows the item changes.
    bag->setVisible(false);
    ZUVOItemDeduct(101, 1);
    EXPECT_EQ(listedItems(), (std::vector<int64_t>{31, 101, 605}));
}

TEST_F(BagTest, LevelTenBoxMarks)
{
    User::getInstance().ulv = 9;
    hold({{14, 2}});
    openBag();
    EXPECT_FALSE(User::getInstance().isTenPrize);
    EXPECT_FALSE(bag->tenPrizeDot()->isVisible());
    User::getInstance().ulv = 10;
    bag->initItem();
    EXPECT_TRUE(User::getInstance().isTenPrize);
    EXPECT_TRUE(bag->tenPrizeDot()->isVisible());
}

} // namespace

namespace {

TEST_F(BagTest, FilterNarrowsTheGridUntilTheNextLayout)
{
    // A green artifact ring, a white sword and a green helmet.
    json ring = samplePiece(1, 13002, 0, {{"star", 1}, {"advlv", 2}, {"advp", 1}});
    ring["etype"] = 14;
    json sword = samplePiece(2, 1101, 0, {{"star", 0}});
    sword["etype"] = 1;
    json helmet = samplePiece(3, 3003, 0, {{"star", 1}});
    helmet["etype"] = 3;
    own({ring, sword, helmet});
    openBag();
    auto popup = std::dynamic_pointer_cast<BackpackSelect>(ZUVOOpenPopup("showBackpackLayerWithTag", {.kind = 2}));
    ASSERT_TRUE(popup);
    auto size = [&](int64_t tag) { return popup->group(tag)->size(); };
    // A group's button on the popup's panel (1000), tapped where the player taps it.
    auto pick = [&](const char* tag) {
        auto button = test_support::findByPath(popup->layout(), std::string("1000/") + tag);
        ASSERT_TRUE(button) << tag;
        tap(button);
    };
    EXPECT_EQ(size(4021), 2u); // green
    EXPECT_EQ(size(4023), 1u); // artifacts
    EXPECT_EQ(size(4014), 1u); // rings
    EXPECT_EQ(size(4018), 1u); // white
    EXPECT_EQ(size(4020), 0u); // orange
    EXPECT_EQ(size(4024), 3u);
    pick("4021");
    EXPECT_EQ(popup->parent(), nullptr);
    EXPECT_EQ(ZUVO_Bag_Sprite.count(2), 0u);
    EXPECT_TRUE(ZUVO_Bag_Sprite.at(1)->parent());
    EXPECT_EQ(bag->counter()->getString(), "3 / 50"); // the counter counts the whole bag

    popup = std::dynamic_pointer_cast<BackpackSelect>(ZUVOOpenPopup("showBackpackLayerWithTag", {.kind = 2}));
    pick("4020"); // an empty group empties the grid
    EXPECT_TRUE(ZUVO_Bag_Sprite.empty());
    ZUVORefreshEquipment();
    EXPECT_EQ(ZUVO_Bag_Sprite.size(), 3u);
}

} // namespace
