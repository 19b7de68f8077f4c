// Armature figures: movements ending on their last frame at the right time,
// loops, frame events, reloading, fading, and the placeholder of a missing file.
#include "engine/action/ActionInterval.h"
#include "engine/resource/FileUtils.h"
#include "tests/support/Harness.h"
#include "ui/Armature.h"
#include "ui/ArmatureDataManager.h"

#include <gtest/gtest.h>

namespace {

using engine::FileUtils;
using test_support::Harness;
using ui::MovementEventType;

// What the callbacks of one figure recorded, in the order of the calls. completedAt takes the
// director's time at each movement event other than Start, so the rounds of a loop are counted
// there too.
struct Seen {
    std::vector<std::pair<MovementEventType, std::string>> movements;
    std::vector<std::string> frameEvents;
    std::vector<double> completedAt;
};

// Search paths and armature data are shared by the whole process, so each test saves the paths,
// starts with an empty data manager and puts both back afterwards.
class Armatures : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = FileUtils::instance().searchPaths();
        FileUtils::instance().setSearchPaths({"res/armature"});
        // Drops file lookups remembered under the earlier search paths.
        FileUtils::instance().purgeCachedEntries();
        ui::ArmatureDataManager::instance().clear();
        // figure() adds to the running scene, so one has to run before a test body starts.
        harness_.runScene();
    }
    void TearDown() override
    {
        ui::ArmatureDataManager::instance().clear();
        FileUtils::instance().setSearchPaths(saved_);
        FileUtils::instance().purgeCachedEntries();
    }
    // Creates a figure in the running scene with both callbacks recording into `seen`. That object
    // is held by reference, so no frame may run once it has gone out of scope.
    engine::Ptr<ui::Armature> figure(const std::string& name, Seen& seen)
    {
        auto a = ui::Armature::create(name);
        harness_.scene()->addChild(a);
        a->getAnimation().setMovementEventCallFunc([this, &seen](ui::Armature*, MovementEventType t, const std::string& m) {
            seen.movements.emplace_back(t, m);
            if (t != MovementEventType::Start)
                seen.completedAt.push_back(harness_.director().elapsedTime());
        });
        // Stores the event with its frame, as in "hit@9", so one comparison checks both.
        a->getAnimation().setFrameEventCallFunc(
            [&seen](ui::Armature*, const std::string& e, int frame) { seen.frameEvents.push_back(e + "@" + std::to_string(frame)); });
        return a;
    }

    Harness harness_;
    std::vector<std::string> saved_;
};

TEST_F(Armatures, MovementEndsOnItsLastFrameOnTime)
{
    ASSERT_TRUE(ui::ArmatureDataManager::instance().addArmatureFileInfo("sample_figure.csb"));
    Seen seen;
    auto a = figure("sample_figure", seen);
    EXPECT_FALSE(a->isPlaceholder());
    a->getAnimation().play("attack"); // 18 frames at 24 per second: 0.75 s, picture changes at frame 9
    // play() shows the first picture at once; no frame has run yet.
    EXPECT_EQ(a->getShownPicture(), "sample_figure_idle.png");
    harness_.advance(0.5); // frame 12
    EXPECT_EQ(a->getAnimation().getCurrentFrameIndex(), 12);
    EXPECT_EQ(a->getShownPicture(), "sample_figure_attack.png");
    EXPECT_EQ(seen.frameEvents, (std::vector<std::string>{"hit@9"}));
    harness_.advance(0.25);
    EXPECT_TRUE(a->getAnimation().isComplete());
    // 0.75 s is 18 frames, but the index counts from 0 and stays on the last one, 17.
    EXPECT_EQ(a->getAnimation().getCurrentFrameIndex(), 17);
    ASSERT_EQ(seen.completedAt.size(), 1u);
    // The harness reset the director for this test, so its elapsed time is also the time since
    // play(). A step is 0.025 s, hence the tolerance.
    EXPECT_NEAR(seen.completedAt[0], 0.75, 0.026); // within the frame that reached it
    // One more second shows that a finished movement does not report its end again.
    harness_.advance(1);
    EXPECT_EQ(seen.completedAt.size(), 1u);
    using M = MovementEventType;
    EXPECT_EQ(seen.movements, (std::vector<std::pair<M, std::string>>{{M::Start, "attack"}, {M::Complete, "attack"}}));
}

TEST_F(Armatures, LoopsReportEachRoundAndACallbackMayStartTheNextMovement)
{
    ASSERT_TRUE(ui::ArmatureDataManager::instance().addArmatureFileInfo("sample_figure.csb"));
    Seen seen;
    auto a = figure("sample_figure", seen);
    a->getAnimation().play("run"); // loops, 12 frames = 0.5 s
    // 1.3 s is 2.6 rounds of 0.5 s, so two rounds are complete and the third is under way.
    harness_.advance(1.3);
    EXPECT_EQ(std::count(seen.movements.begin(), seen.movements.end(),
                         std::pair{MovementEventType::LoopComplete, std::string("run")}),
              2);
    EXPECT_TRUE(a->getAnimation().isPlaying());

    // As a figure does: when the attack ends, stand idle again.
    a->getAnimation().setMovementEventCallFunc([](ui::Armature* arm, MovementEventType t, const std::string& m) {
        if (t == MovementEventType::Complete && m == "attack")
            arm->getAnimation().play("loading");
    });
    a->getAnimation().play("attack", 0);
    // Passes the 0.75 s of the attack. The callback calls play() from inside the Complete event,
    // so the animation must keep that new movement when the callback returns.
    harness_.advance(0.8);
    EXPECT_EQ(a->getAnimation().getCurrentMovementID(), "loading");
    EXPECT_TRUE(a->getAnimation().isPlaying());
}

TEST_F(Armatures, MissingFileGivesAPlaceholderWhoseMovementsStillEnd)
{
    EXPECT_FALSE(ui::ArmatureDataManager::instance().addArmatureFileInfo("role_9_9.csb"));
    ASSERT_EQ(harness_.errors().size(), 1u);
    // The file is asked for by its .csb name, but the error names the .armature.json that was
    // looked for.
    EXPECT_NE(harness_.errors()[0].find("armature \"role_9_9.armature.json\""), std::string::npos);
    Seen seen;
    auto a = figure("role_9_9", seen);
    EXPECT_TRUE(a->isPlaceholder());
    ASSERT_EQ(a->childrenCount(), 1u); // the visible box
    EXPECT_TRUE(a->children()[0]->isVisible());
    a->getAnimation().play("death");
    // A placeholder's movement lasts 1 s: nothing has ended at 0.9 s, and it has by 1.1 s.
    harness_.advance(0.9);
    EXPECT_TRUE(seen.completedAt.empty());
    harness_.advance(0.2);
    ASSERT_EQ(seen.completedAt.size(), 1u);
    EXPECT_NEAR(seen.completedAt[0], 1.0, 0.026);
    // A known file that lacks the movement behaves the same, and says so.
    ASSERT_TRUE(ui::ArmatureDataManager::instance().addArmatureFileInfo("sample_figure.csb"));
    Seen other;
    auto b = figure("sample_figure", other);
    b->getAnimation().play("revive");
    harness_.advance(1.05);
    // Only the count is checked: the director's clock already stood at about 1.1 s when this
    // movement began.
    EXPECT_EQ(other.completedAt.size(), 1u);
    // Taken from the back, because the first error is the one about the missing file.
    EXPECT_NE(harness_.errors().back().find("no movement \"revive\""), std::string::npos);
}

TEST_F(Armatures, ReloadingTheFileKeepsPlayingFiguresWhole)
{
    ASSERT_TRUE(ui::ArmatureDataManager::instance().addArmatureFileInfo("sample_figure.csb"));
    Seen seen;
    auto a = figure("sample_figure", seen);
    a->getAnimation().play("death");
    // The data is removed and read again in the middle of a movement. The playing figure must
    // still reach its end and show that movement's picture.
    ui::ArmatureDataManager::instance().removeArmatureFileInfo("sample_figure.csb");
    ASSERT_TRUE(ui::ArmatureDataManager::instance().addArmatureFileInfo("sample_figure.csb"));
    harness_.advance(0.6);
    EXPECT_EQ(seen.completedAt.size(), 1u);
    EXPECT_EQ(a->getShownPicture(), "sample_figure_death.png");
}

TEST_F(Armatures, FadingTheFigureFadesItsPicture)
{
    ASSERT_TRUE(ui::ArmatureDataManager::instance().addArmatureFileInfo("sample_figure.csb"));
    Seen seen;
    auto a = figure("sample_figure", seen);
    a->getAnimation().play("loading");
    a->runAction(engine::FadeOut::create(0.5f));
    // Slightly longer than the 0.5 s fade, so the action has surely finished.
    harness_.advance(0.6);
    ASSERT_FALSE(a->children().empty());
    // The action runs on the figure and not on the picture, so a displayed opacity of 0 shows that
    // the parent's opacity reaches the child.
    EXPECT_EQ(a->children()[0]->getDisplayedOpacity(), 0);
}

} // namespace
