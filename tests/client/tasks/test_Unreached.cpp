// The screens nothing opens: the task tip (one at a time, gone at 1.5 s or
// on a touch), the older gift page (claimable gifts first, the claim and
// its lines, the code box and its redeem, damaged replies) and the
// guild-war city popup.
#include "TaskTestEnv.h"

#include "Layer/GiftLayer/GiftLayer.h"
#include "Layer/GuildWarLayer/CityInformation.h"
#include "Layer/IndexLayer/EverydayTaskTipsUI.h"
#include "Layer/ScreenRegistry.h"
#include "Singleton/Reply.h"
#include "ui/EditBox.h"
#include "ui/ListView.h"
#include "ui/check/ScreenContrast.h"

namespace {

using nlohmann::json;
using localserver::ScriptedReply;

// Exercises the tip, the gift page and the city popup by opening them directly, on the same scene
// and local server as the other task tests. The gift tests set the reply for the list, open the
// page through openGifts and then read its rows or tap its buttons. Claims and redeemed codes are
// checked at both ends: the parameters sent, and the prompts and top bar amounts that follow.
class UnreachedTest : public TaskTestEnv {
protected:
    // One gift paying 5 of item "2", with its id doubling as its name. The state is passed as json
    // because it may come as a number or as a string.
    static json gift(const char* gid, json stat) { return {{"gid", gid}, {"name", gid}, {"gift", {{{"itemid", "2"}, {"count", "5"}}}}, {"stat", stat}}; }
    engine::Ptr<GiftLayer> openGifts()
    {
        auto page = GiftLayer::create();
        homeRoot->addChild(page, 10);
        // EXPECT instead of ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns the page. The request alone is not enough to go on: the rows need
        // the reply, hence the loading check and the two frames.
        EXPECT_TRUE(waitFor([&] { return !calls("getGiftInfoNew").empty() && !homeRoot->loading; }));
        frames(2);
        return page;
    }
};

TEST_F(UnreachedTest, TaskTipShowsOnceAndGoesAt1point5Seconds)
{
    // Hiding without a tip on the scene must do nothing.
    funcHiddleEveryDayTaskTipsUI(); // nothing to hide
    funcShowEveryDayTaskTipsUI("第一条");
    auto tip = scene->getChildByTag(EverydayTaskTipsUI::kTag);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->getLocalZOrder(), 1000);
    auto label = ui::requireByName<ui::Text>(tip, "Label");
    EXPECT_EQ(label->getString(), "第一条");
    // A second show changes nothing visible and does not restart the clock.
    auto& director = engine::Director::instance();
    director.advance(1.0);
    funcShowEveryDayTaskTipsUI("第二条");
    EXPECT_EQ(scene->getChildByTag(EverydayTaskTipsUI::kTag), tip);
    EXPECT_EQ(label->getString(), "第一条");
    // The clock stands at 1.4 seconds here and at 1.6 after the next step, on either side of the
    // limit of 1.5. Had the second show restarted it at 1.0, the tip would last until 2.5 and
    // still be there.
    director.advance(0.4);
    EXPECT_TRUE(scene->getChildByTag(EverydayTaskTipsUI::kTag));
    director.advance(0.2);
    EXPECT_FALSE(scene->getChildByTag(EverydayTaskTipsUI::kTag));
    // A touch removes it at once.
    funcShowEveryDayTaskTipsUI("第三条");
    auto again = scene->getChildByTag(EverydayTaskTipsUI::kTag);
    ASSERT_TRUE(again);
    EXPECT_EQ(ui::requireByName<ui::Text>(again, "Label")->getString(), "第三条");
    tap(ui::requireByName<ui::Widget>(again, "Panel_Root"));
    EXPECT_FALSE(scene->getChildByTag(EverydayTaskTipsUI::kTag));
}

TEST_F(UnreachedTest, GiftOrderAndLines)
{
    // Claimable gifts, state 1 or "1", come first in reverse order: 50005, 30003, 10001. The
    // others follow in the order they were sent, 20002 before 40004.
    const json records = {gift("10001", 1), gift("20002", 2), gift("30003", 1), gift("40004", 0), gift("50005", "1")};
    std::vector<std::string> order;
    for (const auto& g : GiftLayer::orderGifts(records))
        order.push_back(g["gid"]);
    EXPECT_EQ(order, (std::vector<std::string>{"50005", "30003", "10001", "20002", "40004"}));
    EXPECT_TRUE(GiftLayer::orderGifts(json()).empty());

    // An equipment piece shows its own level.
    const std::pair<int, const char*> pieces[] = {{5, "Lv.5刀"}, {6, "Lv.6刀"}, {14, "Lv.14刀"}};
    for (auto [lv, line] : pieces)
        EXPECT_EQ(GiftLayer::rewardLine(Reply(json{{"itemid", "6"}, {"count", {{"lv", lv}, {"ename", "刀"}}}})), line);
    EXPECT_EQ(GiftLayer::rewardLine(Reply(json{{"itemid", "2"}, {"count", "30"}})), "元宝*30");
}

// The contents come as a list or, from the bundled world, as an object keyed "0", "1", ...
TEST_F(UnreachedTest, GiftContentsAsAListOrAsANumberedObject)
{
    json keyed = gift("10001", 1), listed = gift("20002", 1), odd = gift("30003", 1);
    // Key "1" is written before "0" to show that the contents are read by number: the 5 diamonds
    // under "0" come first, just as in the plain list.
    keyed["gift"] = {{"1", {{"itemid", "1"}, {"count", "100"}}}, {"0", {{"itemid", "2"}, {"count", "5"}}}};
    listed["gift"] = json::array({{{"itemid", "2"}, {"count", "5"}}, {{"itemid", "1"}, {"count", "100"}}});
    // Contents that are neither a list nor an object give an empty line, and the gift keeps its
    // row.
    odd["gift"] = "x";
    server.setRule("getGiftInfoNew", ok({1, {keyed, listed, odd}}));
    auto page = openGifts();
    ASSERT_EQ(page->list()->getItemCount(), 3u);
    auto contents = [&](size_t i) {
        return ui::requireByName<ui::Text>(page->list()->getItem(i), "Label_contents")->getString();
    };
    // Claimable ones come in reverse order.
    EXPECT_EQ(contents(0), "");
    EXPECT_EQ(contents(1), "元宝*5 铜钱*100 ");
    EXPECT_EQ(contents(2), "元宝*5 铜钱*100 ");
}

// One page goes through a claim, a redeemed code and a run of failing claims, so the later amounts
// and the first gift build on the earlier steps.
TEST_F(UnreachedTest, GiftPageClaimsAndRedeems)
{
    server.setRule("getGiftInfoNew", ok({1, {gift("10001", 1), gift("20002", 2), gift("30003", 1)}}));
    auto page = openGifts();
    ASSERT_EQ(page->list()->getItemCount(), 3u);
    // Of the two claimable gifts the later one, 30003, leads; the claimed 20002 is last and hides
    // its button.
    auto first = page->list()->getItem(0);
    EXPECT_EQ(ui::requireByName<ui::ImageView>(first, "Image_icon")->getFile(), "icon_libao_3.jpg");
    EXPECT_TRUE(ui::requireByName<ui::Widget>(first, "Button_get")->isVisible());
    EXPECT_FALSE(ui::requireByName<ui::Widget>(page->list()->getItem(2), "Button_get")->isVisible());
    EXPECT_EQ(ui::requireByName<ui::Text>(first, "Label_contents")->getString(), "元宝*5 ");

    // The reply holds the rewards and then a new gift list with a status of its own. In it 30003
    // is claimed, which leaves 10001 as the first claimable gift.
    server.script("getGiftNew", ok({1, {{{"itemid", "2"}, {"count", "5"}}}, {1, {gift("10001", 1), gift("20002", 2), gift("30003", 2)}}}));
    tap(ui::requireByName<ui::Widget>(first, "Button_get"));
    ASSERT_TRUE(waitFor([&] { return !homeRoot->prompts.empty(); }));
    EXPECT_EQ(calls("getGiftNew")[0].field("param"), "[\"30003\",\"" + User::getInstance().ver + "\"]");
    EXPECT_EQ(promptTexts(), (std::vector<std::string>{"元宝*5"}));
    EXPECT_EQ(topBar.diamonds, 5);
    EXPECT_EQ(page->gifts()[0]["gid"], "10001");

    // Redeeming needs a text taken from the box.
    homeRoot->prompts.clear();
    tap(ui::requireByName<ui::Widget>(page->root(), "Button_redeem"));
    frames(2);
    EXPECT_TRUE(calls("getCdkeyReward").empty());
    ASSERT_TRUE(page->codeBox());
    EXPECT_EQ(page->codeBox()->getMaxLength(), 12u);
    page->codeBox()->openKeyboard();
    page->codeBox()->insertText("LOCAL2026");
    // Typing alone is not enough; submit hands the text over to the page, and the button then
    // sends it.
    page->codeBox()->submit();
    server.script("getCdkeyReward", ok({1, "", 0, {{2, 100}, {1, 5000}}}));
    tap(ui::requireByName<ui::Widget>(page->root(), "Button_redeem"));
    ASSERT_TRUE(waitFor([&] { return !homeRoot->prompts.empty(); }));
    EXPECT_EQ(calls("getCdkeyReward")[0].field("param"), "[\"LOCAL2026\"]");
    EXPECT_EQ(promptTexts(), (std::vector<std::string>{"获得100个元宝", "获得5000个铜钱"}));
    // The 5 diamonds of the claimed gift plus 100 from the code.
    EXPECT_EQ(topBar.diamonds, 105);
    EXPECT_EQ(topBar.coins, 5000);

    // Damaged replies leave the list.
    const struct {
        const char* what;
        ScriptedReply reply;
        const char* prompt;
    } cases[] = {
        {"failed status", ScriptedReply::withJson({0, "礼包已领取"}), "礼包已领取"},
        {"failed inner status", ok({0, "稍后再试"}), "稍后再试"},
        {"no new list", ok({1, json::array()}), "操作异常"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        homeRoot->prompts.clear();
        server.script("getGiftNew", c.reply);
        tap(ui::requireByName<ui::Widget>(page->list()->getItem(0), "Button_get"));
        ASSERT_TRUE(waitFor([&] { return !homeRoot->prompts.empty(); }));
        EXPECT_EQ(promptTexts().front(), c.prompt);
        EXPECT_EQ(page->gifts()[0]["gid"], "10001");
    }
    // "CloseGift" closes the page.
    engine::Director::instance().eventDispatcher().dispatchCustomEvent("CloseGift");
    EXPECT_FALSE(page->parent());
}

TEST_F(UnreachedTest, CityPopupShowsItsFixedValuesAndCloses)
{
    auto popup = ZUVOOpenPopup("showCityInformationLayer");
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->getLocalZOrder(), 10);
    EXPECT_EQ(ui::requireByTag<ui::Text>(popup, 176)->getString(), "10");
    EXPECT_EQ(ui::requireByTag<ui::Text>(popup, 172)->getString(), "25300000");
    EXPECT_EQ(ui::requireByTag<ui::Text>(popup, 163)->getString(), "城墙等级");
    // Tag 141 takes the touch without closing; tag 140 is the one that closes the popup.
    tap(ui::requireByTag<ui::Widget>(popup, 141));
    EXPECT_TRUE(popup->parent());
    tap(ui::requireByTag<ui::Widget>(popup, 140));
    EXPECT_FALSE(popup->parent());
}

// Nothing opens this older screen, so the every-screen test never reaches
// it: the screen check runs here, on its fixture.
TEST_F(UnreachedTest, TheGiftPageKeepsTheScreenRules)
{
    // A gift to claim and one claimed, so their rows are looked at too.
    server.setRule("getGiftInfoNew", ok({1, {gift("10001", 1), gift("20002", 2)}}));
    auto page = openGifts();
    ASSERT_EQ(page->list()->getItemCount(), 2u);
    // Each finding is reported as a failure of its own, so one run lists them all instead of
    // stopping at the first.
    for (const auto& f : screen_check::checkScreen(page, {0, 0, 640, 1136}, "GiftLayer", {}))
        ADD_FAILURE() << screen_check::describe(f);
}

} // namespace
