// The recharge event pages: daily tiers against today's total, the red
// packets and their shake, the rebate, the promotion's next step and the
// recharge-total rewards.
#include "GiftFixture.h"

#include "../FakeServices.h"
#include "Layer/GiftLayer/Activity_11.h"
#include "Layer/GiftLayer/Activity_5.h"
#include "Layer/GiftLayer/Activity_7.h"
#include "Layer/GiftLayer/Activity_9.h"
#include "Layer/GiftLayer/Activity_Lei.h"
#include "Layer/GiftLayer/RechargeParts.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOItems.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/Text.h"

namespace {

using nlohmann::json;
// In UTC this is 08:00, so kDevice - 3600 is 07:00 on the same day, while kDevice - 86401 is
// 07:59:59 on the day before.
constexpr int64_t kDevice = 1800000000;

TEST(RechargeRules, DailyTiersAgainstToday)
{
    // The flags arg2 to arg5 stand for the tiers 100, 500, 1000 and 3000, as numbers or strings.
    // Here 100 and 1000 are flagged. A total of 3000 reaches all four, which leaves 500 and 3000
    // to claim.
    const json today = {{"arg1", kDevice - 3600}, {"arg2", 1}, {"arg3", "0"}, {"arg4", "1"}, {"arg5", 0}};
    // The same kind of flags from the day before must not count: with a total of 1200 the tiers
    // 100, 500 and 1000 are all open again.
    const json old = {{"arg1", kDevice - 86401}, {"arg2", 1}, {"arg3", 1}, {"arg4", 1}};
    struct Case {
        const char* name;
        int64_t total;
        const json* record;
        std::vector<int64_t> claims;
    };
    const Case cases[] = {
        {"99 reaches nothing", 99, nullptr, {}},
        {"3000, today with 100 and 1000 flagged", 3000, &today, {500, 3000}},
        {"1200 with an old record", 1200, &old, {100, 500, 1000}},
        {"6000 without record", 6000, nullptr, {100, 500, 1000, 3000, 5000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(recharge::dailyClaims(c.total, c.record, kDevice), c.claims);
    }
    // Counts the tiers reached whether claimed or not, so it takes no record: 6000 passes 100,
    // 500, 1000, 3000 and 5000.
    EXPECT_EQ(recharge::reachedTiers(6000), 5);
}

TEST(RechargeRules, PacketsRebateAndPromotion)
{
    auto record = [](int64_t opened, int64_t stamp) { return json{{"arg1", opened}, {"arg2", stamp}}; };
    struct Case {
        const char* name;
        int64_t total;
        json record;
        bool canOpen, notice, line;
    };
    // A total of 650 allows three packets, so three opened leave none, and the line asks for 950
    // more, which makes 1600. At 2000 a fourth packet is allowed, and once it is opened no line
    // follows. The nine packets opened the day before do not count against the new day, and the
    // notice returns.
    const Case cases[] = {
        {"no record, nothing paid", 0, nullptr, true, true, false},
        {"650 with 3 opened: greyed, 950 short", 650, record(3, kDevice - 60), false, false, true},
        {"2000 with 4 opened: greyed, no line", 2000, record(4, kDevice - 60), false, false, false},
        {"2000 with 3 opened", 2000, record(3, kDevice - 60), true, false, false},
        {"an earlier day", 650, record(9, kDevice - 86400), true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A case without a record holds a JSON null. It has to become a null pointer here, because
        // the address of that JSON value would pass for a record.
        const auto s = recharge::packetState(c.total, c.record.is_null() ? nullptr : &c.record, kDevice);
        EXPECT_EQ(s.canOpen, c.canOpen);
        EXPECT_EQ(s.notice, c.notice);
        EXPECT_EQ(s.shortfallLine, c.line);
    }
    EXPECT_EQ(recharge::packetShortfall(650), 950);
    EXPECT_EQ(recharge::packetsOpen(650), 3);

    EXPECT_EQ(recharge::rebate(0), 0);
    EXPECT_EQ(recharge::rebate(999), 0);
    EXPECT_EQ(recharge::rebate(2500), 66);
    // A total that equals a step has reached it and gets the following one: 500 leads to 1000,
    // while 2887 is still one short of 2888. At 5888 no step is left and the result is empty.
    EXPECT_EQ(recharge::nextPromotionStep(0), 500);
    EXPECT_EQ(recharge::nextPromotionStep(500), 1000);
    EXPECT_EQ(recharge::nextPromotionStep(2887), 2888);
    EXPECT_EQ(recharge::nextPromotionStep(5888), std::nullopt);
}

class RechargePageTest : public GiftTest {
protected:
    void SetUp() override
    {
        GiftTest::SetUp();
        installFake<FakeClock>().seconds = kDevice;
    }
    // Opens the hub on a single definition, with todayPay as an extra field and more merged into
    // that definition's arguments. The hub settles before the page is fetched, and a page of
    // another type comes back as null.
    template <class P>
    engine::Ptr<P> openPage(int said, json progress, int64_t todayPay = 0, json more = json::object())
    {
        openHub(said, json::array({def(said, more)}), std::move(progress), {{"todayPay", todayPay}});
        settle();
        return std::dynamic_pointer_cast<P>(hub()->page());
    }
};

TEST_F(RechargePageTest, DailyTiersClaimTheUnflaggedOnes)
{
    User& user = User::getInstance();
    auto page = openPage<Activity_9>(4, json::array({{{"actid", "4"}, {"arg1", kDevice - 60}, {"arg2", "1"}, {"arg4", "1"}}}), 3000);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->claims(), (std::vector<int64_t>{500, 3000}));
    // The reply names item 605 twice, in the item list and among the gains. Booking both would
    // give 18, so the expected count of 9 shows that it is taken once.
    server.setRule("getWinterRechargeActivityReward",
                   Scripted::withJson({1, {1, "", json::array({{{"itemid", 605}, {"count", 9}}}), {{"2", 30}, {"605", 9}}}}));
    const int64_t diamonds = user.ug;
    harness.tap(page->claimButton());
    ASSERT_TRUE(answered("getWinterRechargeActivityReward", 0));
    EXPECT_EQ(calls("getWinterRechargeActivityReward")[0].field("param"), "[500,3000]");
    EXPECT_EQ(user.ug, diamonds + 30);
    EXPECT_EQ(ZUVOItemCount(605), 9) << "the item list replaced";
    EXPECT_TRUE(prompted(lang("ID2016")));
}

TEST_F(RechargePageTest, PacketsBookAtOnceAndRedrawAfterTheShake)
{
    User& user = User::getInstance();
    // With 650 paid and no record, three packets can be opened. The reply's record says three were
    // opened, so the button has to turn grey, but not before the shake is over.
    auto page = openPage<Activity_7>(12, json::array(), 650);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->openButton()->isEnabled());
    const json opened = {{"actid", "12"}, {"arg1", 3}, {"arg2", kDevice - 10}};
    server.setRule("getAct12Reward", Scripted::withJson({1, {opened, 20, 0, json::array({json::array({605, 2})})}}));
    const int64_t diamonds = user.ug;
    harness.tap(page->openButton());
    ASSERT_TRUE(answered("getAct12Reward", 0));
    EXPECT_EQ(user.ug, diamonds + 20) << "booked before the shake";
    EXPECT_EQ(ZUVOItemCount(605), 2);
    EXPECT_EQ(prompt(), "");
    EXPECT_TRUE(page->openButton()->isEnabled()) << "the state follows after the shake";
    // The two advances bracket the end of the shake: after 2.3 s nothing has changed yet, and 0.15
    // s later the prompt and the new button state are there. A change to the length of the shake
    // must move both numbers.
    harness.advance(2.3);
    EXPECT_EQ(prompt(), "") << "still shaking";
    EXPECT_TRUE(page->openButton()->isEnabled());
    harness.advance(0.15);
    EXPECT_TRUE(prompted(lang("ID2016")));
    EXPECT_FALSE(page->openButton()->isEnabled());
    ASSERT_TRUE(page->shortfallLine());
    EXPECT_FLOAT_EQ(page->packet()->getRotation(), 0) << "upright after the shake";
}

TEST_F(RechargePageTest, PacketRepliesDamagedOrRefused)
{
    User& user = User::getInstance();
    auto page = openPage<Activity_7>(12, json::array(), 0);
    ASSERT_TRUE(page);
    // A valid reply that the damaged forms are derived from. With nothing paid and no record the
    // first packet can be opened, and as no case writes a record the button stays usable through
    // the whole loop.
    const json good = {1, {{{"actid", "12"}, {"arg1", 1}, {"arg2", kDevice}}, 20, 5, json::array()}};
    auto cases = damaged(good, 4);
    cases.erase(cases.begin() + 1); // the refusal form of the others is [0, text] here too
    cases.push_back({"refused", {1, {0, "今日红包已领完"}}});
    json wrongDiamonds = good;
    wrongDiamonds[1][1] = "lots";
    cases.push_back({"diamonds no number", wrongDiamonds});
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        server.setRule("getAct12Reward", Scripted::withJson(reply));
        const int64_t diamonds = user.ug, coins = user.ucoin;
        const int before = trapped;
        // The number of calls so far is the index of the call this tap makes, so the wait below
        // cannot be met by an earlier case's answer.
        const size_t sent = calls("getAct12Reward").size();
        harness.tap(page->openButton());
        ASSERT_TRUE(answered("getAct12Reward", sent));
        EXPECT_EQ(user.ug, diamonds);
        EXPECT_EQ(user.ucoin, coins);
        EXPECT_EQ(ZUVO_Activity[2].size(), 0u) << "no record written";
        // A damaged reply may end in a prompt or in a trapped error, and either one counts as
        // handled. The prompt is cleared afterwards so that it cannot satisfy the next case.
        EXPECT_TRUE(!prompt().empty() || trapped > before);
        clearPrompt();
    }
}

TEST_F(RechargePageTest, RebateAndPromotionShowTheirFigures)
{
    auto rebate = openPage<Activity_5>(8, json::array({{{"actid", "8"}, {"arg1", "2500"}}}));
    ASSERT_TRUE(rebate);
    EXPECT_EQ(ui::findByName<ui::Text>(rebate->layout(), "Label_rebate")->getString(), "66");
    EXPECT_EQ(ui::findByName<ui::Text>(rebate->layout(), "Label_time")->getString(), lang("ID2257"));
    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);

    // 5888 is the last step, so there is no next step to show: the panel is hidden and the image
    // takes its place.
    auto promo = openPage<Activity_11>(26, json::array({{{"actid", "26"}, {"arg1", "5888"}}}));
    ASSERT_TRUE(promo);
    EXPECT_FALSE(shown(ui::findByName(promo->layout(), "Panel_notyet")));
    EXPECT_TRUE(shown(ui::findByName(promo->layout(), "Image_reached")));
}

TEST_F(RechargePageTest, RechargeTotalRewardsClaimAReachedTier)
{
    // The total of 1000 and the claimed tier 500 both arrive as strings. Row 0 is the tier 100,
    // reached and open, row 1 is 500, already claimed, and row 3 is 2000, whose button is shown
    // but disabled.
    server.setRule("getPayActivityInfo", Scripted::withJson({1, {1, {{"arg2", "1000"}, {"arg10", "500"}}}}));
    auto page = openPage<Activity_Lei>(39, json::array());
    ASSERT_TRUE(page);
    ASSERT_EQ(page->rows().size(), 6u);
    EXPECT_EQ(ui::findByName<ui::Text>(page->rows()[3], "number")->getString(), "(1000/2000)");
    EXPECT_FALSE(shown(ui::findByName(page->rows()[1], "Button_lq"))) << "500 claimed";
    auto tier100 = ui::findByName<ui::Button>(page->rows()[0], "Button_lq");
    EXPECT_TRUE(tier100->isEnabled());
    EXPECT_FALSE(ui::findByName<ui::Button>(page->rows()[3], "Button_lq")->isEnabled());

    const size_t pieces = ZUVO_Equipment.size();
    // For this reward the count field holds a whole equipment record instead of a number, so the
    // claim must add one piece to the equipment list.
    const json piece = {{"eid", "91002"}, {"ceid", "3033"}, {"ename", "piece"}, {"lv", 1}, {"star", 1}, {"etype", 1}};
    server.setRule("getPayActivityReward", Scripted::withJson({1, {1, json::array({{{"itemid", 6}, {"count", piece}}})}}));
    harness.tap(tier100);
    ASSERT_TRUE(answered("getPayActivityReward", 0));
    EXPECT_EQ(calls("getPayActivityReward")[0].field("param"), "[100]");
    EXPECT_EQ(ZUVO_Equipment.size(), pieces + 1);
    // The new tier is appended behind the one from the server, so the order is that of claiming
    // and not of size.
    EXPECT_EQ(page->claimed(), (std::vector<int64_t>{500, 100}));
    EXPECT_FALSE(shown(ui::findByName(page->rows()[0], "Button_lq")));
    EXPECT_EQ(calls("getPayActivityInfo").size(), 1u) << "no reload after a claim";
}

} // namespace
