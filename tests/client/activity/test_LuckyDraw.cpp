// The diamond lucky draw: counters from the progress record, the charge of
// each draw, the time label, a draw's booking and prompt lines, and
// damaged replies.
#include "ActivityFixture.h"

#include "Layer/ActivityLayer/ActivityLayer.h"
#include "Layer/ActivityLayer/Activity_8.h"
#include "Layer/Shared/ActivityRecords.h"
#include "Singleton/Services/ActivityService.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOServices.h"
#include "tests/client/FakeServices.h"
#include "Configures/DesignTables.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

namespace {

using nlohmann::json;
using Scripted = localserver::ScriptedReply;

// These rules are free functions over plain values, so they are checked without a server, a page
// or the fixture.
TEST(LuckyDrawRules, CountersAndCharges)
{
    // Both counters are an allowance minus what the record has used: 3 free draws less arg1, 200
    // draws less arg2. With "1" and "10" that gives 2 and 190. Texts and numbers count alike, and
    // use beyond the allowance (5 of 3, 250 of 200) stops at 0 instead of going negative.
    const struct {
        const char* name;
        json record;
        int64_t freeLeft, drawsLeft;
    } counters[] = {
        {"no record", nullptr, 3, 200},
        {"texts", {{"arg1", "1"}, {"arg2", "10"}}, 2, 190},
        {"beyond the allowances", {{"arg1", 5}, {"arg2", "250"}}, 0, 0},
    };
    for (const auto& c : counters) {
        SCOPED_TRACE(c.name);
        // A missing record is passed as a null pointer, not as a JSON null value.
        const auto got = luckydraw::counters(c.record.is_null() ? nullptr : &c.record);
        EXPECT_EQ(got.freeLeft, c.freeLeft);
        EXPECT_EQ(got.drawsLeft, c.drawsLeft);
    }
    // Only the single draw (touchId 1) can be free, and only while freeLeft is above 0; a negative
    // count costs 50 just as 0 does. The ten-draw costs 480 even with 3 free draws left, so free
    // draws never lower its price.
    const struct {
        int touchId;
        int64_t freeLeft, cost;
    } charges[] = {{1, 1, 0}, {1, 0, 50}, {1, -2, 50}, {2, 3, 480}, {2, 0, 480}};
    for (const auto& c : charges)
        EXPECT_EQ(luckydraw::charge(c.touchId, c.freeLeft), c.cost) << c.touchId << " " << c.freeLeft;

    // An end time of 0 means the event has no end, and a fixed text replaces the countdown.
    EXPECT_EQ(luckydraw::timeLeft(0, 1800000000), ZUVOGetLanguage("ID2258"));
    // The span is 1 day, 1 hour and 61 seconds; the odd second is dropped and the label stops at
    // minutes.
    EXPECT_EQ(luckydraw::timeLeft(1800000000 + 86400 + 3600 + 61, 1800000000), "剩余时间：1天1时1分");
    EXPECT_EQ(luckydraw::timeLeft(1700000000, 1800000000), "剩余时间：0天0时0分") << "an ended event never counts below 0";
    // The true difference does not fit into 64 bits, so the span is held at INT64_MAX,
    // 9223372036854775807 seconds. That is 106751991167300 days with 55807 seconds over, or 15
    // hours and 30 full minutes.
    EXPECT_EQ(luckydraw::timeLeft(INT64_MAX, INT64_MIN), "剩余时间：106751991167300天15时30分") << "held at the range's end";
    EXPECT_EQ(luckydraw::timeLeft(1, INT64_MAX), "剩余时间：0天0时0分");
}

// The clock is pinned to one second so that the time label can be compared as exact text; with a
// running clock, an end two days ahead could already read as one day and 23 hours.
class LuckyDrawTest : public ActivityTest {
protected:
    void SetUp() override
    {
        ActivityTest::SetUp();
        installFake<FakeClock>().seconds = 1800000000;
    }
    // Scripts the activity list with one definition, id 11, and the given progress, then opens the
    // hub on that tab. The result is null if the hub shows a page of another type, which is why
    // callers assert it before use.
    engine::Ptr<Activity_8> openPage(const json& progress, int64_t endts = 0)
    {
        const json def = {{"said", "11"}, {"startts", "0"}, {"endts", std::to_string(endts)}};
        // The rule has to be in place before the hub is shown, because showing it sends the
        // request that this reply answers.
        server.setRule("getNewActivityInfo", Scripted::withJson({1, {1, json::array({def}), progress}}));
        if (!main)
            open();
        // The number of calls so far is also the index of the next one, so the wait below is for
        // the new request and cannot be met by an earlier reply.
        const size_t before = calls("getNewActivityInfo").size();
        ZUVOService<ActivityService>().showActivityLayer(11);
        EXPECT_TRUE(answered("getNewActivityInfo", before));
        auto hub = std::dynamic_pointer_cast<ActivityLayer>(main->getLayer(ZUVO_MAINLAYER::Gift_Activity));
        return std::dynamic_pointer_cast<Activity_8>(hub->page());
    }
    static std::string text(const engine::Ptr<Activity_8>& page, const char* name)
    {
        // The cast is unchecked: the name must belong to a Text that exists on the page.
        return std::static_pointer_cast<ui::Text>(page->widget(name))->getString();
    }
    // Taps a draw button and waits for its reply. A true result also proves that the tap did send
    // a request, which the tests rely on when a draw might have been refused.
    bool draw(const engine::Ptr<Activity_8>& page, const char* button)
    {
        const size_t before = calls("getAct11Reward").size();
        harness.tap(page->widget(button));
        return answered("getAct11Reward", before);
    }
    // Builds an accepted reply: the new progress record at index 1, then three maps from id to
    // count. The last map stays empty here; a test that needs it writes the reply out in full.
    static json reply(const json& record, const json& money, const json& items = json::object())
    {
        return {1, {1, record, money, items, json::object()}};
    }
};

TEST_F(LuckyDrawTest, TheLastFreeDrawThenPaidDraws)
{
    // Two of 3 free draws and 40 of 200 draws are used, which leaves the 1 and 160 expected below.
    auto page = openPage(json::array({{{"actid", "11"}, {"arg1", "2"}, {"arg2", "40"}}}), 1800000000 + 2 * 86400);
    ASSERT_TRUE(page);
    EXPECT_EQ(text(page, "Label_Free"), lang("ID2271") + "1" + lang("ID2011"));
    EXPECT_EQ(text(page, "Label_Left"), lang("ID2272") + "160" + lang("ID2011"));
    EXPECT_EQ(text(page, "Label_Time"), "剩余时间：2天0时0分");
    // The price label reads 50 although the next draw is free.
    EXPECT_EQ(text(page, "Label_Price"), "50");
    EXPECT_FALSE(shown(page->preview()));
    EXPECT_EQ(ui::findByTag<ui::Text>(page->preview(), 1232)->getString(), lang("ID2274"));

    User& user = User::getInstance();
    // Enough for both paid draws: 1000 - 50 + 20 - 480 leaves 490, so the floor at 0 cannot hide a
    // wrong charge.
    user.ug = 1000;
    const int64_t diamonds = user.ug, coins = user.ucoin;
    const double wine = ZUVOItemCount(605);
    // The free draw: nothing charged, the record from the reply.
    server.setRule("getAct11Reward", Scripted::withJson(reply({{"actid", "11"}, {"arg1", "3"}, {"arg2", "41"}},
                                                              {{"1", 5000}, {"605", 1}})));
    ASSERT_TRUE(draw(page, "Button_One"));
    EXPECT_EQ(calls("getAct11Reward").back().field("param"), "[1]");
    EXPECT_EQ(user.ug, diamonds);
    // In the first map, key 1 goes to the coins, while 605 in the same map is booked as an item.
    EXPECT_EQ(user.ucoin, coins + 5000);
    EXPECT_EQ(ZUVOItemCount(605), wine + 1);
    EXPECT_EQ(text(page, "Label_Free"), lang("ID2271") + "0" + lang("ID2011"));
    // The shared progress record must change too, not just the labels, since a page opened later
    // counts from it.
    EXPECT_EQ(ZUVOActivityArg(ZUVOActivityProgress(11), "arg2"), 41);
    EXPECT_EQ(prompt().find(lang("ID2280")), std::string::npos) << "a free draw has no cost line";

    // No free draw left: 50, with the cost line first.
    server.setRule("getAct11Reward", Scripted::withJson(reply({{"actid", "11"}, {"arg1", "3"}, {"arg2", "42"}},
                                                              {{"2", 20}})));
    ASSERT_TRUE(draw(page, "Button_One"));
    // The charge and the prize both move the diamonds: 1000 - 50 + 20 = 970.
    EXPECT_EQ(user.ug, diamonds - 50 + 20);
    EXPECT_NE(prompt().find(lang("ID2280") + "50" + lang("ID2016")), std::string::npos) << prompt();
    EXPECT_NE(prompt().find(lang("ID3046") + "20" + lang("ID2038") + lang("ID2016")), std::string::npos);

    // Ten draws: 480, the items of maps 4 and 5 booked as items.
    server.setRule("getAct11Reward",
                   Scripted::withJson({1, {1, {{"actid", "11"}, {"arg1", "3"}, {"arg2", "52"}}, json::object(),
                                           {{"12", 2}}, {{"605", "3"}}}}));
    ASSERT_TRUE(draw(page, "Button_Ten"));
    EXPECT_EQ(calls("getAct11Reward").back().field("param"), "[10]");
    EXPECT_EQ(user.ug, diamonds - 50 + 20 - 480);
    // One from the free draw plus 3 from the last map, whose count arrives as the text "3".
    EXPECT_EQ(ZUVOItemCount(605), wine + 4);
    EXPECT_EQ(text(page, "Label_Left"), lang("ID2272") + "148" + lang("ID2011"));

    // The top bar keeps the diamonds at 0 or more.
    user.ug = 100;
    // The ten-draw reply above still answers. The tap is sent although 100 diamonds do not cover
    // 480, and the booking stops at 0 instead of reaching -380.
    ASSERT_TRUE(draw(page, "Button_Ten"));
    EXPECT_EQ(user.ug, 0);
}

TEST_F(LuckyDrawTest, AFirstDrawAppendsTheRecordAndTheEndlessEventSaysSo)
{
    // With an empty progress list there is no record to update, so the draw below has to add one
    // under id 11.
    auto page = openPage(json::array());
    ASSERT_TRUE(page);
    EXPECT_EQ(text(page, "Label_Time"), lang("ID2258"));
    EXPECT_EQ(text(page, "Label_Free"), lang("ID2271") + "3" + lang("ID2011"));
    EXPECT_EQ(text(page, "Label_Left"), lang("ID2272") + "200" + lang("ID2011"));
    harness.tap(page->widget("Button_Reward"));
    EXPECT_TRUE(shown(page->preview()));
    EXPECT_EQ(page->touchId2, 2);

    server.setRule("getAct11Reward", Scripted::withJson(reply({{"actid", "11"}, {"arg1", "1"}, {"arg2", "1"}},
                                                              {{"987654", 1}})));
    ASSERT_TRUE(draw(page, "Button_One"));
    ASSERT_TRUE(ZUVOActivityProgress(11));
    EXPECT_EQ(ZUVOActivityArg(ZUVOActivityProgress(11), "arg1"), 1);
    EXPECT_EQ(ZUVOItemCount(987654), 1) << "an item the tables lack is booked";
    EXPECT_EQ(trapped, 0);
}

// The reward preview shows each prize: the picture of the item its label
// names (the two texts a picture of their own, no bare frame), and a name
// that reads at the preview's size.
TEST_F(LuckyDrawTest, TheRewardPreviewShowsEachPrizesPictureAndName)
{
    auto page = openPage(json::array());
    ASSERT_TRUE(page);
    harness.tap(page->widget("Button_Reward"));
    ASSERT_TRUE(shown(page->preview()));
    // Pairs of a label's tag and the item whose picture belongs to it; 0 marks the two text
    // prizes, which have no item row to compare with.
    const std::pair<int, int64_t> prizes[] = {{1204, 4},  {1218, 12}, {1232, 0},  {1246, 0},  {1260, 43}, {1274, 23},
                                              {1491, 4},  {1498, 11}, {1505, 41}, {1512, 3},  {1519, 13}, {1526, 21}};
    for (const auto& [tag, item] : prizes) {
        SCOPED_TRACE(tag);
        auto label = ui::findByTag<ui::Text>(page->preview(), tag);
        ASSERT_TRUE(label && label->parent());
        // The picture is looked up under the label's own parent, so a name placed beside another
        // prize's picture fails.
        auto picture = std::dynamic_pointer_cast<ui::ImageView>(label->parent()->getChildByName("Image_Item"));
        ASSERT_TRUE(picture);
        EXPECT_TRUE(picture->isVisible());
        EXPECT_EQ(picture->getFile().find("table_equip"), std::string::npos);
        if (item != 0) {
            const auto* row = configures::designRow("cfg_item", item);
            ASSERT_TRUE(row);
            EXPECT_EQ(picture->getFile(), row->text("picindex").value_or("") + ".png");
        }
        // The world transform includes the scale of every parent, so the height is the one drawn
        // on screen, not the label's nominal size.
        const engine::Rect box = label->nodeToWorldTransform().apply(engine::Rect({0, 0}, label->getContentSize()));
        EXPECT_GE(box.size.height, 16.f) << "the name is too small to read";
    }
}

TEST_F(LuckyDrawTest, APageGoneBeforeTheReplyStillBooksTheDraw)
{
    // All 3 free draws are used, so this draw must cost 50 even though no page is left to show it.
    auto page = openPage(json::array({{{"actid", "11"}, {"arg1", "3"}, {"arg2", "40"}}}));
    User::getInstance().ug = 1000;
    const double wine = ZUVOItemCount(605);
    server.setRule("getAct11Reward", Scripted::withJson(reply({{"actid", "11"}, {"arg1", "3"}, {"arg2", "41"}},
                                                              {{"605", 1}})));
    const size_t before = calls("getAct11Reward").size();
    harness.tap(page->widget("Button_One"));
    // The layer changes between the tap and the wait for the reply, so the booking cannot depend
    // on the page still being in the hub.
    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    ASSERT_TRUE(answered("getAct11Reward", before));
    EXPECT_EQ(User::getInstance().ug, 1000 - 50);
    EXPECT_EQ(ZUVOItemCount(605), wine + 1);
}

TEST_F(LuckyDrawTest, DamagedDrawsChargeAndBookNothing)
{
    auto page = openPage(json::array({{{"actid", "11"}, {"arg1", "3"}, {"arg2", "40"}}}));
    // Were this reply accepted, the diamonds would change by -50 + 20, item 605 by 1 and arg2 from
    // 40 to 41, so each value checked below would give a wrong booking away.
    const json good = reply({{"actid", "11"}, {"arg1", "3"}, {"arg2", "41"}}, {{"2", 20}, {"605", 1}});
    auto cases = damaged(good, 2);
    json badMap = good, badCount = good, noMap5 = good, badKey = good;
    badMap[1][2] = json::array({1, 2});
    // The entry for 20 diamonds beside the bad count is still valid. It must not be booked either:
    // a reply is taken whole or not at all.
    badCount[1][2]["605"] = "x";
    noMap5[1].erase(4);
    badKey[1][3] = {{"wine", 1}};
    cases.push_back({"a map that is no map", badMap});
    cases.push_back({"a count that is no number", badCount});
    cases.push_back({"no fifth element", noMap5});
    cases.push_back({"an item id that is no number", badKey});
    for (const auto& [name, r] : cases) {
        SCOPED_TRACE(name);
        server.setRule("getAct11Reward", Scripted::withJson(r));
        const int64_t diamonds = User::getInstance().ug;
        const double wine = ZUVOItemCount(605);
        const int before = trapped;
        // The same page is tapped for every case, so a bad reply must also leave the button able
        // to send again.
        ASSERT_TRUE(draw(page, "Button_One"));
        EXPECT_EQ(User::getInstance().ug, diamonds);
        EXPECT_EQ(ZUVOItemCount(605), wine);
        EXPECT_EQ(ZUVOActivityArg(ZUVOActivityProgress(11), "arg2"), 40);
        // A refused reply may not pass silently: it shows a prompt or raises the trapped count.
        EXPECT_TRUE(!prompt().empty() || trapped > before);
        // Without this, the prompt of one case would satisfy the check of the next.
        clearPrompt();
    }
}

} // namespace
