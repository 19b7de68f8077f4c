// The open-server carnival: the rows and header of each day against the
// current day, the countdown on the headless clock and its refetch, claims
// by task number, and damaged replies.
#include "ActivityFixture.h"

#include "Layer/MoreLayer/ActivityOtherLayer.h"
#include "Singleton/ZUVOItems.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ListView.h"
#include "ui/Text.h"

namespace {

using nlohmann::json;
using Scripted = localserver::ScriptedReply;

// Covers the pure look functions by themselves; the fixture tests below check that the widgets
// follow them.
TEST(CarnivalLooks, RowsAndHeaderByDay)
{
    struct Case {
        const char* name;
        int day, current;
        int64_t state;
        carnival::RowLook row;
    };
    // The day is compared first and the state matters only for the current day. There 0 gives a
    // dull button, 1 a live one, and other values the claimed mark. An earlier day gets the past
    // mark even with state 1, and a later day shows a button that cannot be pressed.
    const Case cases[] = {
        {"today, not done", 3, 3, 0, {.button = true}},
        {"today, claimable", 3, 3, 1, {.button = true, .touchable = true}},
        {"today, claimed", 3, 3, 2, {.claimedMark = true}},
        {"today, any other state", 3, 3, 7, {.claimedMark = true}},
        {"an earlier day, claimable or not", 2, 3, 1, {.pastMark = true}},
        {"a later day, previewed", 4, 3, 1, {.button = true}},
        {"day 7 after the end", 7, 8, 0, {.pastMark = true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto look = carnival::rowLook(c.day, c.current, c.state);
        EXPECT_EQ(look.button, c.row.button);
        EXPECT_EQ(look.touchable, c.row.touchable);
        EXPECT_EQ(look.pastMark, c.row.pastMark);
        EXPECT_EQ(look.claimedMark, c.row.claimedMark);
    }
    EXPECT_EQ(std::string(carnival::headerLook(4, 3).title), "ID12013");
    EXPECT_FALSE(carnival::headerLook(4, 3).countdown);
    EXPECT_TRUE(carnival::headerLook(2, 3).endedMark);
    // An earlier day has no title at all. The pointer itself is compared, since building a
    // std::string from null is undefined.
    EXPECT_EQ(carnival::headerLook(2, 3).title, nullptr);
    EXPECT_TRUE(carnival::headerLook(3, 3).countdown);
    EXPECT_EQ(std::string(carnival::headerLook(3, 3).title), "ID12015");
    // 3660 s is one hour and one minute; a negative time is shown as zero.
    EXPECT_EQ(carnival::clockText(3660), "01:01:00");
    EXPECT_EQ(carnival::clockText(-5), "00:00:00");
}

// Builds the state record with all values as strings: arg1 to arg5 are the task states, arg6 the
// second the day began, arg7 the current day. Missing states become "0", so {0, 1} gives arg2 "1"
// and arg3 to arg5 "0"; a sixth state would be dropped.
json record(int day, std::vector<int> states, int64_t dayStart)
{
    json r = {{"arg6", std::to_string(dayStart)}, {"arg7", std::to_string(day)}};
    for (size_t i = 0; i < 5; ++i)
        r["arg" + std::to_string(i + 1)] = std::to_string(i < states.size() ? states[i] : 0);
    return r;
}

class CarnivalTest : public ActivityTest {
protected:
    // Looks the layer up afresh on each call, so helpers built on it follow the layer that main
    // holds now. It needs main to be open.
    engine::Ptr<ActivityOtherLayer> carnival() const
    {
        return std::dynamic_pointer_cast<ActivityOtherLayer>(main->getLayer(ZUVO_MAINLAYER::Activity_OpenCrazy));
    }
    // The reply is scripted before setLayer, because entering the layer is what sends the request.
    // A test that opens the carnival a second time first switches to another layer.
    engine::Ptr<ActivityOtherLayer> openCarnival(const json& rec)
    {
        server.setRule("getOpenServerInfo", Scripted::withJson({1, {1, "", rec}}));
        if (!main)
            open();
        const size_t before = calls("getOpenServerInfo").size();
        main->setLayer(ZUVO_MAINLAYER::Activity_OpenCrazy);
        EXPECT_TRUE(answered("getOpenServerInfo", before));
        return carnival();
    }
    // Plain values copied from the widgets, so a snapshot stays valid after the list is rebuilt.
    struct Row {
        bool button, touchable, past, claimed;
        std::string text;
    };
    std::vector<Row> rows() const
    {
        std::vector<Row> out;
        for (const auto& item : carnival()->list()->getItems()) {
            auto button = ui::findByName<ui::Button>(item, "Button_Claim");
            // The touch flag is read even from a hidden button, so touchable means something only
            // together with button.
            out.push_back({shown(button), button->isTouchEnabled(), shown(ui::findByName(item, "Image_Past")),
                           shown(ui::findByName(item, "Image_Claimed")), ui::findByName<ui::Text>(item, "Label_Desc")->getString()});
        }
        return out;
    }
    engine::Ptr<engine::Node> header(int64_t tag) const { return ui::findByTag(carnival()->layout(), tag); }
};

TEST_F(CarnivalTest, TheCurrentDayShowsItsStates)
{
    // The states differ from row to row so that a mix-up shows. The day began an hour ago, which
    // keeps its end far from this test.
    auto layer = openCarnival(record(3, {2, 1, 0, 1, 0}, kNow - 3600));
    EXPECT_EQ(layer->selectedDay(), 3);
    const auto day3 = rows();
    ASSERT_EQ(day3.size(), 5u) << "day 3 has five tasks";
    EXPECT_TRUE(day3[0].claimed);
    EXPECT_TRUE(day3[1].button && day3[1].touchable);
    EXPECT_TRUE(day3[2].button && !day3[2].touchable);
    // arg4 is 1 and arg5 is 0, so a fifth row that took the fourth state would be touchable and
    // fail here.
    EXPECT_TRUE(day3[4].button && !day3[4].touchable) << "the fifth row reads arg5";
    EXPECT_TRUE(shown(header(ActivityOtherLayer::kCountdownTag)));
    EXPECT_EQ(std::dynamic_pointer_cast<ui::Text>(header(ActivityOtherLayer::kTitleTag))->getString(), lang("ID12015"));

    // The record still holds states 2 and 1, yet on an earlier day neither a claimed mark nor a
    // button may appear.
    layer->selectDay(2);
    for (const auto& row : rows())
        EXPECT_TRUE(row.past && !row.button && !row.claimed);
    EXPECT_TRUE(shown(header(ActivityOtherLayer::kEndedTag)));
    layer->selectDay(5);
    // Day 5 has four tasks where day 3 has five, so the list must be rebuilt and not merely
    // relabelled.
    ASSERT_EQ(rows().size(), 4u);
    for (const auto& row : rows())
        EXPECT_TRUE(row.button && !row.touchable);
    EXPECT_FALSE(shown(header(ActivityOtherLayer::kCountdownTag)));
}

TEST_F(CarnivalTest, AfterTheEndDaySevenIsAnEarlierDay)
{
    // Current day 8 lies past the last tab, so the selection stops at 7. All four states are
    // claimable, which shows that the day outweighs the state.
    auto layer = openCarnival(record(8, {1, 1, 1, 1}, kNow - 3600));
    EXPECT_EQ(layer->selectedDay(), 7);
    for (const auto& row : rows())
        EXPECT_TRUE(row.past && !row.button);
    EXPECT_TRUE(shown(header(ActivityOtherLayer::kEndedTag)));
}

TEST_F(CarnivalTest, CountdownAndRefetchAtTheDaysEnd)
{
    // The day ends 86400 s after its start, here kNow + 3661. One tick later 3660 s are left,
    // shown as 01:01:00.
    openCarnival(record(3, {0}, kNow - 86400 + 3661));
    auto label = std::dynamic_pointer_cast<ui::Text>(header(ActivityOtherLayer::kCountdownTag));
    EXPECT_EQ(label->getString(), "") << "first written by the tick";
    harness.advance(1.0);
    EXPECT_EQ(label->getString(), "01:01:00");

    // Two seconds before the day's end: the tick that reaches 0 asks again.
    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    // The clock has moved on since kNow, so the two seconds are measured from the user's present
    // time.
    const int64_t ts = User::getInstance().ts;
    openCarnival(record(3, {0}, ts - 86400 + 2));
    // Taken after the reopening has been answered, so only the refetch can raise it. The day 4
    // reply is then scripted before the clock moves, ready for the tick that asks.
    const size_t before = calls("getOpenServerInfo").size();
    server.setRule("getOpenServerInfo", Scripted::withJson({1, {1, "", record(4, {1}, ts + 2)}}));
    harness.advance(2.5);
    ASSERT_TRUE(pumpUntil([&] { return carnival()->selectedDay() == 4; }));
    // Exactly one more request: the new day starts at ts + 2, so its countdown is a full day long
    // and later ticks have no reason to ask again.
    EXPECT_EQ(calls("getOpenServerInfo").size(), before + 1);
}

TEST_F(CarnivalTest, AClaimSendsTheTaskNumberAndCredits)
{
    User& user = User::getInstance();
    // Starts at 2 so that the single claim can be seen to lower it to 1.
    user.OpenServerRewardNum = 2;
    auto layer = openCarnival(record(2, {0, 1}, kNow - 3600));
    // A reward is an [item id, count] pair, here two of item 18004.
    server.setRule("getOpenServerGift", Scripted::withJson({1, {1, json::array({json::array({18004, 2})})}}));
    // Scripted before the tap, because the claim itself leads to the refetch. State 2 in this
    // reply is what turns the row to claimed.
    server.setRule("getOpenServerInfo", Scripted::withJson({1, {1, "", record(2, {0, 2}, kNow - 3600)}}));
    const double stones = ZUVOItemCount(18004);
    auto button = ui::findByName<ui::Button>(layer->list()->getItems()[1], "Button_Claim");
    harness.tap(button);
    ASSERT_TRUE(answered("getOpenServerGift", 0));
    // The size is tested before the index, as the list may be empty for a moment while it is
    // rebuilt.
    ASSERT_TRUE(pumpUntil([&] { return rows().size() == 4 && rows()[1].claimed; }));
    const auto sent = calls("getOpenServerGift");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("param"), "[2]") << "the task within the day, not row id 6";
    EXPECT_EQ(ZUVOItemCount(18004), stones + 2);
    EXPECT_EQ(user.OpenServerRewardNum, 1);
}

TEST_F(CarnivalTest, DamagedRepliesChangeNothing)
{
    // Opened once for all claim cases: a refused claim must leave the second button live, and the
    // next case taps that same button.
    auto layer = openCarnival(record(2, {0, 1}, kNow - 3600));
    const json good = {1, {1, json::array({json::array({18004, 2})})}};
    auto cases = damaged(good, 2);
    cases.push_back({"a reward that is no pair", {1, {1, json::array({"18004"})}}});
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        server.setRule("getOpenServerGift", Scripted::withJson(reply));
        const double stones = ZUVOItemCount(18004);
        const int num = User::getInstance().OpenServerRewardNum;
        const int before = trapped;
        // The call log keeps growing, so each case waits for a request beyond those already
        // counted.
        const size_t sent = calls("getOpenServerGift").size();
        harness.tap(ui::findByName<ui::Button>(layer->list()->getItems()[1], "Button_Claim"));
        ASSERT_TRUE(answered("getOpenServerGift", sent));
        EXPECT_EQ(ZUVOItemCount(18004), stones);
        EXPECT_EQ(User::getInstance().OpenServerRewardNum, num);
        // Still claimable, so the player can try again.
        EXPECT_TRUE(rows()[1].touchable);
        EXPECT_TRUE(!prompt().empty() || trapped > before);
        clearPrompt();
    }
    // A state reply that is damaged leaves the screen as it was; a stopped
    // carnival clears isOpening.
    User::getInstance().isOpening = true;
    // In turn: a string in place of the record, a record with only the day, and a status 0 with a
    // message.
    for (const json& reply : {json{1, {1, "", "x"}}, json{1, {1, "", {{"arg7", "3"}}}}, json{1, {0, "开服活动已结束"}}}) {
        server.setRule("getOpenServerInfo", Scripted::withJson(reply));
        // Leaving the layer first makes the next setLayer enter it anew and send a fresh request.
        main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
        const size_t sent = calls("getOpenServerInfo").size();
        main->setLayer(ZUVO_MAINLAYER::Activity_OpenCrazy);
        ASSERT_TRUE(answered("getOpenServerInfo", sent));
        // The layer exists, but its panel stays hidden until a complete state has arrived.
        EXPECT_FALSE(shown(ui::findByTag(carnival()->layout(), ActivityOtherLayer::kPanelTag)));
        clearPrompt();
    }
    // Checked once after the loop, whose last reply is the stopped carnival. What the flag is
    // after the two damaged replies is not asserted.
    EXPECT_FALSE(User::getInstance().isOpening);
}

} // namespace
