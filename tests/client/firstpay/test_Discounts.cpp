// The limited-time discount shop and the server-open discount bags: the
// local checks, the price the reply charges, the countdowns, what each bag
// books, and damaged replies.
#include "FirstPayFixture.h"

#include "../FakeServices.h"
#include "Layer/ActivityLayer/Activity_3.h"
#include "Layer/ActivityLayer/LimitActivities.h"
#include "Singleton/ZUVOItems.h"
#include "ui/ListView.h"

namespace {

using nlohmann::json;

// Goods 1 to 3 have their stocks in actvalue1 to actvalue3. The times go out as text, as the
// numbers in these replies do.
json shopDefinition(const json& stocks, int64_t start, int64_t end)
{
    return {{"said", "5"}, {"startts", std::to_string(start)}, {"endts", std::to_string(end)},
            {"actvalue1", stocks[0]}, {"actvalue2", stocks[1]}, {"actvalue3", stocks[2]}};
}

class DiscountTest : public FirstPayTest {
protected:
    // Without an end given, the shop closes two hours after kNow, which the countdown checks build
    // on.
    engine::Ptr<LimitActivities> openShop(const json& stocks, const json& progress = json::array(), int64_t end = kNow + 7200)
    {
        return openTab<LimitActivities>(5, json::array({shopDefinition(stocks, kNow - 100, end)}), progress);
    }
    static std::string cell(const engine::Ptr<LimitActivities>& page, size_t goods, int64_t tag)
    {
        // Goods count from 1 and list items from 0. at() throws on a row that is missing, so a
        // short list fails the test.
        return textOf(page->list()->getItems().at(goods - 1), tag);
    }
};

TEST_F(DiscountTest, LocalChecksComeBeforeTheRequest)
{
    struct Case {
        const char* name;
        json stocks;
        json record;
        int goods;
        const char* refusal; // none: the request goes out
        const char* left;
    };
    // What is left is 10 minus the count in the record's arg for those goods: 3 bought gives 7/10.
    // The third case has both the limit reached and no stock, and expects the limit's text, which
    // fixes the order of the checks.
    const Case cases[] = {
        {"no record: 10/10 and a sale", {"5", "5", "5"}, nullptr, 1, nullptr, "10/10"},
        {"the limit reached with stock left", {"5", "5", "5"}, {{"actid", "5"}, {"arg2", "10"}}, 2, "ID12019", "0/10"},
        {"the limit before the stock", {"5", "0", "5"}, {{"actid", "5"}, {"arg2", "10"}}, 2, "ID12019", "0/10"},
        {"3 bought and no stock", {"5", "5", "0"}, {{"actid", "5"}, {"arg3", "3"}}, 3, "ID11044", "7/10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = openShop(c.stocks, c.record.is_null() ? json::array() : json::array({c.record}));
        ASSERT_TRUE(page);
        EXPECT_EQ(cell(page, c.goods, LimitActivities::kLeft), c.left);
        // A refused sale is enough here: the test asks whether the request goes out, and nothing
        // should be booked by the case that sends it.
        server.setRule("getServerOpenGiftReward", Scripted::withJson({0, "not scripted"}));
        const size_t before = calls("getServerOpenGiftReward").size();
        page->buy(c.goods);
        // Leaves time for a request or a prompt to come out before either is checked, as the
        // refused cases expect no request at all.
        settle();
        harness.frames(2);
        EXPECT_EQ(calls("getServerOpenGiftReward").size(), before + (c.refusal ? 0 : 1));
        if (c.refusal) {
            EXPECT_TRUE(prompted(lang(c.refusal)));
        }
        clearPrompt();
        // Leaves the hub, so that the next case opens it afresh with its own stocks and record.
        main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    }
}

TEST_F(DiscountTest, ASaleChargesTheReplysCostAndKeepsTheRecords)
{
    User& user = User::getInstance();
    user.ug = 1000;
    auto page = openShop({"200", "2000", "200"});
    ASSERT_TRUE(page);
    EXPECT_EQ(cell(page, 1, LimitActivities::kStock), "200/200");
    const json sale = {{"itemid", "18004"}, {"itemcount", "2"}, {"cost", "150"}};
    // The reply's definition names the stocks only, as the bundled server's does.
    const json changed = {{"said", "5"}, {"actvalue1", "199"}, {"actvalue2", "2000"}, {"actvalue3", "200"}};
    // The granted payload holds, after its 1, the changed definition, the sale and the progress
    // record. Each feeds its own part: the stock, the coins and items, and the count left.
    server.script("getServerOpenGiftReward",
                  Scripted::withJson(granted({1, changed, sale, {{"actid", "5"}, {"arg1", "1"}}})));
    ASSERT_TRUE(send("getServerOpenGiftReward", [&] { page->buy(1); }));
    EXPECT_EQ(calls("getServerOpenGiftReward").back().field("param"), "[1]");
    EXPECT_EQ(user.ug, 1000 - 150) << "the reply's cost, not the price shown (188)";
    EXPECT_EQ(ZUVOItemCount(18004), 2);
    EXPECT_EQ(cell(page, 1, LimitActivities::kStock), "199/200");
    EXPECT_EQ(cell(page, 1, LimitActivities::kLeft), "9/10");
    // The tab built again shows the sale too.
    auto hub = std::dynamic_pointer_cast<ActivityLayer>(main->getLayer(ZUVO_MAINLAYER::Gift_Activity));
    // Building the tab again draws from the stored data. Had the sale just rewritten the labels,
    // the old 200/200 and 10/10 would return here.
    hub->initlay(hub->tabOf(5)->tag, false);
    auto again = std::dynamic_pointer_cast<LimitActivities>(hub->page());
    ASSERT_TRUE(again);
    EXPECT_EQ(cell(again, 1, LimitActivities::kStock), "199/200");
    EXPECT_EQ(cell(again, 1, LimitActivities::kLeft), "9/10");
    harness.advance(1.0);
    // The reply's definition has no times, so it must be merged into the stored one and not
    // replace it. One second into 7200 leaves 1:59:59.
    EXPECT_EQ(textOf(again, LimitActivities::kCountdown), "1:59:59") << "the stored times stay";
}

TEST_F(DiscountTest, TheCountdownShowsTheTimeLeftAndStopsAtZero)
{
    auto page = openShop({"1", "1", "1"}, json::array(), kNow + 3600);
    ASSERT_TRUE(page);
    // Read before any time passes. The clock text appears with the first tick, at 3600 - 1
    // seconds.
    const std::string first = textOf(page, LimitActivities::kCountdown);
    harness.advance(1.0);
    EXPECT_EQ(textOf(page, LimitActivities::kCountdown), "0:59:59");
    EXPECT_NE(first, "0:59:59") << "first written a second after the build";
    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    page = openShop({"1", "1", "1"}, json::array(), kNow + 2);
    ASSERT_TRUE(page);
    // Runs two seconds past the end, where the time left must stay at zero and not turn negative.
    harness.advance(4.0);
    EXPECT_EQ(textOf(page, LimitActivities::kCountdown), "0:00:00");
    // 90061 = 25 * 3600 + 60 + 1. The hours run on past 24, with no days split off.
    EXPECT_EQ(LimitActivities::clockText(90061), "25:01:01");
}

TEST_F(DiscountTest, DamagedSalesBookNothing)
{
    User& user = User::getInstance();
    user.ug = 1000;
    auto page = openShop({"200", "2000", "200"});
    ASSERT_TRUE(page);
    // A complete reply from which the damaged ones are made. Element 2 of its payload is the sale
    // and element 3 the progress record.
    const json good = granted({1, shopDefinition({"199", "2000", "200"}, 0, 0),
                               {{"itemid", "18004"}, {"itemcount", "2"}, {"cost", "150"}}, {{"actid", "5"}, {"arg1", "1"}}});
    auto cases = damaged(good, 2);
    json noCost = good, noRecord = good;
    noCost[1][2].erase("cost");
    noRecord[1].erase(3);
    cases.push_back({"sale without cost", noCost});
    cases.push_back({"no progress record", noRecord});
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        server.script("getServerOpenGiftReward", Scripted::withJson(reply));
        ASSERT_TRUE(send("getServerOpenGiftReward", [&] { page->buy(1); }));
        // Whichever part is damaged, none of the others may be booked: the coins, the items and
        // the stock are checked together for every reply.
        EXPECT_EQ(user.ug, 1000);
        EXPECT_EQ(ZUVOItemCount(18004), 0);
        EXPECT_EQ(cell(page, 1, LimitActivities::kStock), "200/200");
        clearPrompt();
    }
}

// The bags page is put straight on the root layer without the hub. The callback given to create()
// stands in for the hub and keeps the definition handed back.
class BagsTest : public FirstPayTest {
protected:
    engine::Ptr<Activity_3> openBags(json definition)
    {
        if (!main)
            open();
        // Installed once per test, so a second openBags() keeps the same clock and the time it has
        // reached.
        if (!clock)
            clock = &installFake<FakeClock>();
        server.setRule("getActLog", Scripted::withJson(granted({1, json::array()})));
        auto page = Activity_3::create(definition, [this](const json& d) { handedOn = d; });
        ZUVORootLayer()->addChild(page, 20);
        return page;
    }
    // An end of 0 means no end time: the page then shows a fixed text in place of a countdown.
    static json bags(const char* first = "3", int64_t end = 0)
    {
        return {{"said", "5"}, {"endts", std::to_string(end)}, {"actvalue1", first}, {"actvalue2", "1"},
                {"actvalue3", "2"}, {"actvalue4", "4"}, {"actvalue5", "5"}};
    }
    json handedOn;
    // Null until the first openBags(), so a test may move the clock after that call and not
    // before.
    FakeClock* clock = nullptr;
};

TEST_F(BagsTest, CountdownOnTheDeviceClock)
{
    auto page = openBags(bags("3", 0));
    EXPECT_EQ(textOf(page, Activity_3::kCountdown), lang("ID2252"));
    // The first page is taken away before the second is built, so one bags page at a time is on
    // the root layer.
    page->removeFromParent();
    page = openBags(bags("3", clock->seconds + 90061));
    // 90061 = 86400 + 3600 + 60 + 1, so each field reads 01. Unlike the shop's clock, this one
    // splits off the days.
    EXPECT_EQ(textOf(page, Activity_3::kCountdown), lang("ID2168") + "：01 : 01 : 01 : 01");
    // Moving the fake clock to the end changes nothing on screen by itself. The second that
    // follows lets the countdown tick and read it.
    clock->seconds += 90061;
    harness.advance(1.0);
    EXPECT_EQ(textOf(page, Activity_3::kCountdown), lang("ID2251"));
    EXPECT_TRUE(pumpUntil([&] { return !calls("getActLog").empty(); }));
    EXPECT_EQ(calls("getActLog").front().field("param"), "[5,0]");
}

TEST_F(BagsTest, TheLuckyBagBooksOnlyTheNamedReward)
{
    User& user = User::getInstance();
    user.ug = 1000;
    // A count of 0 brings up the note but does not stop the purchase, which is still sent below.
    auto page = openBags(bags("0"));
    EXPECT_EQ(textOf(page, Activity_3::kNote), lang("ID2247")) << "sold out, still for sale";
    EXPECT_EQ(page->panel()->children().size(), 5u);
    const int64_t coins = user.ucoin;
    // The last element is the reward as an id and a count: two of item 12. The definition ahead of
    // it raises the bag's count from 0 to 2.
    server.script("getServerOpenGiftReward", Scripted::withJson(granted({1, bags("2"), 0, 0, {"12", 2}})));
    ASSERT_TRUE(send("getServerOpenGiftReward", [&] { page->buy(); }));
    EXPECT_EQ(calls("getServerOpenGiftReward").back().field("param"), "[1]");
    EXPECT_EQ(user.ug, 1000 - 40);
    EXPECT_EQ(ZUVOItemCount(12), 2);
    // Item 11 and the coins come from other bags here, so they must not move when the reply names
    // item 12.
    EXPECT_EQ(ZUVOItemCount(11), 0);
    EXPECT_EQ(user.ucoin, coins);
    EXPECT_EQ(textOf(page, Activity_3::kLeft + 1), lang("ID2246") + "：2");
    EXPECT_EQ(handedOn, bags("2"));
}

TEST_F(BagsTest, FixedBagsBookTheirContents)
{
    User& user = User::getInstance();
    user.ug = 10000;
    auto page = openBags(bags());
    page->select(4);
    EXPECT_EQ(textOf(page, Activity_3::kBottomNote), lang("ID2245"));
    EXPECT_EQ(textOf(page, Activity_3::kPrice), "600");
    const int64_t coins = user.ucoin;
    // This reply names no reward. What a fixed bag holds is known to the client, which books it
    // once the sale is granted.
    server.script("getServerOpenGiftReward", Scripted::withJson(granted({1, bags()})));
    ASSERT_TRUE(send("getServerOpenGiftReward", [&] { page->buy(); }));
    EXPECT_EQ(user.ug, 10000 - 600);
    EXPECT_EQ(user.ucoin, coins + 800000);
    EXPECT_EQ(ZUVOItemCount(23), 1);
    EXPECT_EQ(ZUVOItemCount(43), 2);
    // The 800000 coins are written as 80 followed by a unit text, so the prompt counts them in
    // units of 10000.
    EXPECT_TRUE(prompted(lang("ID3046") + "80" + lang("ID2249")));

    // Bag 2 reloads the equipment list.
    page->select(2);
    const json pieces = json::array({{{"eid", "1"}, {"ceid", "8005"}, {"wearer", "0"}}});
    server.script("getServerOpenGiftReward", Scripted::withJson(granted({1, bags()})));
    server.script("getBag", Scripted::withJson(granted({1, pieces, json::array()})));
    // Waits for getBag and not for the purchase, because the equipment list is loaded by that
    // second call after the sale is granted.
    ASSERT_TRUE(send("getBag", [&] { page->buy(); }));
    // The second price comes off what the first sale left: 10000 - 600 - 5000 = 4400.
    EXPECT_EQ(user.ug, 10000 - 600 - 5000);
    EXPECT_EQ(ZUVOItemCount(11), 10);
    EXPECT_EQ(ZUVO_Equipment, pieces);
}

TEST_F(BagsTest, DamagedRepliesBookNothing)
{
    User& user = User::getInstance();
    user.ug = 1000;
    // No bag is selected, so buy() goes for bag 1, the one whose reply has to name its reward.
    auto page = openBags(bags());
    const json good = granted({1, bags("2"), 0, 0, {"12", 2}});
    auto cases = damaged(good, 2);
    json noReward = good, badReward = good;
    // Element 4 is the reward. Without it, or with an id that is no number, there is nothing to
    // book, so the price must not be taken either.
    noReward[1].erase(4);
    badReward[1][4] = {"twelve", 2};
    cases.push_back({"no lucky reward", noReward});
    cases.push_back({"reward id no number", badReward});
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        server.script("getServerOpenGiftReward", Scripted::withJson(reply));
        ASSERT_TRUE(send("getServerOpenGiftReward", [&] { page->buy(); }));
        EXPECT_EQ(user.ug, 1000);
        EXPECT_EQ(ZUVOItemCount(12), 0);
        // The reply's definition would put the first bag at 2. The page has to keep its 3, so a
        // reply is checked as a whole before any part is taken over.
        EXPECT_EQ(page->definition(), bags());
        clearPrompt();
    }
}

} // namespace
