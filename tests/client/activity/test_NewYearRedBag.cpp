// The new-year exchange: the remaining counts from the progress record of
// the same calendar day, kept for the session, the exchange charging the
// tickets, and damaged replies.
#include "ActivityFixture.h"

#include "Layer/ActivityLayer/ActivityLayer.h"
#include "Layer/ActivityLayer/NewYearRedBag.h"
#include "Singleton/Services/ActivityService.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOServices.h"
#include "engine/base/Director.h"
#include "ui/Find.h"
#include "ui/ListView.h"
#include "ui/Text.h"

namespace {

using nlohmann::json;
using Scripted = localserver::ScriptedReply;

// Times in UTC (the fixture's zone): 2027-01-15 10:00 and others.
constexpr int64_t kDay = 1800000000;

TEST(RedBagCounts, OnlyTheSameDayCounts)
{
    struct Case {
        const char* name;
        json record;
        int64_t first, second, third;
    };
    // arg1 is the time of the last exchange and arg10 lists the exchanges made, with the first row
    // at entry 1, not 0. For "0,1,2" the limits 1 and 2 become 1 - 1 = 0 and 2 - 2 = 0. A record
    // from another day is ignored altogether, so a comparison by day of the month alone would fail
    // the case 31 days back.
    const Case cases[] = {
        {"no record: the limits", nullptr, 1, 2, 0},
        {"an exchange earlier today", {{"arg1", kDay - 3600}, {"arg10", "0,1,2"}}, 0, 0, 0},
        {"yesterday", {{"arg1", kDay - 86400}, {"arg10", "0,1,2"}}, 1, 2, 0},
        {"the same day of the month a month ago", {{"arg1", kDay - 31 * 86400}, {"arg10", "0,1,1"}}, 1, 2, 0},
        {"more made than allowed: none left", {{"arg1", kDay - 3600}, {"arg10", "0,3,5"}}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const json counts = redbag::remainingCounts(c.record.is_null() ? nullptr : &c.record, kDay);
        // Asserted, not just expected, because the lines below index into the list.
        ASSERT_EQ(counts.size(), 14u);
        EXPECT_EQ(counts[0], c.first);
        EXPECT_EQ(counts[1], c.second);
        EXPECT_EQ(counts[2], c.third) << "an unlimited row is never counted down";
    }
}

class RedBagTest : public ActivityTest {
protected:
    // Opens the hub on activity 30 with the given progress. It can be called again within a test:
    // the main scene is opened once, while the activity list is requested each time.
    engine::Ptr<NewYearRedBag> openPage(json progress)
    {
        server.setRule("getNewActivityInfo",
                       Scripted::withJson({1, {1, json::array({{{"said", "30"}, {"startts", "0"}, {"endts", "0"}}}), std::move(progress)}}));
        if (!main)
            open();
        const size_t before = calls("getNewActivityInfo").size();
        ZUVOService<ActivityService>().showActivityLayer(30);
        EXPECT_TRUE(answered("getNewActivityInfo", before));
        auto hub = std::dynamic_pointer_cast<ActivityLayer>(main->getLayer(ZUVO_MAINLAYER::Gift_Activity));
        return std::dynamic_pointer_cast<NewYearRedBag>(hub->page());
    }
    // Rows count from 0 here and at() throws beyond the end; the server counts the same rows from
    // 1.
    static engine::Ptr<ui::Widget> cell(const engine::Ptr<NewYearRedBag>& page, size_t k)
    {
        return page->list()->getItems().at(k);
    }
    static std::string leftOf(const engine::Ptr<NewYearRedBag>& page, size_t k)
    {
        return ui::findByName<ui::Text>(cell(page, k), "Label_Left")->getString();
    }
};

TEST_F(RedBagTest, AnExchangeChargesTicketsAndCountsDown)
{
    // A positive amount adds to the stock, whatever the function's name suggests: the player
    // starts with 100 tickets.
    ZUVOItemDeduct(30005, 100);
    auto page = openPage(json::array());
    ASSERT_TRUE(page);
    ASSERT_EQ(page->list()->getItems().size(), 14u);
    EXPECT_EQ(leftOf(page, 1), ZUVOFormatText(lang("ID14013"), {2}));
    // The third row is unlimited. Its stored count is 0, so the label is hidden rather than
    // telling the player that none are left.
    EXPECT_FALSE(shown(ui::findByName(cell(page, 2), "Label_Left")));
    server.setRule("getRedPacketReward", Scripted::withJson({1, {1, {{"item", 515}, {"count", 2}}}}));
    const double books = ZUVOItemCount(515);
    harness.tap(ui::findByName<ui::Widget>(cell(page, 1), "Button_Exchange"));
    ASSERT_TRUE(answered("getRedPacketReward", 0));
    // The second row, index 1 in the list, is sent as 2.
    EXPECT_EQ(calls("getRedPacketReward")[0].field("param"), "[2]");
    // This row costs 20 tickets: 100 - 20 = 80.
    EXPECT_EQ(ZUVOItemCount(30005), 80);
    EXPECT_EQ(ZUVOItemCount(515), books + 2);
    EXPECT_EQ(leftOf(page, 1), ZUVOFormatText(lang("ID14013"), {1}));

    // Reopened in the same session: the kept count, not a recount.
    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    // The progress is empty again, so a fresh count would give the full limit of 2. Reading 1
    // proves that the count kept from the first visit wins over the reply.
    page = openPage(json::array());
    EXPECT_EQ(leftOf(page, 1), ZUVOFormatText(lang("ID14013"), {1}));
}

TEST_F(RedBagTest, TheRemainingCountStopsAtZero)
{
    // The server decides; a second exchange it grants leaves the row at 0.
    ZUVOItemDeduct(30005, 100);
    auto page = openPage(json::array());
    server.setRule("getRedPacketReward", Scripted::withJson({1, {1, {{"item", 515}, {"count", 1}}}}));
    // The reward display is found as a child of the running scene by its z-order, since it does
    // not belong to the page.
    auto rewardsShown = [] {
        for (const auto& child : engine::Director::instance().runningScene()->children())
            if (child->getLocalZOrder() == kRewardPresentationZOrder)
                return true;
        return false;
    };
    // The value is the index of the request to wait for. The first row allows 1 exchange, so the
    // second tap is made at 0 left and still has to reach the server; the count goes 1, 0, 0 and
    // never -1.
    for (size_t sent : {0u, 1u}) {
        harness.tap(ui::findByName<ui::Widget>(cell(page, 0), "Button_Exchange"));
        ASSERT_TRUE(answered("getRedPacketReward", sent));
        // The player waits for the reward to fly off before tapping again.
        ASSERT_TRUE(pumpUntil([&] { return !rewardsShown(); }));
    }
    EXPECT_EQ(leftOf(page, 0), ZUVOFormatText(lang("ID14013"), {0}));
    // The kept count is checked beside the label, because a label could show 0 over a negative
    // number.
    EXPECT_EQ(ZUVO_ChangeNums[0], 0);
}

TEST_F(RedBagTest, DamagedRepliesChargeNothing)
{
    ZUVOItemDeduct(30005, 100);
    auto page = openPage(json::array());
    const json good = {1, {1, {{"item", 515}, {"count", 2}}}};
    // One page serves all cases. The first row allows a single exchange, so one wrongly accepted
    // reply would drop its count to 0 and fail here at once.
    for (const auto& [name, reply] : damaged(good, 2)) {
        SCOPED_TRACE(name);
        server.setRule("getRedPacketReward", Scripted::withJson(reply));
        const int before = trapped;
        const size_t sent = calls("getRedPacketReward").size();
        harness.tap(ui::findByName<ui::Widget>(cell(page, 0), "Button_Exchange"));
        ASSERT_TRUE(answered("getRedPacketReward", sent));
        EXPECT_EQ(ZUVOItemCount(30005), 100);
        EXPECT_EQ(ZUVO_ChangeNums[0], 1);
        // Each refusal has to leave a trace, either a prompt for the player or a trapped error.
        EXPECT_TRUE(!prompt().empty() || trapped > before);
        clearPrompt();
    }
}

} // namespace
