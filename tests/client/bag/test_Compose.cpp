// The compose popups and the choose-one box: the check orders of one and
// ten composes (which differ in the quality-stone popup), the requests,
// the booking of a granted reply, the popups' targets, damaged replies.
#include "BagTestEnv.h"

#include "Layer/BackpackLayer/LevelPinJIeShi.h"
#include "Layer/BackpackLayer/NewUpLevel.h"
#include "Layer/BackpackLayer/SelectionBox.h"
#include "Singleton/ZUVOLanguage.h"
#include "ui/Find.h"
#include "ui/Text.h"

namespace {

using nlohmann::json;


// Fixture for the compose popups: the server rules stand in for replies, the bag and coins are set
// per round, and shop records what a popup offers to buy when an item runs short.
class ComposeTest : public BagServerTest {
protected:
    void SetUp() override
    {
        BagServerTest::SetUp();
        shop = &installFake<QuickBuy>();
    }
    // What a compose touch did: "sent", "buy", "prompt" or "coins".
    std::string outcome(const std::function<void()>& touch, const char* func)
    {
        // The requests, prompts, dialogs and shop offers pile up within a test, so they are
        // emptied first; otherwise an earlier touch would be reported as the result of this one.
        server.clearRequests();
        toolRoot->prompts.clear();
        toolRoot->dialogs.clear();
        shop->asked.clear();
        touch();
        // A refused touch sends nothing, so there is no event to wait for. A fixed span is pumped
        // instead, and what has shown up by then is the outcome.
        pumpFor(0.1);
        // The request is looked at before the prompts because a granted compose can prompt too, as
        // the soul compose does with ID3364. Looking at prompts first could report a sent compose
        // as refused.
        if (!sent(func).empty())
            return "sent " + sent(func)[0];
        if (!shop->asked.empty())
            return "buy " + shop->asked[0].dump();
        if (!toolRoot->prompts.empty())
            return "prompt " + toolRoot->prompts[0].lines[0];
        // Any dialog counts as the coin dialog here; its text is not compared.
        if (!toolRoot->dialogs.empty())
            return "coins";
        return "nothing";
    }
    // Not owned: it points at the fake that installFake returns by reference, and SetUp sets it
    // again before each test body.
    QuickBuy* shop = nullptr;
};

TEST_F(ComposeTest, QualityStoneCheckOrders)
{
    // One row is tried with compose(1) and with compose(10) from the same starting amounts, so two
    // different outcomes in a row come from the amount needed or the order of the checks.
    struct Case {
        int64_t stones, charms, coins;
        std::string one, ten;
    };
    const std::string fewStones = "prompt " + ZUVOGetLanguage("ID8197");
    // The amounts sit at the limits. One compose takes 5 of stone 506 (4 are refused, 9 pass) and
    // 1000 coins, so 10000 coins just pay for ten and 9999 do not. Rows that lack several things
    // at once show the order: with 4 stones and no charm, one compose reports the stones and ten
    // asks for charm 606.
    const Case cases[] = {
        {9, 20, 50000, "sent [506,1]", fewStones},
        {9, 1, 50000, "sent [506,1]", "buy 606"},       // ten: charms before stones
        {4, 0, 50000, fewStones, "buy 606"},             // one: stones before charms
        {4, 0, 0, "coins", "coins"},                     // coins first in both
        {50, 10, 10000, "sent [506,1]", "sent [506,10]"},
        {50, 10, 1000, "sent [506,1]", "coins"},         // coins for one compose, not for ten
        {50, 10, 9999, "sent [506,1]", "coins"},
    };
    server.setRule("upQualityStone", granted({json::array()}));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stones) + " " + std::to_string(c.charms) + " " + std::to_string(c.coins));
        hold({{506, c.stones}, {606, c.charms}});
        User::getInstance().ucoin = c.coins;
        auto popup = LevelPinJIeShi::create(506);
        toolRoot->addChild(popup);
        EXPECT_EQ(popup->product(), 507);
        EXPECT_EQ(outcome([&] { popup->compose(1); }, "upQualityStone"), c.one);
        // The reply to compose(1) may already have changed the bag or the coins, so ten starts
        // from the row's own figures and not from what one left over.
        hold({{506, c.stones}, {606, c.charms}});
        User::getInstance().ucoin = c.coins;
        EXPECT_EQ(outcome([&] { popup->compose(10); }, "upQualityStone"), c.ten);
        popup->removeFromParent();
    }
}

TEST_F(ComposeTest, QualityStoneBooksTheListAndTheKeptCost)
{
    hold({{509, 10}, {606, 4}});
    User::getInstance().ucoin = 20000;
    auto popup = LevelPinJIeShi::create(509);
    toolRoot->addChild(popup);
    EXPECT_EQ(popup->product(), 510);
    auto panel = ui::findByTag(popup->layout(), 1000);
    // The price shown is the amount the popup books later: the -5000 expected in coinChanges comes
    // from this recipe and not from the reply, which carries no coin total.
    EXPECT_EQ(ui::findByTag<ui::Text>(panel, 204)->getString(), "5000");
    EXPECT_EQ(ui::findByTag<ui::Text>(panel, 203)->getString(), "/2");
    // The server charged another amount: the popup books its own cost.
    server.setRule("upQualityStone",
                   granted({json::array({json{{"uid", "7"}, {"itemid", "510"}, {"count", "1"}}, json{{"uid", "7"}, {"itemid", "509"}, {"count", "5"}}})}));
    popup->compose(1);
    ASSERT_TRUE(waitSent("upQualityStone", 1));
    EXPECT_EQ(sent("upQualityStone")[0], "[509,1]");
    // The request being out does not mean the reply is booked, so the product's arrival in the bag
    // is awaited before the coins and the cells are read.
    ASSERT_TRUE(pumpUntil([&] { return count(510) == 1; }));
    EXPECT_EQ(toolRoot->topBar.coinChanges, std::vector<int64_t>{-5000});
    // The product's count cell is tagged with the product's item id, and it has to follow the bag
    // while the popup stays open.
    EXPECT_EQ(ui::findByTag<ui::Text>(panel, 510)->getString(), "1");
    // Four charms were held and the reply's list has no 606; afterwards none are left.
    EXPECT_EQ(count(606), 0);
}

TEST_F(ComposeTest, ClosingThroughTheCoinDialogDropsTheListener)
{
    auto popup = LevelPinJIeShi::create(506);
    toolRoot->addChild(popup);
    auto& events = engine::Director::instance().eventDispatcher();
    // Read after the popup was added, so its own listener is included. Others may listen to the
    // same event, which is why the test compares a difference and not zero. Had the popup
    // registered nothing, the count would stay at before and the check would fail.
    const size_t before = events.customListenerCount("refreshBook");
    popup->removeFromParent(); // as the coin dialog's choice closes it
    EXPECT_EQ(events.customListenerCount("refreshBook"), before - 1);
}

TEST_F(ComposeTest, SoulAndStarBookTargetsAndOrder)
{
    // family picks the kind of recipe: 1 composes souls through upPartnerSoul, 2 star books
    // through compositionadvanceBook. tops is how many targets the popup offers.
    struct Open {
        int64_t item;
        int family;
        int64_t target;
        size_t tops;
    };
    // 18001, 18002 and 504 open on the next id up. Item 1 is no source of a star book listed here,
    // and the popup then opens on 502, the book whose count the star-book rounds further down read
    // from top_1.
    for (const Open& o : {Open{18002, 1, 18003, 3}, Open{18001, 1, 18002, 3}, Open{504, 2, 505, 4}, Open{1, 2, 502, 4}}) {
        auto popup = NewUpLevel::create(o.item, o.family);
        toolRoot->addChild(popup);
        EXPECT_EQ(popup->target(), o.target) << o.item;
        EXPECT_EQ(popup->targets().size(), o.tops);
        // The layout has a top_4 cell for both families, so with three targets it must be hidden,
        // not absent.
        EXPECT_EQ(ui::findByName(popup->layout(), "top_4")->isVisible(), o.tops == 4);
        popup->removeFromParent();
    }
    auto popup = NewUpLevel::create(18001, 1);
    toolRoot->addChild(popup);
    // The bag is set after the popup opened, so the outcomes below hold only if compose works with
    // the counts at the time of the touch, not those at creation.
    hold({{18001, 5}, {606, 1}});
    User::getInstance().ucoin = 1000;
    EXPECT_EQ(outcome([&] { popup->compose(1); }, "upPartnerSoul"), "sent [18001,1]");
    hold({{18001, 5}, {606, 1}});
    // Souls, charms and coins are all short for ten here: 5 souls, 1 charm and at most 1000 coins
    // at 1000 a compose. The charm offer comes out, so this popup tests charms before the others,
    // while the quality-stone popup tests coins first.
    EXPECT_EQ(outcome([&] { popup->compose(10); }, "upPartnerSoul"), "buy 606");
    // Charms and coins now suffice for ten, which leaves the souls as the one shortage: five are
    // enough for one compose, but 49 are one short of ten times five.
    hold({{18001, 49}, {606, 10}});
    User::getInstance().ucoin = 100000;
    const auto* row = configures::designRow("cfg_item", 18001);
    EXPECT_EQ(outcome([&] { popup->compose(10); }, "upPartnerSoul"),
              "prompt " + row->text("name").value_or("") + "不足");
}

TEST_F(ComposeTest, SoulComposeBooksTheListAndTheCoinTotal)
{
    hold({{18001, 5}, {606, 1}});
    User::getInstance().ucoin = 5000;
    auto popup = NewUpLevel::create(18001, 1);
    toolRoot->addChild(popup);
    // The second value is the new coin total, sent as text, and not the price: 5000 coins become
    // 4000 because the total is taken over.
    server.setRule("upPartnerSoul", granted({json::array({json{{"uid", "7"}, {"itemid", "18002"}, {"count", "1"}}}), "4000"}));
    popup->compose(1);
    ASSERT_TRUE(waitSent("upPartnerSoul", 1));
    ASSERT_TRUE(pumpUntil([&] { return count(18002) == 1; }));
    EXPECT_EQ(User::getInstance().ucoin, 4000);
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID3364"));
    // After the booking the popup stays on the same target instead of moving on to 18003, so the
    // player can compose again.
    EXPECT_EQ(popup->target(), 18002);
    EXPECT_EQ(ui::findByName<ui::Text>(ui::findByName(popup->layout(), "top_1"), "num")->getString(), "1");
}

TEST_F(ComposeTest, ChooseOneBoxClaimsTheChosenReward)
{
    const auto* row = configures::designRow("cfg_package", 20001);
    ASSERT_TRUE(row);
    hold({{20001, 1}});
    auto box = SelectionBox::create(20001);
    toolRoot->addChild(box);
    // Choices count from 1: choice(3) is the pair of item id and amount behind the column item3 of
    // the box's row.
    const auto [item, n] = box->choice(3);
    EXPECT_EQ(item, row->number("item3"));
    // The grant carries no reward list. What enters the bag is the item and amount the box itself
    // offered, so these must match what the request named.
    server.setRule("getBaoxiangReward", granted({}));
    box->receive(3);
    ASSERT_TRUE(waitSent("getBaoxiangReward", 1));
    // The arguments go out as strings, ids and amounts alike, unlike the plain numbers in the
    // compose requests.
    EXPECT_EQ(sent("getBaoxiangReward")[0],
              json::array({"20001", "1", std::to_string(item), std::to_string(n)}).dump());
    ASSERT_TRUE(pumpUntil([&] { return count(20001) == 0; }));
    EXPECT_EQ(count(item), n);
    EXPECT_EQ(box->parent(), nullptr);
}

TEST_F(ComposeTest, DamagedComposeAndClaimRepliesBookNothing)
{
    const json cases[] = {
        json::array({0, "服务器忙"}),
        json::array({1, json::array({0, "材料不足"})}),
        json::array({1, json::array({1})}),
        json::array({1, json::array({1, "x"})}),
        json::array({1, json::array({1, json::array(), "很多"})}),
    };
    for (const auto& reply : cases) {
        SCOPED_TRACE(reply.dump());
        // The array test must come first, since indexing a plain text such as the first reply's
        // would throw. Within this loop the name also hides the helper granted(), so the replies
        // are scripted through ScriptedReply directly.
        const bool granted = reply[1].is_array() && reply[1][0] == 1;
        // With the skips below, the two refusals go to all three calls, while the granted replies
        // without a usable list, [1] and [1,"x"], go to upQualityStone alone.
        for (const char* func : {"upQualityStone", "upPartnerSoul", "getBaoxiangReward"}) {
            SCOPED_TRACE(func);
            // The choose-one box reads nothing beyond the status.
            if (granted && std::string(func) == "getBaoxiangReward")
                continue;
            // The stone compose reads no coin total.
            if (granted && reply[1].size() == 3 && std::string(func) == "upQualityStone")
                continue;
            // The soul compose reloads the bag (below).
            if (granted && std::string(func) == "upPartnerSoul")
                continue;
            // Plenty of everything, so that no popup stops at its own checks and each request
            // reaches the server.
            hold({{506, 50}, {18001, 50}, {606, 50}, {20001, 1}});
            User::getInstance().ucoin = 100000;
            const json before = ZUVO_Item;
            server.clearRequests();
            toolRoot->prompts.clear();
            server.setRule(func, ScriptedReply::withJson(reply));
            // The three popups have different types; the base pointer lets one line close
            // whichever was opened.
            engine::Ptr<engine::Node> popup;
            if (std::string(func) == "upQualityStone") {
                auto p = LevelPinJIeShi::create(506);
                toolRoot->addChild(p);
                p->compose(1);
                popup = p;
            } else if (std::string(func) == "upPartnerSoul") {
                auto p = NewUpLevel::create(18001, 1);
                toolRoot->addChild(p);
                p->compose(1);
                popup = p;
            } else {
                auto p = SelectionBox::create(20001);
                toolRoot->addChild(p);
                p->receive(1);
                popup = p;
            }
            ASSERT_TRUE(waitSent(func, 1));
            // The prompt marks the reply as handled. Without this wait the checks below would pass
            // simply because nothing had happened yet.
            ASSERT_TRUE(pumpUntil([&] { return !toolRoot->prompts.empty(); }));
            EXPECT_EQ(ZUVO_Item, before);
            EXPECT_EQ(User::getInstance().ucoin, 100000);
            EXPECT_FALSE(toolRoot->loading);
            popup->removeFromParent();
        }
    }
}

// A compose the server granted but whose reply the popup cannot read: the
// bag is asked for again and its lists take the server's, the coins take
// the recipe's price when no total came, and the popup shows the reloaded
// counts; the reply is still reported. The star-book call names its
// recipe's source.
TEST_F(ComposeTest, AnUnreadableGrantedComposeReloadsTheBag)
{
    // Chosen to differ from the bag held before (8 of 501, no 502, charms present), so an equal
    // bag can only come from the reload and not from a cost booked locally.
    const json reloaded = json::array({json{{"uid", "7"}, {"itemid", "502"}, {"count", "6"}},
                                       json{{"uid", "7"}, {"itemid", "501"}, {"count", "3"}}});
    server.setRule("getBag", granted({json::array(), reloaded}));
    struct Case {
        int64_t item;
        int family;
        const char* func;
        json reply;
        int64_t coins; // after the reply, from 100000
    };
    // From 100000 coins the recipe's price of 1000 leaves 99000. The second reply has a broken
    // list but a readable total, and its 98000 tells the two sources apart. In the third the total
    // is no number, so the price applies again.
    const Case cases[] = {
        {501, 2, "compositionadvanceBook", json::array({1, json::array({1})}), 99000},
        {501, 2, "compositionadvanceBook", json::array({1, json::array({1, "x", "98000"})}), 98000},
        {18001, 1, "upPartnerSoul", json::array({1, json::array({1, json::array(), "很多"})}), 99000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        hold({{501, 8}, {18001, 8}, {606, 5}});
        User::getInstance().ucoin = 100000;
        server.clearRequests();
        toolRoot->prompts.clear();
        server.setRule(c.func, ScriptedReply::withJson(c.reply));
        auto popup = NewUpLevel::create(c.item, c.family);
        toolRoot->addChild(popup);
        popup->compose(1);
        ASSERT_TRUE(waitSent(c.func, 1));
        ASSERT_TRUE(waitSent("getBag", 1));
        // The whole bag is compared: items that the reloaded list leaves out, such as the charms,
        // must be gone as well.
        ASSERT_TRUE(pumpUntil([&] { return ZUVO_Item == reloaded; }));
        EXPECT_EQ(User::getInstance().ucoin, c.coins);
        EXPECT_FALSE(toolRoot->prompts.empty());
        if (c.family == 2) {
            // The requests were cleared before the touch, so the first one is the compose and the
            // getBag call follows it.
            EXPECT_EQ(server.requests()[0].field("recipe"), "compose");
            // Target 502 was not held before; the 6 is the count from the reloaded list.
            EXPECT_EQ(ui::findByName<ui::Text>(ui::findByName(popup->layout(), "top_1"), "num")->getString(), "6");
        }
        popup->removeFromParent();
    }
}

} // namespace

#include "Layer/BackpackLayer/UpLevelSoulLay.h"

namespace {

TEST_F(ComposeTest, OlderSoulLevelUp)
{
    hold({{18001, 12}});
    User::getInstance().ucoin = 5000;
    auto popup = UpLevelSoulLay::create(18001);
    toolRoot->addChild(popup);
    // Several cells have a child named "num", so the search starts from the cell. popup is
    // captured by reference, so the lambda reads whichever popup the variable holds when called.
    auto cellNum = [&](int k) {
        return ui::findByName<ui::Text>(ui::findByName(popup->layout(), "icon_img_" + std::to_string(k)), "num");
    };
    // The price of 20000 exceeds the 5000 coins held and is shown in red, yet the request below
    // still goes out: the colour is a hint and does not block.
    EXPECT_EQ(cellNum(1)->getString(), "20000");
    EXPECT_EQ(cellNum(1)->getColor(), ZUVO_FontRed);
    EXPECT_EQ(cellNum(2)->getString(), "10");
    const auto* product = configures::designRow("cfg_item", 18002);
    EXPECT_EQ(ui::findByName<ui::Text>(ui::findByName(popup->layout(), "icon_img_3"), "name")->getString(),
              product->text("name").value_or(""));
    // Coins are not tested before sending; the reply is booked at once.
    server.setRule("upPartnerSoul", granted({json::array({json{{"uid", "7"}, {"itemid", "18002"}, {"count", "1"}}}), "4000"}));
    popup->levelUp();
    ASSERT_TRUE(waitSent("upPartnerSoul", 1));
    // The same server call as in the newer popup, but with the soul's id alone and no number of
    // composes.
    EXPECT_EQ(sent("upPartnerSoul")[0], "[18001]");
    ASSERT_TRUE(pumpUntil([&] { return count(18002) == 1; }));
    EXPECT_EQ(User::getInstance().ucoin, 4000);
    popup->removeFromParent();

    // Too few charms: the shop dialog, the popup closes, nothing is sent.
    hold({{18003, 10}, {606, 4}});
    server.clearRequests();
    toolRoot->dialogs.clear();
    popup = UpLevelSoulLay::create(18003);
    toolRoot->addChild(popup);
    popup->levelUp();
    // The test is for a request that must not come, so it gives it time to appear before looking.
    pumpFor(0.1);
    EXPECT_TRUE(sent("upPartnerSoul").empty());
    EXPECT_EQ(popup->parent(), nullptr);
    // Fatal on purpose: the next line indexes the first dialog.
    ASSERT_EQ(toolRoot->dialogs.size(), 1u);
    EXPECT_EQ(toolRoot->dialogs[0].params.rightButton, "前往购买");
}

} // namespace
