// The item detail popup's decision table with edge ids and counts, the
// requests of its actions, the booking of their replies (with the amounts
// sent, also when the grid was rebuilt), and damaged replies.
#include "BagTestEnv.h"

#include "Layer/BackpackLayer/ItemActions.h"
#include "Layer/Shared/ItemSprite.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

using nlohmann::json;


// The tests reach the item actions in two ways: through the popup's button callbacks, which
// detail() hands out, or by calling the decision and the action functions directly.
class ItemActionsTest : public BagServerTest {
protected:
    void SetUp() override
    {
        BagServerTest::SetUp();
        User::getInstance().ucoin = 0;
    }
    // The detail popup of the item, as its button's tap opens it.
    AlertParams detail(int64_t id)
    {
        auto button = ItemSprite::create(id, true, true);
        toolRoot->addChild(button);
        // Emptied just before the tap, so the one dialog counted is this item's. The parameters
        // are returned as a copy and their callbacks stay usable after a later call clears the
        // dialogs again.
        toolRoot->dialogs.clear();
        button->openDetail();
        EXPECT_EQ(toolRoot->dialogs.size(), 1u);
        return toolRoot->dialogs.back().params;
    }
};

TEST_F(ItemActionsTest, DecisionTableFirstMatchWins)
{
    // row is the number of the rule that matched, and rightN the amount the right button would act
    // on. An empty left stands for a popup with one button.
    struct Case {
        int64_t id;
        std::vector<std::pair<int64_t, int64_t>> held;
        int row;
        std::string left, right;
        int64_t rightN;
    };
    const std::string open1 = ZUVOGetLanguage("ID8186"), open10 = ZUVOGetLanguage("ID8187"),
                      openAll = ZUVOGetLanguage("ID8188");
    // Neighbouring ids and counts mark where a rule ends. Of 25 packages the right button opens
    // ten, of 3 it opens those 3. Gem 409 can still level up, 410 cannot. Keyed boxes use the key
    // whose id is ten lower and take the smaller count: 12 of box 31 with 3 of key 21 give 3, and
    // 2 of box 33 without a key give 0.
    const Case cases[] = {
        {3000, {{3000, 7}}, 1, "卖出一个", "卖出全部", 7},
        {20004, {{20004, 25}}, 2, open1, open10, 10},
        {20004, {{20004, 3}}, 2, open1, openAll, 3},
        {20001, {{20001, 1}}, 3, "", "使用", 1},
        {4, {{4, 10}}, 4, "", "合成", 1},
        {14, {{14, 2}}, 5, "", "使用", 1},
        {11, {{11, 1}}, 16, "", "关闭", 1}, // the camp has no building
        {12, {{12, 4}}, 7, "打开一个", "打开全部", 4},
        {13, {{13, 12}}, 7, "打开一个", "打开十个", 10},
        {18004, {{18004, 1}}, 8, "", "关闭", 1},
        {18006, {{18006, 1}}, 8, "", "关闭", 1},
        {605, {{605, 1}}, 9, "", "使用", 1},
        {18003, {{18003, 1}}, 10, "", "合成", 1},
        {501, {{501, 1}}, 11, "", "合成", 1},
        {505, {{505, 1}}, 16, "", "关闭", 1},
        {509, {{509, 1}}, 12, "", "合成", 1},
        {101, {{101, 1}}, 13, "", "宝石合成", 1},
        {409, {{409, 1}}, 13, "", "宝石合成", 1},
        {410, {{410, 1}}, 16, "", "关闭", 1}, // the top level has nothing to level up
        {150, {{150, 1}}, 16, "", "关闭", 1}, // no gem row
        {601, {{601, 1}}, 16, "", "关闭", 1},
        {606, {{606, 1}}, 16, "", "关闭", 1},
        {21011, {{21011, 1}}, 14, "", "使用", 1},
        {100001, {{100001, 1}}, 14, "", "使用", 1},
        {31, {{31, 12}, {21, 3}}, 15, open1, openAll, 3},
        {32, {{32, 12}, {22, 12}}, 15, open1, open10, 10},
        {33, {{33, 2}}, 15, open1, openAll, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Each row starts from an empty bag, since keys left from one row would change the amounts
        // of another.
        ZUVO_Item = json::array();
        for (const auto& [id, n] : c.held)
            ZUVO_Item.push_back({{"uid", "7"}, {"itemid", std::to_string(id)}, {"count", std::to_string(n)}});
        const ItemChoice choice = ZUVOItemChoice(c.id);
        EXPECT_EQ(choice.row, c.row);
        // The left button counts only when there are two, so its label is compared just in those
        // rows.
        EXPECT_EQ(choice.buttonCount, c.left.empty() ? 1 : 2);
        if (!c.left.empty()) {
            EXPECT_EQ(choice.left.label, c.left);
        }
        EXPECT_EQ(choice.right.label, c.right);
        EXPECT_EQ(choice.right.n, c.rightN);
    }
}

TEST_F(ItemActionsTest, DetailPopupCarriesTheItemAndEndsTheGuide)
{
    hold({{3000, 7}});
    // Switched on first, so that the check after the opening shows the popup ending it.
    ZUVOTastGuideData.isTastGuide = true;
    const AlertParams d = detail(3000);
    EXPECT_FALSE(ZUVOTastGuideData.isTastGuide);
    EXPECT_EQ(d.titleImage, "物品详情");
    EXPECT_EQ(d.count, 7);
    EXPECT_EQ(d.m_id, 3000);
    EXPECT_EQ(d.buttonCount, 2);
    const auto* row = configures::designRow("cfg_item", 3000);
    ASSERT_TRUE(row);
    EXPECT_EQ(d.name, row->text("name"));
}

// Each action's request and what its reply books.
TEST_F(ItemActionsTest, SellAndOpenRepliesAreBookedWithTheAmountsSent)
{
    hold({{3000, 7}, {12, 4}, {20004, 3}});
    // An empty grant: the sale is booked from the client's own figures, here 7 pieces for 7000
    // coins, which is 1000 each.
    server.setRule("useItem", granted({}));
    detail(3000).rightButtonCallBack(); // "卖出全部"
    ASSERT_TRUE(waitSent("useItem", 1));
    EXPECT_EQ(sent("useItem")[0], "[3000,7]");
    EXPECT_EQ(count(3000), 0);
    EXPECT_EQ(toolRoot->topBar.coinChanges, std::vector<int64_t>{7000});

    // The reply is a plain list of gem ids in which a repeated id means one more of that gem: 101
    // appears twice and is counted twice.
    server.setRule("openGem", granted({json::array({101, 203, 101})}));
    detail(12).rightButtonCallBack();
    ASSERT_TRUE(waitSent("openGem", 1));
    EXPECT_EQ(sent("openGem")[0], "[12,4]");
    EXPECT_EQ(count(12), 0);
    EXPECT_EQ(count(101), 2);
    EXPECT_EQ(count(203), 1);
    ASSERT_FALSE(toolRoot->prompts.empty());
    // One line for each gem received, so the two 101 are not merged: three lines for two kinds.
    EXPECT_EQ(toolRoot->prompts.back().lines.size(), 3u);

    // The package's button is rebuilt (the grid relists) before the reply.
    server.setRule("openPackage", ScriptedReply::withJson(json::array(
        {1, json::array({1, json::array({json{{"itemid", "605"}, {"count", "2"}}, json{{"itemid", 0}, {"count", 5}}})})})).after(0.2));
    detail(20004).rightButtonCallBack();
    // The bag changes while the reply is still under way. The booking has to take the 3 packages
    // that were sent off the current 9 and leave 6; using the count at the time of the reply would
    // leave none.
    hold({{20004, 9}});
    ASSERT_TRUE(waitSent("openPackage", 1));
    ASSERT_TRUE(pumpUntil([&] { return count(605) == 2; }));
    EXPECT_EQ(sent("openPackage")[0], "[20004,3]");
    EXPECT_EQ(count(20004), 6);
}

TEST_F(ItemActionsTest, KeyedBoxesCheckTheBagAndTheKeys)
{
    // No key is held at this point either, so the full-bag notice shows that the room in the bag
    // is tested before the keys.
    hold({{31, 12}});
    User::getInstance().isMaxBag = true;
    const AlertParams full = detail(31);
    full.rightButtonCallBack();
    // The first dialog is the detail popup itself, the second the notice about the full bag.
    ASSERT_EQ(toolRoot->dialogs.size(), 2u);
    EXPECT_EQ(toolRoot->dialogs.back().params.describe, ZUVOGetLanguage("ID13009"));
    User::getInstance().isMaxBag = false;
    // No key: the quick-buy popup for key 21, nothing sent.
    auto& shop = installFake<QuickBuy>();
    detail(31).leftButtonCallBack();
    pumpFor(0.1);
    // Key 21 belongs to box 31. The shop is asked for it once, and the useItem request is held
    // back.
    EXPECT_EQ(shop.asked, std::vector<json>{21});
    EXPECT_TRUE(sent("useItem").empty());

    hold({{31, 12}, {21, 3}});
    const json piece = samplePiece(90, 1101, 0);
    // The reply has two parts, the equipment pieces and then the items. Neither mentions the boxes
    // or keys used up; those are taken off by the amount sent.
    server.setRule("useItem", granted({json::array({0, piece}), json::array({json{{"itemid", 605}, {"count", 4}}})}));
    detail(31).rightButtonCallBack();
    ASSERT_TRUE(waitSent("useItem", 1));
    // There are 12 boxes but 3 keys, so 3 are opened: 9 boxes and no key remain.
    EXPECT_EQ(sent("useItem")[0], "[31,3]");
    ASSERT_TRUE(pumpUntil([&] { return count(605) == 4; }));
    EXPECT_EQ(count(31), 9);
    EXPECT_EQ(count(21), 0);
    EXPECT_EQ(ZUVO_Bag_Equipment.size(), 1u);
}

TEST_F(ItemActionsTest, LevelTenBoxClearsItsMarkAndAddsThePieces)
{
    // Two are held so that the count shows a single box being used; the request names just the id,
    // without an amount.
    hold({{14, 2}});
    User::getInstance().isTenPrize = true;
    const json piece = samplePiece(91, 1101, 0);
    server.setRule("openTenLvAward", granted({json::array({json::array({1, piece})})}));
    detail(14).rightButtonCallBack();
    ASSERT_TRUE(waitSent("openTenLvAward", 1));
    EXPECT_EQ(sent("openTenLvAward")[0], "[14]");
    ASSERT_TRUE(pumpUntil([&] { return count(14) == 1; }));
    EXPECT_FALSE(User::getInstance().isTenPrize);
    EXPECT_EQ(ZUVO_Bag_Equipment.size(), 1u);
}

TEST_F(ItemActionsTest, DamagedRepliesBookNothing)
{
    struct Case {
        int64_t id;
        const char* func;
        json reply;
    };
    // Several replies are good up to a point: [101,"x"] begins with a valid gem, and a package
    // entry names item 605 but no count. The readable part must not be booked either, or the bag
    // would hold something from a reply that is reported as failed.
    const Case cases[] = {
        {3000, "useItem", json::array({0, "服务器忙"})},
        {3000, "useItem", json::array({1, json::array({0, "不行"})})},
        {3000, "useItem", json::array({1, "x"})},
        {12, "openGem", json::array({1, json::array({1})})},
        {12, "openGem", json::array({1, json::array({1, json::array({101, "x"})})})},
        {12, "openGem", json::array({1, json::array({1, json{{"a", 1}}})})},
        {20004, "openPackage", json::array({1, json::array({1, json::array({json{{"itemid", 605}}})})})},
        {20004, "openPackage", json::array({1, json::array({1, 5})})},
        {14, "openTenLvAward", json::array({1, json::array({1, json::array({json::array({1, json{{"eid", 1}}})})})})},
        {31, "useItem", json::array({1, json::array({1, json::array({0, json{{"eid", "x"}}}), json::array()})})},
        {31, "useItem", json::array({1, json::array({1, json::array({0})})})},
        {100001, "useItem", json::array({1, json::array({1, "vip"})})},
        {4, "useItem", json::array({1, json::array({1, json::array()})})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.func) + " " + c.reply.dump());
        // Twelve of the item and twelve of key 21, so that box 31 passes its key check and its
        // request goes out like the others.
        hold({{c.id, 12}, {21, 12}});
        ZUVO_Equipment = json::array();
        ZUVOClassify(ZUVO_Equipment);
        const json before = ZUVO_Item;
        toolRoot->prompts.clear();
        server.clearRequests();
        server.setRule(c.func, ScriptedReply::withJson(c.reply));
        // The action is run straight from the decision, without the popup, so what is tested is
        // the handling of the reply alone.
        const ItemChoice choice = ZUVOItemChoice(c.id);
        ZUVORunItemAction(c.id, choice.right, false);
        ASSERT_TRUE(waitSent(c.func, 1));
        // The error prompt is the sign that the reply was handled; the comparisons below mean
        // something only after it.
        ASSERT_TRUE(pumpUntil([&] { return !toolRoot->prompts.empty(); }));
        EXPECT_EQ(ZUVO_Item, before);
        EXPECT_TRUE(ZUVO_Equipment.empty());
        // The list is not cleared between rounds, so a coin change booked in an earlier round
        // would still show here.
        EXPECT_TRUE(toolRoot->topBar.coinChanges.empty());
        EXPECT_FALSE(toolRoot->loading);
    }
}

// The bag sets its cells 120 apart: a name of eight wide characters would
// run 144 points into its neighbours; it shrinks into the cell on a strip
// as wide as it, while a short name keeps its size.
TEST_F(ItemActionsTest, ANameStaysInsideItsBagCellOnItsStrip)
{
    const struct {
        int64_t id;
        std::string name;
        bool shrinks;
    } cases[] = {{21011, "英勇符文（初级）", true}, {21, "铜钥匙", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto button = ItemSprite::create(c.id, true, true);
        // Plain pointers into the button's children; button keeps them alive until the end of the
        // round.
        const engine::Label* name = nullptr;
        const engine::Node* strip = nullptr;
        for (const auto& child : button->children()) {
            if (auto* label = dynamic_cast<const engine::Label*>(child.get()); label && label->getString() == c.name)
                name = label;
            // The strip is recognised by its place, as the sprite that sits below the button's
            // origin.
            if (auto* sprite = dynamic_cast<const engine::Sprite*>(child.get()); sprite && sprite->getPositionY() < 0)
                strip = sprite;
        }
        ASSERT_TRUE(name && strip);
        // getContentSize does not include the scale, so the width on screen is the product of the
        // two.
        const float shown = name->getContentSize().width * name->getScaleX();
        EXPECT_LE(shown, 120.f);
        EXPECT_GE(strip->getContentSize().width * strip->getScaleX(), shown);
        // Eight characters over 144 points are 18 each, so the long name needs a scale of about
        // 0.83 to fit 120. Three such characters take 54 and must stay unscaled; shrinking names
        // regardless of length would fail here.
        EXPECT_EQ(name->getScaleX() < 1.f, c.shrinks);
    }
}

} // namespace
