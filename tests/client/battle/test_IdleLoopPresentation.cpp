/*
 * Lets the idle battle loop run on one recorded fight and checks what the player sees and hears of
 * it: status cards, resting screen, tutorial fight, music and the number of nodes left behind.
 * SetUp scripts the server's reply before build() starts the loop, and simulated time then carries
 * the loop from state to state. The User singleton is the shared input: the tests steer the loop
 * by writing its food count. The tutorial tests bypass the server's reply and hand a fight to
 * guideFight directly.
 */
#include "BattleTestEnv.h"
#include "Layer/FightLayer/FightPresentation.h"
#include "Layer/FightLayer/FighterHud.h"
#include "Layer/FightLayer/WaitForFightLayer.h"
#include "Scene/StartUp.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"

#include <filesystem>

namespace {

using State = FightTopLayer::LoopState;

// The resting screen's fireflies come and go by design; everything else counts.
size_t countNodes(const engine::Node& node)
{
    // Returning here skips the node's children as well, so the whole firefly subtree stays out of
    // the count.
    if (node.getName() == "fireflies")
        return 0;
    size_t n = 1;
    for (const auto& child : node.children())
        n += countNodes(*child);
    return n;
}

class IdleLoopPresentationTest : public BattleTestEnv {
protected:
    void SetUp() override
    {
        BattleTestEnv::SetUp();
        // One recorded idle fight, answered at once and again every time.
        auto p = recorded("pve", 0);
        // The shortest value keeps the loop quick enough to run hundreds of fights.
        p["battletime"] = 1;
        server.setRule("pve", localserver::ScriptedReply::withJson(fightReply(p)));
        User::getInstance().tuntianData["isguaji"] = "1";
    }
    // Frames until the n-th fight is settled and the loop counts down again.
    bool settled(int n)
    {
        // Both conditions are needed, since the settlement count can reach n before the loop is
        // back at its countdown. The limit grows with n: 200 fights get 12000 simulated seconds.
        return until([&] { return top->settlements() >= n && top->state() == State::Counting; }, 60.0 * n);
    }
};

TEST_F(IdleLoopPresentationTest, ReplayDrivesTheStatusCards)
{
    build();
    ASSERT_TRUE(until([&] { return top->state() == State::Replaying; }, 30));
    ASSERT_FALSE(top->leftFighters().empty());
    for (const auto& f : top->leftFighters())
        EXPECT_EQ(f->card().isLarge(), f->index() == 1);
    ASSERT_TRUE(until([&] { return top->isFightEnd; }, 60));
    // The cards drew what the replay applied: a fallen combatant's bar is empty.
    for (const auto* side : {&top->leftFighters(), &top->rightFighters()})
        for (const auto& f : *side) {
            // Fighters still alive are passed over; only an empty bar has a value known in
            // advance.
            if (f->isDead()) {
                EXPECT_FLOAT_EQ(f->card().hpBar()->getPercentage(), 0);
            }
        }
}

TEST_F(IdleLoopPresentationTest, RestingScreenSlidesInWithoutFoodAndAwayWithIt)
{
    auto& user = User::getInstance();
    // Set before build(), so the loop finds no food at its first look and rests instead of
    // counting down.
    user.tuntianData["foodcnt"] = "0";
    build();
    auto screen = top->waitForFightLayer;
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->getLocalZOrder(), 100001);
    EXPECT_TRUE(screen->_isShow);
    advance(0.6);
    EXPECT_FLOAT_EQ(screen->getPositionY(), WaitForFightLayer::kShownY);
    EXPECT_EQ(top->state(), State::Resting);

    user.tuntianData["foodcnt"] = "10";
    // The loop resumes at once while the screen is still sliding out, so Counting and isLeaving()
    // hold together.
    advance(0.1);
    EXPECT_EQ(top->state(), State::Counting);
    EXPECT_TRUE(screen->isLeaving());
    // Food gone again while the screen slides away: it comes back once it is gone.
    user.tuntianData["foodcnt"] = "0";
    // Asking for the screen during its exit does not turn it round. The exit finishes first, then
    // the entrance starts, hence a wait of 1.6 s and another 0.6 s.
    top->setWaitVisible(true);
    advance(1.6);
    EXPECT_TRUE(screen->_isShow);
    EXPECT_FALSE(screen->isLeaving());
    advance(0.6);
    EXPECT_FLOAT_EQ(screen->getPositionY(), WaitForFightLayer::kShownY);

    user.tuntianData["foodcnt"] = "10";
    advance(2);
    EXPECT_FALSE(screen->_isShow);
    EXPECT_FLOAT_EQ(screen->getPositionY(), WaitForFightLayer::kHiddenY);
}

TEST_F(IdleLoopPresentationTest, TutorialFightPlaysTheRecordedReplyAsThePlayer)
{
    auto& user = User::getInstance();
    // Name and job differ from the recording, so the checks below show that the first left fighter
    // takes the user's name while the level still comes from the battle log.
    user.uname = "样本玩家";
    user.ujob = 3;
    build();
    auto fight = recorded("pve", 0);
    // Different from the 1 set in SetUp, so the value can only have come from this fight.
    fight["battletime"] = 7;
    top->guideFight(nlohmann::json::array({1, nlohmann::json::array({1, fight})}).dump());
    EXPECT_EQ(top->fightType, FightType::FightGuide);
    EXPECT_EQ(top->nextFightType, FightType::FightGuide);
    EXPECT_EQ(top->battletime, 7);
    EXPECT_EQ(top->state(), State::Replaying);
    ASSERT_FALSE(top->leftFighters().empty());
    EXPECT_EQ(top->leftFighters()[0]->getName(), "样本玩家");
    EXPECT_EQ(top->leftFighters()[0]->card().nameText()->getString(),
              "Lv." + std::to_string(top->battleLog().left[0].lv) + " 样本玩家");
    EXPECT_FALSE(panel->bossButtonVisible());

    // Valid JSON, but without the second element that carries the fight.
    EXPECT_THROW(top->guideFight("[1]"), engine::GameError);
}

TEST_F(IdleLoopPresentationTest, StoppingTheTutorialGrantsNothingAndBringsTheMusicBack)
{
    auto folder = std::filesystem::path(::testing::TempDir()) / "battle2_music";
    std::filesystem::create_directories(folder);
    // The files need only exist to be found by name; the silent backend records calls and plays
    // nothing.
    for (const char* f : {"login.mp3", "pvb.mp3"})
        std::ofstream(folder / f) << "x";
    engine::FileUtils::instance().addSearchPath(folder.string(), true);
    auto backend = std::make_unique<engine::SilentAudioBackend>();
    // Taken before the move below. Audio owns the backend afterwards, and the pointer, with the
    // music() helper that reads it, is good until another backend is set at the end of the test.
    auto* calls = &backend->calls;
    engine::Audio::instance().setBackend(std::move(backend));
    auto music = [&] {
        std::vector<std::string> out;
        for (const auto& c : *calls)
            if (c.op == "playMusic")
                out.push_back(std::filesystem::path(c.path).filename().string());
        return out;
    };

    build();
    top->stopFighting();  // nothing runs: nothing happens
    EXPECT_TRUE(music().empty());
    top->guideFight(nlohmann::json::array({1, nlohmann::json::array({1, recorded("pve", 0)})}).dump());
    EXPECT_EQ(music(), (std::vector<std::string>{"pvb.mp3"}));
    advance(3);
    // Stopping must add exactly one line, so the count is taken just before it.
    size_t lines = panel->textLines().size();
    top->stopFighting();
    EXPECT_TRUE(top->isFightEnd);
    EXPECT_GE(top->battletime, 4);
    EXPECT_EQ(music(), (std::vector<std::string>{"pvb.mp3", "login.mp3"}));
    ASSERT_EQ(panel->textLines().size(), lines + 1);
    EXPECT_EQ(panel->textLines().back().gap, 1);
    EXPECT_EQ(top->nextFightType, FightType::FightGuide);  // the queued fight stays
    advance(3);  // past the replay's end, before the next countdown runs out
    EXPECT_EQ(top->settlements(), 0);
    EXPECT_FALSE(panel->getChildByName("FightWinLayer"));
    engine::Audio::instance().setBackend(std::make_unique<engine::SilentAudioBackend>());
}

TEST_F(IdleLoopPresentationTest, TwoHundredFightsLeaveTheNodeCountWhereItStarted)
{
    build();
    ASSERT_TRUE(settled(1));
    // The same half second after a settlement in both measurements, so the two counts compare like
    // with like. Starting after the first fight leaves out nodes that the loop makes once and
    // keeps.
    advance(0.5);
    const size_t start = countNodes(*scene);
    ASSERT_TRUE(settled(200));
    advance(0.5);
    // settled() accepts more than n, so this pins the number to exactly 200.
    EXPECT_EQ(top->settlements(), 200);
    EXPECT_EQ(countNodes(*scene), start);
}

} // namespace
