// The older arena: the wait after a fight and its clearing price, the
// refused challenge during a wait, single attempts for 50 diamonds, and
// replies it cannot take.
#include "ArenaFixture.h"

#include "FakeServices.h"
#include "Layer/MatchLayer/MatchLayer_1.h"

namespace {

using nlohmann::json;

// A reply with one opponent and the player's own record. pkleft is the wait in seconds that the
// server still holds against the player.
json older(int64_t pkleft)
{
    // The last count is text, so the award labels must read both forms.
    const json awards = json::array({{{"count", 20}}, {{"count", 5}}, {{"count", "300"}}});
    return {1, {1, json::array({{{"uid", 30001}, {"ujob", 3}, {"ulv", 20}, {"uname", "旧对手"}, {"index", 7}, {"zhanli", 900},
                                 {"awards", awards}}}),
                {{"index", 8}, {"awards", awards}, {"pkleft", pkleft}}}};
}

class OlderArenaTest : public ArenaTest {
protected:
    // Builds the layer on the main scene and returns it once the list has arrived. Remove the
    // previous layer before calling this again in one test, as nothing here does so.
    engine::Ptr<MatchLayer_1> openOlder(int64_t pkleft)
    {
        server.setRule("getPvp", Reply_::withJson(older(pkleft)));
        if (!main)
            open();
        auto layer = MatchLayer_1::create();
        // The fixed clock is installed before the layer asks for its list, because the wait is
        // measured against it.
        clock();
        main->addChild(layer, 0);
        layer->setLayer();
        EXPECT_TRUE(pumpUntil([&] { return layer->isInit(); }));
        return layer;
    }
    std::string waitText(const engine::Ptr<MatchLayer_1>& layer) const
    {
        return text(in(in(layer->layout(), "lay_time"), "text_time"));
    }
    // Moves the clock first and the frames second, so that the layer's tick already reads the new
    // second.
    void second(const engine::Ptr<MatchLayer_1>&, int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            ++clock().seconds;
            harness.advance(1.0);
        }
    }
    // The device clock, from one fixed second on.
    FakeClock& clock()
    {
        // Installed on first use and kept, so time runs on across the layers a test opens instead
        // of starting over.
        if (!clock_) {
            clock_ = &installFake<FakeClock>();
            clock_->seconds = 1000000;
        }
        return *clock_;
    }
    FakeClock* clock_ = nullptr;
};

TEST_F(OlderArenaTest, TheFirstReplySetsTheWait)
{
    auto ready = openOlder(0);
    EXPECT_TRUE(ready->isCanPK);
    EXPECT_FALSE(in(ready->layout(), "lay_time")->isVisible());
    // The rank comes from the player's own record, 8, not from the opponent's index, 7.
    EXPECT_EQ(text(in(in(ready->layout(), "Image_top"), "Label_paiming")), ZUVOGetLanguage("ID2013") + ":8");
    EXPECT_EQ(text(in(ready->layout(), "Label_award_num_1")), "*20");
    EXPECT_EQ(text(in(ready->layout(), "Label_award_num_3")), "*300");
    ready->removeFromParent();

    auto waiting = openOlder(125);
    EXPECT_FALSE(waiting->isCanPK);
    EXPECT_TRUE(in(waiting->layout(), "lay_time")->isVisible());
    // 125 s is 2 whole minutes and 5 s.
    EXPECT_EQ(waiting->m_time, 2);
    EXPECT_EQ(waiting->m_s, 5);
    EXPECT_NE(waitText(waiting).find("2分5秒"), std::string::npos);
    // During the wait a challenge is refused and nothing is sent.
    harness.tap(in(waiting->list()->getItem(0), "tiaozhan"));
    EXPECT_TRUE(prompted(ZUVOGetLanguage("ID3014")));
    // The refused challenge must also leave the shown layer as it was.
    EXPECT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::INDEX_LAYER);
    clearPrompt();
    // Clearing costs 30 at two whole minutes.
    harness.tap(in(in(waiting->layout(), "lay_time"), "Button_time"));
    ASSERT_TRUE(alert());
    EXPECT_EQ(waiting->num, 30);
    server.setRule("clearPktime", Reply_::withJson({1, {1, ""}}));
    User::getInstance().ug = 300;
    harness.tap(alert()->confirmButton());
    ASSERT_TRUE(settle());
    // 300 held less the price of 30.
    EXPECT_EQ(User::getInstance().ug, 270);
    // One tick runs before the checks, since the countdown is updated each second.
    second(waiting);
    EXPECT_TRUE(waiting->isCanPK);
    EXPECT_FALSE(in(waiting->layout(), "lay_time")->isVisible());
}

// Adding the current time to INT64_MAX would overflow, so the end of the wait is held at INT64_MAX
// and what remains is that value less the clock. INT64_MIN lies in the past and means no wait.
TEST_F(OlderArenaTest, AWaitAtTheRangesEndIsHeldThere)
{
    auto layer = openOlder(INT64_MAX);
    EXPECT_FALSE(layer->isCanPK);
    EXPECT_EQ(layer->m_time, (INT64_MAX - clock().seconds) / 60);
    EXPECT_EQ(layer->m_s, (INT64_MAX - clock().seconds) % 60);
    second(layer, 2);
    // Both sides follow the clock, so after two ticks the layer must have counted down by two.
    EXPECT_EQ(layer->m_s, (INT64_MAX - clock().seconds) % 60);
    layer->removeFromParent();
    auto ended = openOlder(INT64_MIN);
    EXPECT_TRUE(ended->isCanPK);
}

TEST_F(OlderArenaTest, AFightStartsAWaitWhosePriceFollowsTheMinutes)
{
    auto layer = openOlder(0);
    layer->setNextTime();
    struct Case {
        // Counted from the case before, not from the start: the questions come at 0, 30 and 260 s
        // of a 300 s wait.
        int seconds; // run before asking
        int64_t price;
    };
    // 300 s left: 5 whole minutes, no price; 270 s: 50; 40 s: 10.
    for (const Case c : {Case{0, 0}, Case{30, 50}, Case{230, 10}}) {
        second(layer, c.seconds);
        harness.tap(in(in(layer->layout(), "lay_time"), "Button_time"));
        // Below five whole minutes the price is 10 for each whole minute plus 10: 4 minutes cost
        // 50, 2 cost 30, as in the first test, and 0 cost 10.
        EXPECT_EQ(layer->num, c.price) << c.seconds;
        // An open dialog is closed so that the next round's tap reaches the button under it.
        if (auto view = alert())
            harness.tap(view->closeButton());
    }
    // 260 + 41 = 301 s, one past the end of the wait.
    second(layer, 41);
    EXPECT_TRUE(layer->isCanPK);
    // With the wait over nothing is cleared.
    harness.tap(in(in(layer->layout(), "lay_time"), "Button_time"));
    EXPECT_FALSE(alert());
}

TEST_F(OlderArenaTest, AttemptsAreBoughtOneAtATime)
{
    auto layer = openOlder(0);
    User& user = User::getInstance();
    user.ug = 300;
    user.pvp = 2;
    // The reply carries no totals, so the layer has to book the purchase itself: 2 + 2 attempts,
    // and 300 - 2 * 50 diamonds.
    server.setRule("buyPvp", Reply_::withJson({1, {1, ""}}));
    for (int i = 0; i < 2; ++i) {
        harness.tap(zuvo_ui::child(in(layer->layout(), "Panel_num"), MatchLayer_1::kBuyTag));
        ASSERT_TRUE(alert());
        harness.tap(alert()->confirmButton());
        ASSERT_TRUE(settle());
    }
    EXPECT_EQ(user.pvp, 4);
    EXPECT_EQ(user.ug, 200);
    // A refused buy changes nothing.
    server.setRule("buyPvp", Reply_::withJson({1, {0, "元宝不足"}}));
    harness.tap(zuvo_ui::child(in(layer->layout(), "Panel_num"), MatchLayer_1::kBuyTag));
    harness.tap(alert()->confirmButton());
    ASSERT_TRUE(settle());
    EXPECT_EQ(user.pvp, 4);
    EXPECT_EQ(user.ug, 200);
}

TEST_F(OlderArenaTest, DamagedListsLeaveItUnbuilt)
{
    open();
    // Two refusals, a list without the player's own record, and text where the list belongs.
    for (const json& reply : {json{0, "服务器繁忙"}, json{1, {0, "维护"}}, json{1, {1, json::array()}}, json{1, {1, "x", {}}}}) {
        SCOPED_TRACE(reply.dump());
        server.setRule("getPvp", Reply_::withJson(reply));
        const int traps = trapped;
        auto layer = MatchLayer_1::create();
        main->addChild(layer, 0);
        layer->setLayer();
        ASSERT_TRUE(pumpUntil([&] { return !prompt().empty() || trapped > traps; }));
        // An unbuilt layer must not report itself ready, even though its reply has come.
        EXPECT_FALSE(layer->isInit());
        EXPECT_EQ(layer->list()->getItemCount(), 0u);
        layer->removeFromParent();
        clearPrompt();
    }
}

} // namespace
