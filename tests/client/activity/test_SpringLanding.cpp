// The spring-festival login gifts: the button states by the progress
// record, the countdown to the second gift with its days kept, the claim
// with the turntable's red dot, the tab's marks and damaged replies.
#include "ActivityFixture.h"

#include "Layer/ActivityLayer/ActivityLayer.h"
#include "Layer/ActivityLayer/SpringLandingLayer.h"
#include "Singleton/Services/ActivityService.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOServices.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {

using nlohmann::json;
using Scripted = localserver::ScriptedReply;

TEST(SpringRules, StatesAndMarks)
{
    // The rules take the time as an argument, so this test needs neither a client nor a clock.
    const int64_t t = 1000;
    struct Case {
        const char* name;
        json record;
        int first, second;
    };
    // State 0 is not yet, 1 claimable, 2 claimed. The first gift follows arg2, where anything but
    // 1 counts as claimed, though a missing record leaves it claimable. The second follows the
    // time in arg3: 2000 is still ahead of 1000, while 1000 has been reached. An arg4 of 2 means
    // claimed, even with arg3 at 0.
    const Case cases[] = {
        {"no record", nullptr, 1, 0},
        {"only 1 counts as claimable", {{"arg2", "0"}, {"arg3", "2000"}}, 2, 0},
        {"second opens at its time", {{"arg2", "1"}, {"arg3", "1000"}}, 1, 1},
        {"second claimed", {{"arg2", "2"}, {"arg3", "0"}, {"arg4", "2"}}, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto s = spring::states(c.record.is_null() ? nullptr : &c.record, t);
        EXPECT_EQ(s.first, c.first);
        EXPECT_EQ(s.second, c.second);
    }
    EXPECT_FALSE(spring::marksShown(json::array(), t));
    EXPECT_TRUE(spring::marksShown(json::array({{{"actid", "29"}}}), t)) << "another record sets the flag";
    // Once there is a record for 40, it decides, even behind another one. The first gift is
    // claimed and the second opens at 5000, so nothing can be claimed at 1000; with 500 in the
    // next line it can.
    EXPECT_FALSE(spring::marksShown(json::array({{{"actid", "29"}}, {{"actid", "40"}, {"arg2", "2"}, {"arg3", "5000"}}}), t));
    EXPECT_TRUE(spring::marksShown(json::array({{{"actid", "40"}, {"arg2", "2"}, {"arg3", "500"}}}), t));
}

class SpringTest : public ActivityTest {
protected:
    // Takes the whole list of records, so a test can pass an empty one. A second call reuses the
    // open client and only fetches the list again.
    engine::Ptr<SpringLandingLayer> openPage(json progress)
    {
        User::getInstance().ActivityHongdian["40"] = true;
        server.setRule("getNewActivityInfo",
                       Scripted::withJson({1, {1, json::array({{{"said", "40"}, {"startts", "0"}, {"endts", "0"}}}), std::move(progress)}}));
        if (!main)
            open();
        const size_t before = calls("getNewActivityInfo").size();
        ZUVOService<ActivityService>().showActivityLayer(40);
        EXPECT_TRUE(answered("getNewActivityInfo", before));
        auto hub = std::dynamic_pointer_cast<ActivityLayer>(main->getLayer(ZUVO_MAINLAYER::Gift_Activity));
        tab = hub->tabOf(40)->node;
        return std::dynamic_pointer_cast<SpringLandingLayer>(hub->page());
    }
    static std::string titleOf(const engine::Ptr<SpringLandingLayer>& page)
    {
        return std::static_pointer_cast<ui::Text>(page->title(2))->getString();
    }
    engine::Ptr<engine::Node> tab;
};

TEST_F(SpringTest, WithoutARecordTheCountdownStopsAtOnce)
{
    auto page = openPage(json::array());
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->button(1)->isTouchEnabled());
    EXPECT_TRUE(shown(page->button(2)));
    EXPECT_FALSE(page->button(2)->isTouchEnabled());
    EXPECT_NE(titleOf(page).find("(00:00:00后领取)"), std::string::npos);
    // Without a record the countdown starts at zero. Running it on for two seconds shows that a
    // countdown which never had time to run does not open the gift.
    harness.advance(2.0);
    EXPECT_FALSE(page->button(2)->isTouchEnabled()) << "gift 2 stays not yet";
}

TEST_F(SpringTest, TheSecondGiftOpensWhenItsCountdownEnds)
{
    // 25 hours ahead keep their day: the countdown reads 25:00:00.
    auto page = openPage(json::array({{{"actid", "40"}, {"arg2", "2"}, {"arg3", std::to_string(kNow + 25 * 3600)}}}));
    EXPECT_NE(titleOf(page).find("(25:00:00后领取)"), std::string::npos) << titleOf(page);
    // The page is left first, so that the next openPage shows one built from the new record.
    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    // Based on the user's current time rather than kNow, since the clock may have moved while the
    // first page was open; the gift is then exactly two seconds ahead.
    page = openPage(json::array({{{"actid", "40"}, {"arg2", "2"}, {"arg3", std::to_string(User::getInstance().ts + 2)}}}));
    EXPECT_FALSE(page->button(2)->isTouchEnabled());
    const size_t sent = calls("getNewActivityInfo").size();
    harness.advance(2.5);
    EXPECT_TRUE(page->button(2)->isTouchEnabled()) << "without a new request";
    EXPECT_NE(titleOf(page).find("(00:00:00后领取)"), std::string::npos);
    EXPECT_TRUE(shown(page->stamp(1)));
    // An unchanged count of list requests shows that the button was opened by the page's own
    // countdown and not by fresh data.
    EXPECT_EQ(calls("getNewActivityInfo").size(), sent);
}

TEST_F(SpringTest, AClaimStampsTheGiftAndLightsTheTurntable)
{
    User& user = User::getInstance();
    // Cleared beforehand, so that the flag found set below must come from the claim.
    user.ActivityHongdian["29"] = false;
    auto page = openPage(json::array({{{"actid", "40"}, {"arg2", "1"}, {"arg3", std::to_string(kNow + 5000)}}}));
    const int64_t diamonds = user.ug;
    const double tickets = ZUVOItemCount(30006);
    // Traced in order: 100 diamonds are credited, id 0 is passed over, one 30006 is added, and "x"
    // ends the loop. The last entry is never reached, so the tickets rise by 1 and not by 8.
    server.setRule("getNewYearLoginReward",
                   Scripted::withJson({1, {1, json::array({{{"itemid", "2"}, {"count", "100"}},
                                                           {{"itemid", 0}, {"count", 9}},
                                                           {{"itemid", 30006}, {"count", 1}},
                                                           {{"itemid", "x"}, {"count", 5}},
                                                           {{"itemid", 30006}, {"count", 7}}})}}));
    harness.tap(page->button(1));
    ASSERT_TRUE(answered("getNewYearLoginReward", 0));
    EXPECT_EQ(calls("getNewYearLoginReward")[0].field("param"), "[1]");
    EXPECT_TRUE(user.ActivityHongdian["29"]);
    EXPECT_EQ(user.ug, diamonds + 100);
    EXPECT_EQ(ZUVOItemCount(30006), tickets + 1) << "the rewards stop at the id that is no number";
    EXPECT_TRUE(shown(page->stamp(1)));
    EXPECT_FALSE(shown(page->button(1)));
    // The first gift is now claimed and the second is still 5000 seconds off, so nothing is left
    // to claim and both marks go.
    EXPECT_FALSE(shown(tab->getChildByTag(ActivityLayer::kSecondMarkTag)));
    EXPECT_FALSE(shown(tab->getChildByName("new")));
}

TEST_F(SpringTest, DamagedRepliesChangeNothing)
{
    auto page = openPage(json::array({{{"actid", "40"}, {"arg2", "1"}, {"arg3", std::to_string(kNow + 5000)}}}));
    User& user = User::getInstance();
    const json good = {1, {1, json::array({{{"itemid", 2}, {"count", 100}}})}};
    for (const auto& [name, reply] : damaged(good, 2)) {
        SCOPED_TRACE(name);
        // Reset for each case, so that a flag set by one damaged reply cannot hide behind or spill
        // into the next.
        user.ActivityHongdian["29"] = false;
        server.setRule("getNewYearLoginReward", Scripted::withJson(reply));
        const int64_t diamonds = user.ug;
        const int before = trapped;
        const size_t sent = calls("getNewYearLoginReward").size();
        harness.tap(page->button(1));
        ASSERT_TRUE(answered("getNewYearLoginReward", sent));
        EXPECT_EQ(user.ug, diamonds);
        EXPECT_FALSE(user.ActivityHongdian["29"]);
        // A failed claim must leave the button enabled, also because the next case taps it again.
        EXPECT_TRUE(page->button(1)->isTouchEnabled());
        EXPECT_TRUE(!prompt().empty() || trapped > before);
        clearPrompt();
    }
}

} // namespace
