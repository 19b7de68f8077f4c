// The monthly card page: the card judged on the device's clock, today's
// claim flag, the claim writing the flag, and damaged replies.
#include "GiftFixture.h"

#include "../FakeServices.h"
#include "Layer/GiftLayer/Activity_2.h"
#include "Singleton/ZUVOData.h"
#include "ui/Widget.h"

namespace {

using nlohmann::json;

class MonthCardTest : public GiftTest {
protected:
    // The card goes into the user data before openHub, so the page opens with it in place. The
    // cast gives null when the hub shows another page, which is why callers assert on the result
    // before using it.
    engine::Ptr<Activity_2> openCard(json card, json progress)
    {
        User::getInstance().monthCardData = std::move(card);
        openHub(3, json::array({def(3)}), std::move(progress));
        return std::dynamic_pointer_cast<Activity_2>(hub()->page());
    }
};

TEST_F(MonthCardTest, ActiveOnTheDeviceClockAndNotClaimedToday)
{
    auto& clock = installFake<FakeClock>();
    clock.seconds = kNow;
    struct Case {
        const char* name;
        json expiry;
        json progress;
        bool offered;
    };
    // Expiries come as an empty string, a number and a numeric string. kNow - 1 is one second past
    // and already counts as expired. In the last row the record's actid "3" matches the opened
    // definition and arg1 "1" withdraws the offer although the card still runs.
    const Case cases[] = {
        {"no card", "", json::array(), false},
        {"zero", 0, json::array(), false},
        {"expired on the device", kNow - 1, json::array(), false},
        {"active, no record", std::to_string(kNow + 86400), json::array(), true},
        {"active, claimed today", kNow + 86400, json::array({{{"actid", "3"}, {"arg1", "1"}}}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = openCard(json::array({c.expiry, ""}), c.progress);
        ASSERT_TRUE(page);
        EXPECT_EQ(shown(page->claimButton()), c.offered);
        EXPECT_EQ(shown(page->noGiftImage()), !c.offered);
        EXPECT_NE(User::getInstance().monthCardData[1], "") << "normalised in place";
        // Leaves the hub so that the next case opens it again with its own card.
        main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    }
}

TEST_F(MonthCardTest, AClaimSetsTodaysFlag)
{
    auto& clock = installFake<FakeClock>();
    clock.seconds = kNow;
    User& user = User::getInstance();
    auto page = openCard(json::array({kNow + 86400, 0}), json::array());
    ASSERT_TRUE(page);
    // The innermost pair [2, 100] is the reward, and its 100 must arrive in user.ug.
    server.setRule("getMonthCardReward", Scripted::withJson({1, {1, "", json::array(), json::array({json::array({2, 100})})}}));
    const int64_t diamonds = user.ug;
    harness.tap(page->claimButton());
    ASSERT_TRUE(answered("getMonthCardReward", 0));
    EXPECT_EQ(user.ug, diamonds + 100);
    EXPECT_FALSE(shown(page->claimButton()));
    EXPECT_TRUE(prompted(lang("ID2016")));
    // The progress list started empty, so this one record can only come from the claim. The size
    // is asserted first because the next line indexes into the list.
    ASSERT_EQ(ZUVO_Activity[2].size(), 1u);
    EXPECT_EQ(ZUVO_Activity[2][0]["arg1"], 1) << "a record appended";
}

} // namespace
