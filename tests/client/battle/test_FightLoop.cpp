/*
 * Plays the fight loop against a scripted server: count down, send a request, replay the reply,
 * then count again or rest when food is short. Each test scripts its replies, calls build() for a
 * new panel and loop, and moves game time with advance, frame or until. The state, the requests
 * sent, the events fired and the text on screen are then compared. Server replies arrive on
 * wall-clock time, which is why requests are awaited and not just counted after a fixed step.
 */
#include "BattleTestEnv.h"

#include "Configures/DesignTables.h"
#include "Layer/FightLayer/FightPresentation.h"
#include "Layer/MainLayer/TopLayer.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Sprite.h"

using nlohmann::json;
using State = FightTopLayer::LoopState;

namespace {

json member(const char* name, int hp, json pic = "0")
{
    return {{"name", name}, {"lv", 1}, {"hp", hp}, {"mp", 100}, {"job", 1}, {"sex", 1}, {"picindex", pic}};
}

// An idle fight: the role against two monsters, with these rounds.
json pveFight(json rounds, int result = 1)
{
    json log = json::array({result, json::array({json::array({member("我", 1000)}),
                                                 json::array({member("怪一", 100, "10001"), member("怪二", 100, "10002")})}),
                            rounds, 10, 20, json::array({0}), 0, 0, json::array()});
    return {{"type", "pve"}, {"battletime", 3}, {"costfood", 1}, {"stat", {12, 2, 0, 0, 0}}, {"nowmid", 1}, {"log", log}};
}

// Packs all the texts into one step of one round.
json round(std::initializer_list<const char*> texts)
{
    json actions = json::array();
    for (auto t : texts)
        actions.push_back(t);
    return json::array({{{"log", actions}}});
}

} // namespace

class FightLoopTest : public BattleTestEnv {};

TEST_F(FightLoopTest, CountsDownSendsReplaysRestsAndLoops)
{
    // A new loop asks for the offline summary before any fight, so that reply has to be scripted
    // as well.
    script("pveRework", {{"type", "rework"}, {"costfood", 3}, {"stat", {12, 0, 0, 0, 0}}, {"log", json::object()}});
    script("pve", pveFight(json::array({round({"1,10,1,20,1,100", "1,10,1,21,1,100"})})));
    std::vector<json> subFood;
    // The listener copies the event data, because the pointer is only good during the dispatch.
    engine::Director::instance().eventDispatcher().addCustomListener(
        "subFood", [&](engine::EventCustom& e) { subFood.push_back(*e.data<json>()); }, 0);
    build();
    EXPECT_TRUE(top->_isShowPveRework);
    EXPECT_EQ(top->state(), State::Counting);

    // 4, 3, 2, 1, then the fifth tick sends: the offline summary first.
    std::vector<std::string> shown;
    // A count of n is shown from n down to 1 and the request goes out on tick n + 1. Starting from
    // 4, ticks one to four show 4, 3, 2, 1 and tick five sends.
    for (int tick = 1; tick <= 4; ++tick) {
        advance(1);
        shown.push_back(top->countdownText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"4", "3", "2", "1"}));
    EXPECT_EQ(requestCount(), 0u);
    advance(1);
    ASSERT_TRUE(serverSees([&] { return requestCount() == 1; }));
    EXPECT_EQ(funcs()[0], "pveRework");
    EXPECT_EQ(server.requests()[0].field("param"), "[1]");

    // The summary reply starts a new count of 5 and clears _isShowPveRework, so the next request
    // is a fight.
    ASSERT_TRUE(until([&] { return top->state() == State::Counting && top->battletime == 5; }, 1));
    EXPECT_EQ(top->reworkData.value("type", ""), "rework");
    ASSERT_EQ(subFood.size(), 1u);
    EXPECT_EQ(subFood[0]["_food"], 3);
    EXPECT_FALSE(top->_isShowPveRework);

    // Six ticks later the idle fight goes out and is replayed.
    ASSERT_TRUE(until([&] { return requestCount() == 2; }, 6.5));
    EXPECT_EQ(funcs()[1], "pve");
    ASSERT_TRUE(until([&] { return top->state() == State::Replaying; }, 1));
    EXPECT_EQ(top->countdownText(), "");
    EXPECT_EQ(top->fightType, FightType::FightTopPve);
    EXPECT_EQ(panel->fightScore(), 10); // stat 12 - 2 at the furthest stage

    // Food runs out during the replay: the reset rests instead of counting.
    User::getInstance().tuntianData["foodcnt"] = "0";
    ASSERT_TRUE(until([&] { return top->isFightEnd; }, 10));
    EXPECT_EQ(top->state(), State::Resting);
    EXPECT_TRUE(panel->restingShown());
    // The replay kills both monsters, so the score goes from 10 to 12.
    EXPECT_EQ(panel->fightScore(), 12); // one kill credit per monster
    // Ten seconds is more than the six ticks the last count needed, so an unchanged request count
    // shows that resting really holds the loop.
    advance(10);
    EXPECT_EQ(requestCount(), 2u);

    // Food again: the resting check lets the loop go on once the screen has slid away.
    User::getInstance().tuntianData["foodcnt"] = "10";
    advance(0.1);
    EXPECT_EQ(top->state(), State::Counting);
    // The limit has to cover the sliding screen as well as the countdown, because ticks do nothing
    // until the screen is gone.
    ASSERT_TRUE(until([&] { return requestCount() == 3; }, 7.5));

    // Leaving the scene stops the loop; a late reply does not restart it.
    panel->removeFromParent();
    EXPECT_EQ(top->state(), State::Stopped);
    advance(8);
    EXPECT_EQ(top->state(), State::Stopped);
    EXPECT_EQ(requestCount(), 3u);
}

TEST_F(FightLoopTest, FailedRepliesWaitTenSecondsThenTheIdleFight)
{
    struct Case {
        const char* name;
        localserver::ScriptedReply reply;
        std::vector<std::string> lines; // the line before ID3087, none when empty
    };
    // The outer array is the transport answer and its second element the payload. {0, text} fails
    // at the outer level, while {1, {0, text}, ...} is a delivered answer whose payload refuses
    // the fight. Both show the server's text. The last two cases give no reason, so only ID3087 is
    // certain to appear.
    const Case cases[] = {
        {"lost connection", localserver::ScriptedReply::dropped(), {ZUVORequest::kLossText}},
        {"server status", localserver::ScriptedReply::withJson(json::array({0, "服务器维护"})), {"服务器维护"}},
        {"refused fight", localserver::ScriptedReply::withJson(json::array({1, json::array({0, "体力不足"}), json::object(), 1})), {"体力不足"}},
        {"unlisted type", localserver::ScriptedReply::withJson(fightReply({{"type", "abc"}})), {}},
        {"unreadable log", localserver::ScriptedReply::withJson(fightReply({{"type", "pve"}, {"log", "x"}})), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop of the previous case must be stopped first, or its requests would be counted in
        // this case.
        if (panel)
            panel->removeFromParent();
        // The server keeps its requests across cases, so every expectation counts from this base.
        size_t base = requestCount();
        // A stage boss is queued; the failure drops it for the idle fight.
        server.script("pvb", c.reply);
        build();
        // Without this the offline summary would go out in place of the queued boss.
        top->_isShowPveRework = false;
        top->setFightType(FightType::FightTopPvb, 1);
        ASSERT_TRUE(until([&] { return requestCount() == base + 1; }, 6));
        EXPECT_EQ(funcs()[base], "pvb");
        ASSERT_TRUE(until([&] { return top->state() == State::Counting; }, 2));
        // A failed reply sets a count of 10, so the next request is due on tick eleven.
        EXPECT_EQ(top->battletime, 10);
        EXPECT_EQ(top->fightType, FightType::FightTopRework);
        EXPECT_EQ(top->nextFightType, FightType::FightTopPve);
        const auto& lines = panel->textLines();
        ASSERT_GE(lines.size(), 1u);
        EXPECT_EQ(lines.back().text, ZUVOGetLanguage("ID3087"));
        if (!c.lines.empty()) {
            ASSERT_GE(lines.size(), 2u);
            EXPECT_EQ(lines[lines.size() - 2].text, c.lines[0]);
            // The reason opens with a gap of 1 and ID3087 follows directly with a gap of 0, which
            // keeps the two together as one block.
            EXPECT_EQ(lines[lines.size() - 2].gap, 1);
            EXPECT_EQ(lines.back().gap, 0);
        }
        // The eleventh tick sends the idle fight, not the boss again.
        advance(10);
        // Ten ticks have passed and the count has just shown 1, so nothing more may have been
        // sent.
        EXPECT_EQ(requestCount(), base + 1);
        // Each frame gives the server a moment of wall clock to record what
        // was sent, however loaded the machine.
        ASSERT_TRUE(until([&] { return serverSees([&] { return requestCount() == base + 2; }, 0.05); }, 1.1));
        EXPECT_EQ(funcs()[base + 1], "pve");
    }
}

TEST_F(FightLoopTest, BeforeTheGuideReachesStepNineOnlyTheGuideRequestStartsTheLoop)
{
    // Any step below nine keeps the loop from ticking by itself.
    installFake<FakeGuide>().step = 5;
    script("pve", pveFight(json::array({round({"1,10,1,20,1,100"})})));
    build();
    // Eight seconds would be ample for the five ticks of a normal start.
    advance(8);
    EXPECT_EQ(requestCount(), 0u);
    EXPECT_EQ(top->countdownText(), "");
    // This sends at once, without a countdown. _isShowPveRework is left untouched here, so the
    // plain pve request shows that the guide step suppresses the summary.
    top->_guideFightRequest();
    ASSERT_TRUE(until([&] { return requestCount() == 1; }, 1));
    EXPECT_EQ(funcs()[0], "pve"); // no offline summary before step nine
    ASSERT_TRUE(until([&] { return top->state() == State::Replaying; }, 1));
    // The reply started the tick: the next fight follows without the guide.
    ASSERT_TRUE(until([&] { return requestCount() == 2; }, 20));
}

TEST_F(FightLoopTest, StageBossReplyMovesTheStagesOnAndAsksForTheBarracks)
{
    // The boss has 50 hp and the single hit takes 60, so the fight ends in one action. The cost is
    // a text here, and "-1" must arrive in ishay as the number -1.
    json p = {{"type", "pvb"}, {"battletime", 8}, {"costfood", "-1"}, {"nowmid", 2},
              {"log", json::array({1, json::array({json::array({member("我", 1000)}), json::array({member("宋宪", 50)})}),
                                   json::array({round({"1,10,1,20,1,60"})}), 50, 50, json::array({0}), 0, 0})}};
    script("pvb", p);
    std::vector<json> barracks;
    int gifts = 0;
    auto& events = engine::Director::instance().eventDispatcher();
    events.addCustomListener("upBarrackRequest", [&](engine::EventCustom& e) { barracks.push_back(*e.data<json>()); }, 0);
    events.addCustomListener("refreshGift", [&](engine::EventCustom&) { ++gifts; }, 0);
    build();
    top->_isShowPveRework = false;
    top->setFightType(FightType::FightTopPvb, 1);
    ASSERT_TRUE(until([&] { return top->state() == State::Replaying; }, 8));
    EXPECT_EQ(server.requests()[0].field("param"), "[1]");
    auto& user = User::getInstance();
    // The stage numbers move as soon as the reply is read, although the replay has only begun and
    // the title still shows the old stage.
    EXPECT_EQ(user.nowmid, 2);
    EXPECT_EQ(user.umid, 2);
    EXPECT_EQ(top->ishay, -1);
    EXPECT_EQ(gifts, 1);
    EXPECT_FALSE(panel->bossButtonVisible());
    EXPECT_TRUE(panel->changeTextVisible());
    // The header names the boss fought until the fight is played out, then
    // the stage the win opened.
    EXPECT_EQ(panel->title(), configures::needDesignRow("cfg_map", 1).needText("mname"));
    // The title changes at the settlement, so the wait is on that counter and not on a fixed
    // replay length.
    ASSERT_TRUE(until([&] { return top->settlements() == 1; }, 30));
    EXPECT_EQ(panel->title(), configures::needDesignRow("cfg_map", 2).needText("mname"));
    // Whether a barracks request is due depends on the design table: only a first row with needzj
    // equal to 1 is opened by beating stage 1. A missing row or number skips the check.
    const auto* row = configures::designRow("cfg_barracks", "1");
    if (row && row->number("needzj").value_or(-1) == 1) {
        ASSERT_EQ(barracks.size(), 1u);
        EXPECT_EQ(barracks[0]["_index"], 1);
    }
}

TEST_F(FightLoopTest, CountdownDigitsAndTheSearchPictureFollowTheCount)
{
    build();
    top->_isShowPveRework = false;
    auto holder = FightPresentation::countdownHolder(*top);
    auto search = FightPresentation::searchPicture(*top);
    // Both nodes exist from the start and are only shown and hidden, so they are looked up once
    // and kept.
    ASSERT_TRUE(holder && search);
    EXPECT_EQ(holder->getPosition(), engine::Vec2(320, 861));
    EXPECT_EQ(search->getPosition(), engine::Vec2(320, 821));
    EXPECT_EQ(holder->getLocalZOrder(), 10);
    EXPECT_FALSE(holder->isVisible());
    advance(1);
    ASSERT_EQ(top->countdownText(), "4");
    frame(); // the view follows on the next frame
    ASSERT_EQ(holder->children().size(), 1u);
    auto digit = std::dynamic_pointer_cast<engine::Sprite>(holder->children()[0]);
    ASSERT_TRUE(digit);
    EXPECT_EQ(digit->fileName(), "num_qiandao_4.png");
    EXPECT_FLOAT_EQ(digit->getScale(), 0.6f);
    EXPECT_EQ(digit->getPosition(), engine::Vec2(0, 0));
    EXPECT_TRUE(holder->isVisible());
    EXPECT_TRUE(search->isVisible());

    // Two digits: the first left of the centre by half its width.
    top->battletime = 12;
    advance(1);
    ASSERT_EQ(top->countdownText(), "12");
    frame();
    // Going from one digit to two gives exactly two children, so the old digit is removed and not
    // added to.
    ASSERT_EQ(holder->children().size(), 2u);
    float w1 = holder->children()[0]->getContentSize().width * 0.6f;
    float w2 = holder->children()[1]->getContentSize().width * 0.6f;
    // With both digits 20 wide after scaling, the first sits at -10 and the second at 10, which
    // centres the pair on the holder.
    EXPECT_FLOAT_EQ(holder->children()[0]->getPositionX(), -w1 / 2);
    EXPECT_FLOAT_EQ(holder->children()[1]->getPositionX(), -w1 / 2 + w2);

    // The reply hides both.
    top->battletime = 0;
    ASSERT_TRUE(until([&] { return requestCount() == 1; }, 2));
    ASSERT_TRUE(until([&] { return top->state() != State::Sending; }, 2));
    // The view follows the loop a frame later, so a little time has to pass after the state
    // changes.
    advance(0.05);
    EXPECT_FALSE(holder->isVisible());
    EXPECT_FALSE(search->isVisible());
}

TEST_F(FightLoopTest, StatsReachTheTopBarAndTheArenaReplyStartsItsClock)
{
    auto bar = TopLayer::create();
    root->addChild(bar, 5);
    // The root gets a plain pointer while the local bar owns the object, so the pointer is cleared
    // at the end of the test.
    root->topBar = bar.get();
    auto& arena = installFake<FakeArena>();
    script("pvpNew", recorded("pvpNew", 0));
    User::getInstance().pvp = 5;
    build();
    top->_isShowPveRework = false;
    // The first number is printed as a percentage, so 40 must appear as "40%" in the last element
    // of the line.
    top->setFightCountData({40, 3, 0, 0, 0});
    ASSERT_FALSE(bar->mapLine()->elements().empty());
    EXPECT_NE(bar->mapLine()->elements().back().content_.find("40%"), std::string::npos);

    top->setFightType(FightType::FightTopPvp, 12345);
    ASSERT_TRUE(until([&] { return top->state() == State::Replaying; }, 8));
    EXPECT_EQ(funcs()[0], "pvpNew");
    EXPECT_EQ(server.requests()[0].field("param"), "[12345]");
    // The arena reply uses up one of the five attempts.
    EXPECT_EQ(User::getInstance().pvp, 4);
    EXPECT_EQ(arena.clocks, 1);
    EXPECT_FALSE(panel->bossButtonVisible());
    root->topBar = nullptr;
}

TEST_F(FightLoopTest, CostfoodSetsTheSpentFoodAndOnlyAPositiveOneTakesFood)
{
    struct Case {
        const char* name;
        json costfood; // null: absent
        int64_t ishay;
        size_t subFood;
    };
    // Null here means the key is left out of the reply. ishay is preset to 7, so the first case
    // can tell an untouched value from one set to 0.
    const Case cases[] = {
        {"absent keeps the last", nullptr, 7, 0},
        {"zero", 0, 0, 0},
        {"boss token", -1, -1, 0},
        {"food as text", "5", 5, 1},
    };
    size_t taken = 0;
    engine::Director::instance().eventDispatcher().addCustomListener(
        "subFood", [&](engine::EventCustom&) { ++taken; }, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (panel)
            panel->removeFromParent();
        // The unknown type makes the reply fail, yet its cost must still be taken over. The
        // failure's count of 10 then marks the moment the reply has been handled.
        json p = {{"type", "abc"}};
        if (!c.costfood.is_null())
            p["costfood"] = c.costfood;
        script("pveRework", p);
        size_t base = requestCount(), before = taken;
        build();
        // Set after build() and before the reply, because each case has a new loop layer.
        top->ishay = 7;
        ASSERT_TRUE(until([&] { return requestCount() == base + 1; }, 6));
        ASSERT_TRUE(until([&] { return top->state() == State::Counting && top->battletime == 10; }, 2));
        EXPECT_EQ(top->ishay, c.ishay);
        EXPECT_EQ(taken - before, c.subFood);
    }
}
