// The robbery playback on the headless clock: the sheets loaded first, the
// entry, blows by the striking side, deaths and advances, kill streaks,
// the end by the emptied team or the outcome, and the scene left as it was.
#include "CampTestEnv.h"

#include "Layer/PlunderLayer/PlunderActor.h"
#include "Layer/PlunderLayer/PlunderLayer.h"
#include "Layer/PlunderLayer/QiangjieCountLayer.h"
#include "Layer/PlunderLayer/RobFight.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/resource/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "ui/Find.h"
#include "ui/ImageView.h"

namespace {

using nlohmann::json;

// Hit points come first here because they are what the tests vary; the struct itself takes
// picture, job, hit points.
camp::RobUnit unit(int64_t hp, int64_t picindex = 10004, int job = 1) { return {picindex, job, hp}; }
// The 999 stands on the striker's side and is far above any unit's hit points in these tests, so a
// blow wrongly applied to its striker would show at once.
camp::RobBlow leftHits(int64_t damage, int64_t hpB) { return {1, damage, 1, 999, hpB}; }
// The mirror of leftHits: side 2 strikes, hpA is what the left unit keeps, and 999 sits in hpB.
camp::RobBlow rightHits(int64_t damage, int64_t hpA) { return {2, damage, 1, hpA, 999}; }

// The scene's nodes, the camp's walkers aside: they come and go on the
// camp's own clock, however long the server took to answer.
size_t countNodes(const engine::Node& node)
{
    // The node counts itself, so a leaf gives 1. A WalkerLayer also gives 1 however many walkers
    // it holds, which keeps the total comparable between two moments.
    size_t n = 1;
    if (node.getName() == "WalkerLayer")
        return n;
    for (const auto& child : node.children())
        n += countNodes(*child);
    return n;
}

// Runs playbacks on a bare layer without the camp panel, so each test decides the teams, blows and
// outcome, and must remove a playback itself before starting another.
class PlaybackTest : public CampTestEnv {
protected:
    void SetUp() override
    {
        CampTestEnv::SetUp();
        field = engine::Layer::create();
        root->addChild(field, 1);
    }
    void TearDown() override
    {
        // Removed before the base class tears down, so a playback still on the field leaves while
        // the environment exists.
        field->removeFromParent();
        CampTestEnv::TearDown();
    }
    // A playback on the field, run until its transition begins.
    engine::Ptr<PlunderLayer> play(std::vector<camp::RobUnit> left, std::vector<camp::RobUnit> right,
                                   std::vector<camp::RobBlow> blows, camp::RobOutcome outcome = {1, 1, 500, 80007, 15})
    {
        // The last member, the defender's camp, is an empty object because no panel is there to
        // draw it. The default outcome ends in a cup change of 15, which counts as a win if the
        // blows run out.
        camp::RobFightData data{std::move(left), std::move(right), std::move(blows), std::move(outcome), json::object()};
        auto playback = PlunderLayer::create(std::move(data), [this](int choice) { choices.push_back(choice); }, 20001, 1);
        field->addChild(playback);
        EXPECT_FALSE(playback->started()) << "nothing shows before the sheets are in";
        EXPECT_TRUE(until([&] { return playback->started(); }, 5));
        // The overlay exists once the clouds have closed, 20/24 s into the transition, so any time
        // measured after play() starts from there.
        EXPECT_TRUE(until([&] { return playback->overlay() != nullptr; }, 1)) << "the clouds closed";
        return playback;
    }
    // Seconds of game time until the playback ends.
    double timeToEnd(const engine::Ptr<PlunderLayer>& playback)
    {
        // A frame is 0.025 s, so the limit of 4000 frames is 100 s. A playback that never ends
        // returns 100 and fails the caller's time check instead of hanging the test.
        int n = 0;
        while (!playback->ended() && n < 4000) {
            frame();
            ++n;
        }
        return n * 0.025;
    }
    engine::Ptr<QiangjieCountLayer> result(const engine::Ptr<PlunderLayer>& playback) const
    {
        return playback->getChildByName<QiangjieCountLayer>("QiangjieCountLayer");
    }

    engine::Ptr<engine::Layer> field;
    std::vector<int> choices;
};

// The sheets belong to the playback's lifetime: its frames are there once it has started, and both
// frames and texture are gone after it is removed.
TEST_F(PlaybackTest, TheSheetsComeInFirstAndGoWithThePlayback)
{
    auto& frames = engine::SpriteFrameCache::instance();
    auto playback = play({unit(100)}, {}, {});
    EXPECT_TRUE(playback->sheetsLoaded());
    EXPECT_TRUE(frames.hasSpriteFrame("hong_000.png"));
    EXPECT_TRUE(frames.hasSpriteFrame("shouji_000.png"));
    playback->removeFromParent();
    EXPECT_FALSE(frames.hasSpriteFrame("hong_000.png"));
    EXPECT_FALSE(frames.hasSpriteFrame("effect_huo_01.png"));
    EXPECT_FALSE(engine::TextureCache::instance().getTextureForKey("Plunder_Role.png"));
}

// Without an opponent there is no blow to decide the fight, so the end comes from the entry
// itself, or before it when both teams are empty.
TEST_F(PlaybackTest, EmptyTeamsEndAtTheirOwnMoment)
{
    struct Case {
        const char* what;
        size_t left, right;
        bool win;
        double at; // seconds after the transition began
    };
    // The teams start to run at 30/24 s and the entry run takes 4/3 s.
    const Case cases[] = {
        {"no defenders: a win on the first arrival", 1, 0, true, 30.0 / 24 + 4.0 / 3},
        {"no robbers: a loss when the defender arrives", 0, 2, false, 30.0 / 24 + 4.0 / 3},
        {"nobody: a loss before any entry", 0, 0, false, 30.0 / 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto playback = play(std::vector<camp::RobUnit>(c.left, unit(100)), std::vector<camp::RobUnit>(c.right, unit(100)), {});
        // play() returns once the clouds have closed, 20/24 s in.
        const double at = 20.0 / 24 + timeToEnd(playback);
        // The expected times are about 2.58 s with one team and 1.25 s with none. The tolerance of
        // 0.06 allows for two frames of 0.025 s.
        EXPECT_NEAR(at, c.at, 0.06);
        EXPECT_EQ(playback->won(), c.win);
        ASSERT_TRUE(result(playback));
        EXPECT_EQ(result(playback)->getLocalZOrder(), 100);
        playback->removeFromParent();
    }
}

TEST_F(PlaybackTest, OnlyTheStruckUnitTakesTheHitPointsOfTheBlow)
{
    auto playback = play({unit(100), unit(100)}, {unit(100)}, {rightHits(10, 70), leftHits(10, 60), leftHits(500, 0)});
    // Both fighters are held by pointer, because a dead unit leaves its team and index 0 would
    // then name another one or none.
    auto left = playback->userTeam().at(0), right = playback->enemyTeam().at(0);
    // The index moves on when a blow starts, not when it lands. At 3 the first blow has settled
    // and the second is only under way, so the right unit still has its 100.
    ASSERT_TRUE(until([&] { return playback->curFightIndex() == 3; }));
    // Blow 1 (s 2) set the left front to its hpA, 70, and ignored its hpB.
    EXPECT_EQ(left->getCurHp(), 70);
    EXPECT_EQ(right->getCurHp(), 100);
    ASSERT_TRUE(until([&] { return playback->curFightIndex() == 4; }));
    EXPECT_EQ(right->getCurHp(), 60);
    EXPECT_EQ(left->getCurHp(), 70);
    // The last blow's 500 empties the bar before its hp after settles at 0.
    ASSERT_TRUE(until([&] { return right->getCurHp() < 60; }));
    // 500 damage against 60 hit points stops at 0 and does not go below it.
    EXPECT_EQ(right->getCurHp(), 0);
    EXPECT_FLOAT_EQ(right->hpBar()->getContentSize().width, 0);
    timeToEnd(playback);
    EXPECT_TRUE(right->isDeath());
    EXPECT_TRUE(playback->won());
    EXPECT_TRUE(left->hpBar()->isVisible()) << "the striker's bar shows from its first blow";
}

// Each blow shows 5 damage against 100 hit points, yet its hpB of 0 decides: both defenders die
// and the streak reaches 2.
TEST_F(PlaybackTest, ZeroHitPointsAfterABlowKillWhateverTheDamageShown)
{
    auto playback = play({unit(100)}, {unit(100), unit(100)}, {leftHits(5, 0), leftHits(5, 0)});
    auto first = playback->enemyTeam().at(0);
    timeToEnd(playback);
    EXPECT_TRUE(first->isDeath());
    EXPECT_TRUE(playback->won());
    EXPECT_EQ(playback->userStreak(), 2);
}

TEST_F(PlaybackTest, KillStreaksCountDeathsInARowAndTheOtherSideStartsAgain)
{
    // Three left blows kill three defenders, the fourth blow kills the left front, and the fifth
    // only wounds. One unit then stands on each side.
    auto playback = play({unit(100), unit(100)}, {unit(50), unit(50), unit(50), unit(50)},
                         {leftHits(50, 0), leftHits(50, 0), leftHits(50, 0), rightHits(100, 0), rightHits(10, 90)});
    std::vector<int> streaks;
    auto leftWidget = [&] { return playback->streakWidget(1); };
    while (!playback->ended() && streaks.size() < 3) {
        frame();
        // Notes the streak only when it differs from the last one noted, starting from 0, so the
        // list shows each step and would reveal a skipped or repeated count.
        if (playback->userStreak() != (streaks.empty() ? 0 : streaks.back()))
            streaks.push_back(playback->userStreak());
    }
    EXPECT_EQ(streaks, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(leftWidget()->isVisible());
    EXPECT_FALSE(playback->streakWidget(2)->isVisible());
    // Child 1 is the ones digit and child 2 the tens, which stays hidden below ten.
    auto digit = std::dynamic_pointer_cast<ui::ImageView>(leftWidget()->getChildByTag(1));
    EXPECT_EQ(digit->getFile(), "num_qiandao_3.png");
    EXPECT_FALSE(leftWidget()->getChildByTag(2)->isVisible());
    ASSERT_TRUE(until([&] { return playback->enemyStreak() == 1; }));
    // A kill by the other side resets this streak to 0 and hides its widget, so only one side's
    // streak shows here.
    EXPECT_FALSE(leftWidget()->isVisible());
    EXPECT_TRUE(playback->streakWidget(2)->isVisible());
    EXPECT_EQ(playback->userStreak(), 0);
}

TEST_F(PlaybackTest, ARightStreakOfTwelveGrowsLeftwards)
{
    // Thirteen robbers against twelve deadly blows leave one standing, so the team is not emptied
    // by the twelfth kill.
    std::vector<camp::RobUnit> left(13, unit(10));
    std::vector<camp::RobBlow> blows(12, rightHits(10, 0));
    auto playback = play(left, {unit(100)}, blows);
    ASSERT_TRUE(until([&] { return playback->enemyStreak() == 12; }, 120));
    auto widget = playback->streakWidget(2);
    auto ones = std::dynamic_pointer_cast<ui::ImageView>(widget->getChildByTag(1));
    auto tens = std::dynamic_pointer_cast<ui::ImageView>(widget->getChildByTag(2));
    EXPECT_EQ(ones->getFile(), "num_qiandao_2.png");
    EXPECT_EQ(tens->getFile(), "num_qiandao_1.png");
    // The right widget keeps its ones digit and adds the tens to the left of it, so 12 does not
    // read as 21.
    EXPECT_LT(tens->getPositionX(), ones->getPositionX()) << "\"1\" left of \"2\"";
    EXPECT_FALSE(widget->getChildByTag(3)->isVisible());
}

TEST_F(PlaybackTest, SixUnitsStandBeyondTheEdgesUntilTheyStepUp)
{
    auto playback = play(std::vector<camp::RobUnit>(6, unit(10)), {unit(100)}, {rightHits(10, 0)});
    // At 2 the first blow has started but has not killed, so all six still hold their entry
    // places.
    ASSERT_TRUE(until([&] { return playback->curFightIndex() == 2; }, 5));
    const auto& team = playback->userTeam();
    EXPECT_FLOAT_EQ(team.at(0)->getPositionX(), 275);
    EXPECT_LT(team.at(4)->getPositionX(), 0) << "the fifth stands off the left edge";
    // The dead front unit is taken out of the team, and whoever follows becomes index 0. The half
    // second after this gives that unit time to walk to 275.
    ASSERT_TRUE(until([&] { return playback->userTeam().size() == 5; }));
    advance(0.5);
    EXPECT_FLOAT_EQ(playback->userTeam().at(0)->getPositionX(), 275) << "the next one stepped up";
}

TEST_F(PlaybackTest, ALossInTheOpeningStoryOpensNoPopupAndTheDefendersCheer)
{
    // With main guide 2 open the playback counts as part of the opening story. It still reports
    // its end after a loss, but without the result popup.
    auto& guide = installFake<FakeGuide>();
    guide.openMainGuides = {2};
    auto playback = play({unit(10)}, {unit(100)}, {rightHits(10, 0)});
    timeToEnd(playback);
    EXPECT_FALSE(playback->won());
    EXPECT_FALSE(result(playback));
    // Running actions on the winner's body are the sign of its cheer.
    EXPECT_GT(playback->enemyTeam().at(0)->body()->getNumberOfRunningActions(), 0u);
    advance(2);
    EXPECT_TRUE(playback->parent()) << "it stays until the panel removes it";
}

TEST_F(PlaybackTest, BlowsThatRunOutWithBothTeamsStandingEndByTheOutcome)
{
    // Only the last number, the cup change, differs in sign: 15 is a win, while -10 and 0 are both
    // losses.
    const std::pair<camp::RobOutcome, bool> cases[] = {
        {{1, 1, 300, 80007, 15}, true},
        {{1, 1, 0, 80007, -10}, false},
        {{1, 1, 0, 80007, 0}, false},
    };
    for (const auto& [outcome, win] : cases) {
        SCOPED_TRACE(outcome.cupChange);
        auto playback = play({unit(100)}, {unit(100)}, {leftHits(10, 90)}, outcome);
        // Ten seconds is far below the 100 s at which timeToEnd gives up, so a playback that waits
        // for another blow fails here.
        EXPECT_LT(timeToEnd(playback), 10) << "the panel is never left waiting";
        EXPECT_EQ(playback->won(), win);
        EXPECT_TRUE(result(playback));
        playback->removeFromParent();
    }
    auto silent = play({unit(100)}, {unit(100)}, {});
    EXPECT_LT(timeToEnd(silent), 10) << "no blow at all";
}

TEST_F(PlaybackTest, AHundredRobberiesLeaveTheSceneAsItWas)
{
    // This test needs the real panel, since it is the panel that starts and removes the playbacks.
    build();
    advance(2);
    // Counted after two seconds of running, so that what the camp adds while it opens is already
    // part of the baseline.
    const size_t before = countNodes(*scene);
    json fight = json::array({1, json::array({{{"picindex", 10004}, {"mainp", 1}, {"hp", 50}}}),
                              json::array({{{"picindex", 10009}, {"mainp", 3}, {"hp", 50}}}),
                              json::array({{{"s", 1}, {"v", 50}, {"t", 2}, {"hpA", 50}, {"hpB", 0}}}),
                              json::array({{{"itemid", 80005}, {"itemnum", 1}}, {{"itemid", 80007}, {"itemnum", 0}}}),
                              {{"rlv", 5}, {"allpar", 1}, {"allzhanli", 10}, {"cupnums", 0}}});
    for (int i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        // Hands the fight straight to the panel, without an event or a robuser request.
        panel->playFightStart(fight, 20001, 80005);
        ASSERT_TRUE(until([&] {
            auto playback = std::dynamic_pointer_cast<PlunderLayer>(panel->playback());
            return playback && playback->ended();
        }));
        auto playback = std::dynamic_pointer_cast<PlunderLayer>(panel->playback());
        tap(ui::findByName(playback->getChildByName("QiangjieCountLayer"), "ButtonClose"));
        ASSERT_FALSE(panel->playback());
        // Closing the result makes the panel refresh the camp. That has to finish before the next
        // fight starts, or requests would pile up over the hundred rounds.
        settle();
    }
    advance(3); // the last walkers and projectiles leave
    // Even one node left behind per robbery would make the total a hundred too high.
    EXPECT_EQ(countNodes(*scene), before);
    EXPECT_FALSE(panel->isFighting());
}

} // namespace
