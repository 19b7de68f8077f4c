/*
 * Drives the queueing of a fight into the battle loop: what setFightType refuses, what it prompts,
 * and when the queued fight goes out relative to one already under way. A call changes
 * nextFightType and nextFightId, the loop later turns that entry into a request, and the local
 * server records it, so the tests compare the stored entry, the prompts kept by root and the
 * requests in order. Timing is the main subject: tests queue while a request is out, during a
 * replay, after the end step and while resting.
 */
#include "BattleTestEnv.h"

#include "Configures/DesignTables.h"
#include "Layer/FightLayer/FightPresentation.h"
#include "Layer/FightLayer/SkillBanner.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOLanguage.h"

using nlohmann::json;
using State = FightTopLayer::LoopState;

// Starts every test with 50 food, which is just enough for a stage boss but not for a trial, and
// with the idle fight as the queued one.
class QueueTest : public BattleTestEnv {
protected:
    void SetUp() override
    {
        BattleTestEnv::SetUp();
        User::getInstance().tuntianData["isguaji"] = "0"; // no offline summary first
        User::getInstance().tuntianData["foodcnt"] = "50";
        build();
        // A known entry to start from: a refused call is recognised by this value staying in
        // place.
        top->nextFightType = FightType::FightTopPve;
    }
    std::string lastPrompt() const { return root->prompts.empty() ? "" : root->prompts.back().lines.at(0); }
};

TEST_F(QueueTest, ChecksBeforeStoring)
{
    // One call of setFightType with the user's state before it. Either refusal names the prompt
    // and the queue stays as it was, or it is null and type and id are stored.
    struct Case {
        const char* name;
        int type;
        int64_t id;
        int64_t food, umid;
        // A score counts only together with the stage it was made at. For boss 3 at umid 3, 16
        // made at stage 3 passes, while 40 made at stage 2 is refused like a missing score.
        std::optional<int64_t> score, scoreStage;
        const char* refusal; // language id, or none when queued
    };
    // The rows sit on both sides of each limit: 49 and 50 food for a boss, 99 and 100 for a trial,
    // 15 and 16 points for boss 3. With umid 4, boss 3 is no longer the furthest one and needs no
    // score.
    const Case cases[] = {
        {"boss with too little food", 2, 1, 49, 1, 0, 1, "ID3348"},
        {"boss with just enough food", 2, 1, 50, 1, 0, 1, nullptr},
        {"trial with too little food", 8, 1, 99, 1, 0, 1, "ID3348"},
        {"trial with food", 8, 1, 100, 1, 0, 1, nullptr},
        {"furthest boss below its score", 2, 3, 50, 3, 15, 3, "ID3356"},
        {"furthest boss at its score", 2, 3, 50, 3, 16, 3, nullptr},
        {"furthest boss, score of another stage", 2, 3, 50, 3, 40, 2, "ID3356"},
        {"furthest boss, no score", 2, 3, 50, 3, std::nullopt, 3, "ID3356"},
        {"lower boss skips the score", 2, 3, 50, 4, std::nullopt, 4, nullptr},
        {"elite copy at the furthest stage skips it", 6, 3, 0, 3, std::nullopt, 3, nullptr},
        {"tower without food is held by the rest, not refused", 5, 1001, 0, 1, 0, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& user = User::getInstance();
        user.tuntianData["foodcnt"] = std::to_string(c.food);
        user.umid = c.umid;
        top->m_Score = c.score;
        top->m_MapId = c.scoreStage;
        // Put back before each row, or the entry an accepted row left behind would be taken for
        // the result of the next one.
        top->nextFightType = FightType::FightTopPve;
        top->nextFightId = 0;
        root->prompts.clear();
        top->setFightType(c.type, c.id);
        if (c.refusal) {
            EXPECT_EQ(top->nextFightType, FightType::FightTopPve);
            EXPECT_EQ(lastPrompt(), ZUVOGetLanguage(c.refusal));
            EXPECT_EQ(root->prompts.back().seconds, 2);
        } else {
            EXPECT_EQ(top->nextFightType, c.type);
            EXPECT_EQ(top->nextFightId, c.id);
            // Queueing the stage boss leaves its button still; after any other accepted row the
            // button pulses.
            EXPECT_EQ(panel->bossButtonPulses(), c.type != FightType::FightTopPvb);
        }
    }
}

TEST_F(QueueTest, NamePromptsAndTheLastCallWins)
{
    // The uid is a string here while the call below passes a number; the lookup of the name has to
    // match the two.
    ZUVO_PK_User = json::array({{{"uid", "12345"}, {"uname", "对手甲"}}});
    top->fightType = FightType::FightTopPve; // an idle fight was last: nothing to cut
    top->setFightType(FightType::FightTopPvp, 12345);
    // Two prompts are needed before the next line, whose size() - 2 would wrap around on a shorter
    // list. The idle notice comes first and the opponent's name after it.
    ASSERT_GE(root->prompts.size(), 2u);
    EXPECT_EQ(root->prompts[root->prompts.size() - 2].lines[0], ZUVOGetLanguage("ID3370"));
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID8156") + "对手甲");
    EXPECT_EQ(root->prompts.back().seconds, 1.5f);

    root->prompts.clear();
    // With another kind of fight as the last one, the idle notice stays away, so an unknown uid
    // leaves the prompt list empty.
    top->fightType = FightType::FightTopRework;
    top->setFightType(FightType::FightTopPvp, 999); // no such entry: queued without a name
    EXPECT_TRUE(root->prompts.empty());
    top->setFightType(FightType::FightWorldBoss, 1011);
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID12008") + configures::needDesignRow("cfg_worldboss", 1011).needText("name"));
    top->setFightType(FightType::FightTopPvb, 1);
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID8154") + configures::needDesignRow("cfg_boss", 1).needText("name"));

    // Only the last queued fight goes out (after the resting screen's 1.5 s slide away).
    ASSERT_TRUE(until([&] { return requestCount() == 1; }, 8));
    // The opponents and the world boss queued before were each replaced by the next call; none of
    // them is sent later.
    EXPECT_EQ(funcs(), std::vector<std::string>{"pvb"});
}

TEST_F(QueueTest, StageBossInTheGuideGoesOutAtOnce)
{
    auto& guide = installFake<FakeGuide>();
    // An open main guide 5 is what makes the stage boss go out from the call itself instead of
    // lining up for the countdown.
    guide.openMainGuides = {5};
    top->setFightType(FightType::FightTopPvb, 1);
    EXPECT_FALSE(guide.layerVisible);
    EXPECT_EQ(guide.covers, std::vector<std::string>{ZUVOGetLanguage("ID8111")});
    ASSERT_TRUE(serverSees([&] { return requestCount() == 1; }));
    EXPECT_EQ(funcs()[0], "pvb");
    // The tick does not send a second fight while that one is under way.
    ASSERT_TRUE(until([&] { return top->state() != State::Sending; }, 2));
    // Still one request after the loop has left Sending, so the loop did not send the boss again
    // on top of the guide's own request.
    EXPECT_EQ(requestCount(), 1u);
}

// The guide's stage boss never lines up over a fight under way: asked for
// while the loop is busy, it goes out as soon as the loop is free.
TEST_F(QueueTest, GuideStageBossWaitsForTheLoopToBeFree)
{
    installFake<FakeGuide>().openMainGuides = {5};
    User::getInstance().tuntianData["isguaji"] = "1";
    // Waits for the reply by the wall clock, at most 10 s, and reports whether the replay began.
    // The short sleep gives the server time to answer between frames.
    auto untilReplaying = [&] {
        // The reply comes over the network: wall time, frames drawn.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (top->state() != State::Replaying && std::chrono::steady_clock::now() < deadline) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return top->state() == State::Replaying;
    };

    SCOPED_TRACE("an idle request is out");
    // The reply is held back for 0.3 s so that the boss is asked for while the idle request is
    // still out.
    server.setRule("pve", localserver::ScriptedReply::withJson(fightReply(recorded("pve", 0))).after(0.3));
    ASSERT_TRUE(until([&] { return top->state() == State::Sending; }, 12));
    top->setFightType(FightType::FightTopPvb, 1);
    ASSERT_TRUE(untilReplaying());
    // The boss was asked for before this reply came, yet only the idle request has been sent.
    EXPECT_EQ(funcs(), std::vector<std::string>{"pve"});
    // The boss goes once that fight is over, not the idle fight the reply queued.
    ASSERT_TRUE(until([&] { return top->state() == State::Sending; }, 60));
    ASSERT_TRUE(serverSees([&] { return requestCount() == 2; }));
    EXPECT_EQ(funcs()[1], "pvb");
    // The idle fight was settled once, by its own end, before the boss went out.
    EXPECT_EQ(top->settlements(), 1);
}

TEST_F(QueueTest, AFightQueuedWhileARequestIsOutOutlivesItsReply)
{
    // A challenge queued from another screen while the idle request is on
    // its way: the reply replays its fight, then the challenge goes.
    auto& user = User::getInstance();
    user.tuntianData["isguaji"] = "1";
    // Enough for the elite copy, which needs 100, so that food cannot be what delays the
    // challenge.
    user.tuntianData["foodcnt"] = "500";
    server.setRule("pve", localserver::ScriptedReply::withJson(fightReply(recorded("pve", 0))).after(0.3));
    ASSERT_TRUE(until([&] { return top->state() == State::Sending; }, 12));
    // Taking the reply must not overwrite this entry with the next idle fight; otherwise the
    // second request below would be another pve.
    top->setFightType(FightType::FightJingYing, 2);
    ASSERT_TRUE(until([&] { return requestCount() >= 2; }, 60));
    ASSERT_TRUE(serverSees([&] { return requestCount() >= 2; }));
    EXPECT_EQ(funcs()[0], "pve");
    EXPECT_EQ(funcs()[1], "Pvjingying");
    EXPECT_EQ(server.requests()[1].field("param"), "[2]");
}

TEST_F(QueueTest, AFightQueuedAfterTheEndStepWaitsForTheReset)
{
    // The idle fight has been settled and its reset is 2 s away: queueing a
    // challenge then cuts nothing, and the challenge goes after the reset.
    auto& user = User::getInstance();
    user.tuntianData["isguaji"] = "1";
    user.tuntianData["foodcnt"] = "500";
    server.setRule("pve", localserver::ScriptedReply::withJson(fightReply(recorded("pve", 0))));
    // The settlement count rises at the end step, so this stops in the gap between settling and
    // reset.
    ASSERT_TRUE(until([&] { return top->settlements() == 1; }, 60));
    // Cleared so that front() below is the first prompt of the queueing call. The idle notice is
    // expected there even though the fight is already settled.
    root->prompts.clear();
    top->setFightType(FightType::FightJingYing, 2);
    ASSERT_FALSE(root->prompts.empty());
    EXPECT_EQ(root->prompts.front().lines.at(0), ZUVOGetLanguage("ID3370"));
    ASSERT_TRUE(until([&] { return requestCount() >= 2; }, 30));
    ASSERT_TRUE(serverSees([&] { return requestCount() >= 2; }));
    EXPECT_EQ(funcs()[1], "Pvjingying");
    // Queueing in that gap must not settle the finished fight again, which would pay its rewards
    // twice.
    EXPECT_EQ(top->settlements(), 1);
}

TEST_F(QueueTest, GuideStageBossAfterACutFightWaitsForItsReset)
{
    installFake<FakeGuide>().openMainGuides = {5};
    User::getInstance().tuntianData["isguaji"] = "1";
    script("pve", recorded("pve", 0));
    ASSERT_TRUE(until([&] { return top->state() == State::Sending; }, 12));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (top->state() != State::Replaying && std::chrono::steady_clock::now() < deadline) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(top->state(), State::Replaying);
    advance(2.5);
    top->setFightType(FightType::FightTopPvb, 1); // cuts the idle replay short
    EXPECT_EQ(top->settlements(), 1);
    // Real time for a request sent too early to reach the server; without it the count below could
    // still be 1 merely because the request had not arrived.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(requestCount(), 1u) << "nothing goes out before the cut fight's reset";
    // Four game seconds leave room for the 2 s between the cut fight's end step and its reset.
    ASSERT_TRUE(until([&] { return top->state() == State::Sending; }, 4));
    ASSERT_TRUE(serverSees([&] { return requestCount() == 2; }));
    EXPECT_EQ(funcs()[1], "pvb");
}

TEST_F(QueueTest, RestingHoldsAQueuedFightUntilTheFoodCovers)
{
    // An elite copy is queued whatever the food; the rest holds it.
    User::getInstance().tuntianData["foodcnt"] = "99";
    top->setFightType(FightType::FightJingYing, 1);
    EXPECT_EQ(top->nextFightType, FightType::FightJingYing);
    // The call above only stores the copy. This puts the loop to rest, because 99 food is one
    // short of the 100 it needs.
    top->setWaitVisible(!top->checkIsFoodEnough());
    advance(8);
    EXPECT_EQ(top->state(), State::Resting);
    EXPECT_EQ(requestCount(), 0u);
    User::getInstance().tuntianData["foodcnt"] = "100";
    // Nothing but the food has changed: the loop notices it by itself within this short step and
    // leaves the rest.
    advance(0.05);
    EXPECT_NE(top->state(), State::Resting);
    ASSERT_TRUE(until([&] { return requestCount() == 1; }, 8));
    EXPECT_EQ(funcs()[0], "Pvjingying");
    EXPECT_EQ(server.requests()[0].field("param"), "[1]");
}

TEST_F(QueueTest, BossButtonChecksTheStageItQueues)
{
    auto& user = User::getInstance();
    // nowmid and umid differ on purpose: the button has to go by stage 2, not by stage 1 where the
    // idle fights run.
    user.nowmid = 1;
    user.umid = 2;
    user.tuntianData["foodcnt"] = "50";
    top->m_Score = 0;
    top->m_MapId = 2;
    auto& chapterMap = installFake<FakeChapterMap>();
    chapterMap.attempts = 1;
    // Exactly the level that boss 2 asks for, the lowest that may pass.
    user.ulv = configures::needDesignRow("cfg_boss", 2).needNumber("lvneed");
    panel->onBossButton();
    EXPECT_EQ(chapterMap.asked, std::vector<int64_t>{2});
    EXPECT_TRUE(chapterMap.offers.empty());
    EXPECT_EQ(top->nextFightType, FightType::FightTopPvb);
    EXPECT_EQ(top->nextFightId, 2);

    // None left: the buying offer, not silent, and nothing queued.
    top->nextFightType = FightType::FightTopPve;
    chapterMap.attempts = 0;
    panel->onBossButton();
    EXPECT_EQ(chapterMap.offers, std::vector<int64_t>{2});
    EXPECT_EQ(chapterMap.silentOffers, std::vector<bool>{false});
    EXPECT_EQ(top->nextFightType, FightType::FightTopPve);
}

TEST_F(QueueTest, CuttingAnIdleReplayTakesTheRunningBannerAndItsBurstAway)
{
    json monster = {{"name", "怪"}, {"lv", 1}, {"hp", 100}, {"mp", 0}, {"job", 1}, {"sex", 1}, {"picindex", "10001"}};
    json role = {{"name", "我"}, {"lv", 1}, {"hp", 1000}, {"mp", 100}, {"job", 1}, {"sex", 1}, {"picindex", "0"}};
    json rounds = json::array();
    // Six rounds of one damage each take 6 of the monster's 100 HP, so the replay is still running
    // when it is cut.
    for (int i = 0; i < 6; ++i)
        rounds.push_back(json::array({{{"log", json::array({"1,10,1,20,1,1"})}}}));
    json log = json::array({1, json::array({json::array({role}), json::array({monster})}), rounds, 10, 20, json::array({0}), 0, 0, json::array()});
    script("pve", {{"type", "pve"}, {"battletime", 3}, {"stat", {12, 2, 0, 0, 0}}, {"nowmid", 1}, {"log", log}});
    User::getInstance().tuntianData["isguaji"] = "1"; // the idle fight may go out now
    ASSERT_TRUE(until([&] { return top->state() == State::Replaying; }, 8));
    ASSERT_TRUE(until([&] { return top->atkboutnum >= 1; }, 4));

    // A boss banner runs, its burst still to come.
    auto& banner = FightPresentation::skillBanner(*top);
    int bursts = 0;
    SkillBanner::Cast cast{1051, "1001", 2, FIGHT_ENUM::FighterBoss, 1, 1};
    // The last callback is the burst; counting its calls shows whether it fires after the cut.
    SkillBanner::Fight fight{[] { return false; }, false, FightType::FightTopPve, [&](int, int, float) { ++bursts; }};
    banner.playSkillAnimation(cast, fight);
    auto lay = banner.skillLay();
    // Puts a node under the burst's name by hand, since the burst itself has not come yet; the cut
    // has to remove this one as well.
    lay->addChild(engine::Node::create(), 0, "aktplay");
    ASSERT_TRUE(lay->getChildByName("skillplay"));

    top->setFightType(FightType::FightTopPvt, 1001);
    EXPECT_TRUE(top->ispk_boss);
    EXPECT_FALSE(lay->getChildByName("skillplay"));
    EXPECT_FALSE(lay->getChildByName("aktplay"));
    // Removing the children alone would not do: an action left running on the layer could still
    // bring the burst later.
    EXPECT_EQ(lay->getNumberOfRunningActions(), 0u);
    advance(2);
    EXPECT_EQ(bursts, 0);
    EXPECT_FALSE(lay->getChildByName("aktplay"));
}
