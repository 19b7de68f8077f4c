// The turntables: the wheel's turn and stop sector, the spin's parameter
// and charge, the 5 s turn on the headless clock and the prizes after it,
// a page that goes mid-turn, the older recharge wheel, and damaged replies.
#include "ActivityFixture.h"

#include <cmath>

#include "Layer/ActivityLayer/ActivityLayer.h"
#include "Layer/Shared/ActivityRecords.h"
#include "Layer/ActivityLayer/LotteryActivityLayer_new.h"
#include "Singleton/Services/ActivityService.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOServices.h"
#include "tests/client/FakeServices.h"
#include "ui/Find.h"
#include "ui/Text.h"

namespace {

using nlohmann::json;
using Scripted = localserver::ScriptedReply;

// Wraps the prizes in the reply's two status levels. Each prize is a pair of item id and count, so
// {22, 1} is one piece of item 22.
json prizes(const json& list) { return {1, {1, list}}; }

// Brings the wheel's rotation into 0 up to 360. fmod keeps the sign of its first operand, so -90
// stays -90 and needs the added 360 to become 270.
float endAngle(float current, float turn)
{
    const float a = std::fmod(current + turn, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

// The turn is twelve full rounds plus the way from the present angle c to the target t, where t is
// the offset plus 45 for each sector before the chosen one. For the third case t = 22 + 315 = 337
// and c = 270, so the turn is 4320 + 67 = 4387.
TEST(WheelRules, TheTurnEndsOnTheOffsetOfTheSector)
{
    const struct {
        float current;
        int sector, offset;
        float turn;
    } cases[] = {
        {0, 1, 1, 4321},      // 3960 + 360 + 1
        {370, 3, 44, 4444},   // c = 10, t = 134
        {-90, 8, 22, 4387},   // c = 270, t = 337
        {359.5f, 5, 10, 4150.5f},
    };
    for (const auto& c : cases) {
        const float turn = lottery::turnDegrees(c.current, c.sector, c.offset);
        EXPECT_FLOAT_EQ(turn, c.turn) << c.current;
        EXPECT_NEAR(endAngle(c.current, turn), c.offset + 45 * (c.sector - 1), 1e-3);
        // The way from c to t lies between -360 and 360, so twelve rounds plus it stay between
        // eleven and thirteen. The last case goes backwards: 4320 + 190 - 359.5 = 4150.5.
        EXPECT_GE(turn, 11 * 360.0f);
        EXPECT_LT(turn, 13 * 360.0f);
    }
    // The shipped sectors: wine, key, fragment, ticket, ... silver key.
    const struct {
        std::optional<int64_t> item;
        int sector;
    } stops[] = {{605, 1}, {90016, 3}, {30005, 4}, {22, 8}, {99999, 1}, {std::nullopt, 1}};
    // An unknown id and a missing id both fall back to sector 1, so the wheel has a place to stop
    // for these too. The -1 is only for the failure message.
    for (const auto& s : stops)
        EXPECT_EQ(lottery::stopSector(s.item), s.sector) << s.item.value_or(-1);
    // Offsets from 1 to 44 keep the stop inside a 45 degree sector and off its borders, where the
    // prize would be ambiguous.
    for (int64_t seed = 1700000000; seed < 1700000200; ++seed) {
        const int r = lottery::drawOffset(seed);
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 44);
        ASSERT_EQ(lottery::drawOffset(seed), r) << "the same second draws the same";
    }
}

// The first parameter is "0" for a ticket and "1" for diamonds, the second is the number of spins.
// Ten spins are charged in diamonds even when tickets are held, as the last case with 5 tickets
// shows.
TEST(WheelRules, TheSpinByTicketsAndKind)
{
    const struct {
        bool ten;
        double tickets;
        const char* param;
        int mode;
    } cases[] = {{false, 0, "[\"1\", \"1\"]", 1}, {false, 2, "[\"0\", \"1\"]", 0}, {true, 5, "[\"1\", \"10\"]", 2}};
    for (const auto& c : cases) {
        const auto s = LotteryActivityLayer_new::spinFor(c.ten, c.tickets);
        // Both sides are C strings; EXPECT_EQ would compare their addresses.
        EXPECT_STREQ(s.param, c.param);
        EXPECT_EQ(s.mode, c.mode);
    }
}

class TurntableTest : public ActivityTest {
protected:
    void SetUp() override
    {
        ActivityTest::SetUp();
        // A fixed clock makes the drawn offset repeatable, so a test can work it out again with
        // drawOffset. It also lies before the activity's end at 2000000000.
        installFake<FakeClock>().seconds = 1800000000;
        User::getInstance().ug = 1000;
    }
    // Passes the signed difference to the wanted count, so the result is n whatever was held
    // before: with none held, tickets(1) passes 1, which adds one.
    void tickets(double n) { ZUVOItemDeduct(30006, n - ZUVOItemCount(30006)); }
    engine::Ptr<LotteryActivityLayer_new> openPage()
    {
        User::getInstance().ActivityHongdian["29"] = true;
        const json def = {{"said", "29"}, {"startts", "0"}, {"endts", "2000000000"}, {"nts", "0"}};
        server.setRule("getNewActivityInfo", Scripted::withJson({1, {1, json::array({def}), json::array()}}));
        if (!main)
            open();
        const size_t before = calls("getNewActivityInfo").size();
        ZUVOService<ActivityService>().showActivityLayer(29);
        EXPECT_TRUE(answered("getNewActivityInfo", before));
        auto hub = std::dynamic_pointer_cast<ActivityLayer>(main->getLayer(ZUVO_MAINLAYER::Gift_Activity));
        tab = hub->tabOf(29)->node;
        return std::dynamic_pointer_cast<LotteryActivityLayer_new>(hub->page());
    }
    // Returns once the reply has been handled, which is when the wheel starts to turn. The prizes
    // come later, so callers must advance the clock past five seconds to see them.
    bool spin(const engine::Ptr<LotteryActivityLayer_new>& page, const char* button)
    {
        const size_t before = calls("getLuckyPlay").size();
        harness.tap(ui::requireByName<ui::Widget>(page->layout(), button));
        return answered("getLuckyPlay", before);
    }
    engine::Ptr<engine::Node> tab;
};

TEST_F(TurntableTest, SectorsShowTheWheelTable)
{
    auto page = openPage();
    ASSERT_TRUE(page);
    for (int i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        auto sector = page->wheel()->getChildByTag(i);
        ASSERT_TRUE(sector);
        EXPECT_FLOAT_EQ(sector->getScale(), i == 3 ? 0.5f : 0.6f) << "the fragment's sector is smaller";
        // The count under a sector reads at the wheel's size, the small fragment sector's too.
        auto count = ui::findByName<ui::Text>(sector, "num");
        ASSERT_TRUE(count);
        // The origin and a unit vector are sent through the world transform, and the distance
        // between them is the scale of all parents together. Rotation does not change that length,
        // so it works for every sector. With only the sector scaled, a 40 point font at 0.6 gives
        // 24.
        const auto m = count->nodeToWorldTransform();
        const engine::Vec2 o = m.apply(engine::Vec2{0, 0}), up = m.apply(engine::Vec2{0, 1});
        const float shown = count->getFontSize() * std::hypot(up.x - o.x, up.y - o.y);
        EXPECT_GE(shown, 24.f) << "the count's letters are drawn at " << shown << " points";
    }
    EXPECT_EQ(ui::findByName<ui::Text>(page->wheel()->getChildByTag(3), "num")->getString(), "x2");
    EXPECT_EQ(ui::findByName<ui::Text>(page->wheel()->getChildByTag(1), "num")->getString(), "x1");
}

TEST_F(TurntableTest, ATicketSpinTurnsFiveSecondsThenBooks)
{
    // Set before the page opens, so that the page starts with the ticket price line.
    tickets(1);
    auto page = openPage();
    ASSERT_TRUE(page);
    EXPECT_TRUE(shown(ui::findByName(page->layout(), "Label_Ticket")));
    EXPECT_FALSE(shown(ui::findByName(page->layout(), "Label_Diamond")));
    const int64_t diamonds = User::getInstance().ug;
    const double keys = ZUVOItemCount(22);
    server.setRule("getLuckyPlay", Scripted::withJson(prizes(json::array({{22, 1}}))));
    // Lit by hand, so that finding it hidden after the reply shows that the spin put it out.
    tab->getChildByTag(ActivityLayer::kSecondMarkTag)->setVisible(true);
    ASSERT_TRUE(spin(page, "Button_One"));
    EXPECT_EQ(calls("getLuckyPlay").back().field("param"), "[\"0\", \"1\"]");
    // Charged at the reply: the ticket is spent, the price lines swap, the tab's marks go.
    EXPECT_EQ(ZUVOItemCount(30006), 0);
    EXPECT_EQ(User::getInstance().ug, diamonds);
    EXPECT_FALSE(shown(ui::findByName(page->layout(), "Label_Ticket")));
    EXPECT_TRUE(shown(ui::findByName(page->layout(), "Label_Diamond")));
    EXPECT_FALSE(shown(tab->getChildByTag(ActivityLayer::kSecondMarkTag)));
    EXPECT_FALSE(shown(tab->getChildByName("new")));

    // A tap while turning sends nothing; the prizes wait for the end.
    harness.tap(ui::requireByName<ui::Widget>(page->layout(), "Button_One"));
    // Stops half a second short of the five second turn; the 0.6 further down then carries it past
    // the end, to 5.1.
    harness.advance(4.5);
    EXPECT_EQ(calls("getLuckyPlay").size(), 1u);
    EXPECT_EQ(ZUVOItemCount(22), keys);
    EXPECT_TRUE(page->isRuning);
    harness.advance(0.6);
    EXPECT_FALSE(page->isRuning);
    EXPECT_EQ(ZUVOItemCount(22), keys + 1);
    // Item 22 sits in sector 8, which spans 315 to 360 degrees.
    const float a = endAngle(page->wheel()->getRotation(), 0);
    EXPECT_GT(a, 45 * 7);
    EXPECT_LT(a, 360);
    // What remains above 315 is the offset drawn from the fake clock's second. Rounding takes out
    // the float error left by a turn of several thousand degrees.
    EXPECT_EQ(lottery::drawOffset(1800000000), static_cast<int>(std::lround(a)) - 315);

    // Without a ticket: 20 diamonds.
    harness.advance(3); // the prize has flown in
    server.setRule("getLuckyPlay", Scripted::withJson(prizes(json::array({{605, 1}}))));
    ASSERT_TRUE(spin(page, "Button_One"));
    EXPECT_EQ(calls("getLuckyPlay").back().field("param"), "[\"1\", \"1\"]");
    // The first spin was paid with the ticket, so the balance from the start of the test is still
    // the right base.
    EXPECT_EQ(User::getInstance().ug, diamonds - 20);
}

TEST_F(TurntableTest, TenSpinsStopOnTheTenthPrize)
{
    auto page = openPage();
    const int64_t diamonds = User::getInstance().ug;
    const double wine = ZUVOItemCount(605), ticket = ZUVOItemCount(30005);
    json list = json::array();
    for (int k = 0; k < 9; ++k)
        list.push_back({605, 1});
    list.push_back({30005, 2});
    server.setRule("getLuckyPlay", Scripted::withJson(prizes(list)));
    ASSERT_TRUE(spin(page, "Button_Ten"));
    EXPECT_EQ(calls("getLuckyPlay").back().field("param"), "[\"1\", \"10\"]");
    // Ten spins together cost 180 diamonds, less than ten single ones at 20 each.
    EXPECT_EQ(User::getInstance().ug, diamonds - 180);
    harness.advance(5.1);
    EXPECT_EQ(ZUVOItemCount(605), wine + 9);
    EXPECT_EQ(ZUVOItemCount(30005), ticket + 2);
    // The last prize, 30005, decides the stop: its sector 4 spans 135 to 180. The nine earlier
    // prizes would have put the wheel in sector 1.
    const float a = endAngle(page->wheel()->getRotation(), 0);
    EXPECT_GT(a, 135);
    EXPECT_LT(a, 180) << "sector 4";

    // A prize list with an id that is no number: booked up to it; the wheel
    // still stops on the last prize's sector.
    server.setRule("getLuckyPlay", Scripted::withJson(prizes(json::array({{605, 1}, {"x", 1}, {22, 5}}))));
    const double keys = ZUVOItemCount(22);
    harness.advance(8); // the ten rows have flown in
    ASSERT_TRUE(spin(page, "Button_Ten"));
    harness.advance(5.1);
    // Nine from the first round plus the one entry before the bad id. Item 22 comes after it and
    // is not booked, although the wheel stops in its sector, beyond 315.
    EXPECT_EQ(ZUVOItemCount(605), wine + 10);
    EXPECT_EQ(ZUVOItemCount(22), keys);
    EXPECT_GT(endAngle(page->wheel()->getRotation(), 0), 315);
    // A bad id inside a sound list only ends the booking; it is not raised as an error.
    EXPECT_EQ(trapped, 0);
}

TEST_F(TurntableTest, APageLeftMidTurnStillBooksItsPrizes)
{
    auto page = openPage();
    const double wine = ZUVOItemCount(605);
    server.setRule("getLuckyPlay", Scripted::withJson(prizes(json::array({{605, 3}}))));
    ASSERT_TRUE(spin(page, "Button_One"));
    harness.advance(1);
    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    harness.frames(2);
    // Only one second of the turn has passed, so these prizes were booked because the page went
    // and not because the turn ended. The five seconds that follow pass the planned end and would
    // expose a second booking.
    EXPECT_EQ(ZUVOItemCount(605), wine + 3);
    harness.advance(5);
    EXPECT_EQ(ZUVOItemCount(605), wine + 3) << "booked once";
}

TEST_F(TurntableTest, APageGoneBeforeTheReplyBooksTheChargeAndPrizes)
{
    auto page = openPage();
    const int64_t diamonds = User::getInstance().ug;
    const double wine = ZUVOItemCount(605);
    server.setRule("getLuckyPlay", Scripted::withJson(prizes(json::array({{605, 2}}))));
    // spin() cannot be used here, as it waits for the reply and the page has to go between the tap
    // and the reply.
    const size_t before = calls("getLuckyPlay").size();
    harness.tap(ui::requireByName<ui::Widget>(page->layout(), "Button_Ten"));
    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    ASSERT_TRUE(answered("getLuckyPlay", before));
    EXPECT_EQ(User::getInstance().ug, diamonds - 180);
    EXPECT_EQ(ZUVOItemCount(605), wine + 2);
}

TEST_F(TurntableTest, DamagedSpinsChargeNothingAndFreeTheWheel)
{
    // One ticket is enough for all cases, because a damaged reply must not spend it.
    tickets(1);
    auto page = openPage();
    const json good = prizes(json::array({{605, 1}}));
    auto cases = damaged(good, 2);
    cases.push_back({"a prize that is no list", prizes(json::array({605}))});
    cases.push_back({"a count that is no number", prizes(json::array({{605, "x"}}))});
    for (const auto& [name, r] : cases) {
        SCOPED_TRACE(name);
        server.setRule("getLuckyPlay", Scripted::withJson(r));
        const int64_t diamonds = User::getInstance().ug;
        const double wine = ZUVOItemCount(605);
        const int before = trapped;
        ASSERT_TRUE(spin(page, "Button_One"));
        // If the wheel stayed busy, the next case's tap would send nothing and its wait would
        // fail.
        EXPECT_FALSE(page->isRuning);
        EXPECT_EQ(ZUVOItemCount(30006), 1);
        EXPECT_EQ(User::getInstance().ug, diamonds);
        EXPECT_TRUE(!prompt().empty() || trapped > before);
        clearPrompt();
        // Longer than a whole turn, so prizes booked late by a turn that should not have started
        // would show here.
        harness.advance(5.5);
        EXPECT_EQ(ZUVOItemCount(605), wine);
    }
}

class OlderWheelTest : public ActivityTest {};

TEST_F(OlderWheelTest, SpinsFromTheRechargeAndACountdownThatHalts)
{
    open();
    // Written straight into the global with the same layout as the server's list. From nts 100 to
    // endts 3700 there are 3600 seconds, so the label reads 0:59:59 after one.
    ZUVO_Activity = json::array({1, json::array({{{"said", "29"}, {"startts", "100"}, {"endts", "3700"}, {"nts", "100"}}}),
                                 json::array({{{"actid", "29"}, {"arg2", "1"}}})});
    server.setRule("getRecharge", Scripted::withJson({1, {1, 25}}));
    auto page = LotteryActivityLayer::create();
    // Built and added by hand instead of through the activity hub, which is why the test also
    // removes it at the end.
    main->addChild(page);
    ASSERT_TRUE(answered("getRecharge", 0));
    EXPECT_EQ(calls("getRecharge")[0].field("param"), "[\"100\",\"3700\"]");
    EXPECT_EQ(page->lotteryNum, 1);
    EXPECT_EQ(ZUVOLotteryTime, 1);
    auto label = ui::requireByName<ui::Text>(page->layout(), "Label_Time");
    harness.advance(1.0);
    EXPECT_EQ(label->getString(), "0:59:59");
    // Goes one second beyond the 3599 left, to show that the countdown holds at zero instead of
    // going negative.
    harness.advance(3600);
    EXPECT_EQ(label->getString(), "0:00:00");

    const double wine = ZUVOItemCount(605);
    server.setRule("getLuckyPlay", Scripted::withJson(prizes(json::array({{605, 2}, {22, 1}}))));
    harness.tap(ui::requireByName<ui::Widget>(page->layout(), "Button_Spin"));
    ASSERT_TRUE(answered("getLuckyPlay", 0));
    EXPECT_EQ(calls("getLuckyPlay")[0].field("param"), "[]");
    // The spin takes the last one left: lotteryNum falls from 1 to 0, the red dot goes out, and
    // arg2 in the stored record rises from 1 to 2, all before the turn ends.
    EXPECT_EQ(page->lotteryNum, 0);
    EXPECT_FALSE(User::getInstance().ActivityHongdian["29"]);
    EXPECT_EQ(ZUVOActivityArg(ZUVOActivityProgress(29), "arg2"), 2);
    harness.advance(5.1);
    EXPECT_EQ(ZUVOItemCount(605), wine + 2);
    // The first prize, 605, belongs to sector 1, below 45 degrees. Stopping on the last one, 22,
    // would have ended in sector 8.
    EXPECT_LT(endAngle(page->wheel()->getRotation(), 0), 45) << "the older wheel stops on the first prize";
    page->removeFromParent();
}

} // namespace
