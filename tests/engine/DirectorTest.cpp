/*
 * Checks the director's view-size arithmetic, frame counting, scene switching, poll hooks and
 * shutdown by driving it through a Harness without a real window. GoogleTest builds a new fixture
 * for each TEST_F, so each test starts with its own harness and reaches the director through it.
 * Most tests set up a scene or size, step the clock with advance, drawFrame or the harness's
 * frames, and then compare counters or a log of callback names. The last test covers the harness
 * itself: path lookup, the tree dump and world centres.
 */
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Wake.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

using namespace engine;

class DirectorTest : public ::testing::Test {
protected:
    // The harness must be declared before the reference below, because members are initialised in
    // declaration order and d is taken from h.
    test_support::Harness h;
    Director& d = h.director();
};

TEST_F(DirectorTest, FixedHeightFitFollowsTheWindowAspect)
{
    struct Case {
        Size frame;
        float visibleWidth;
    };
    // The height stays at 1136 and the width follows the frame's aspect: 768 / 1024 * 1136 = 852,
    // and 750 / 1624 * 1136 is about 524.63. A frame narrower than the design therefore shows less
    // width instead of being letterboxed.
    const Case cases[] = {{{640, 1136}, 640}, {{1080, 1920}, 639}, {{768, 1024}, 852}, {{750, 1624}, 524.6305f}};
    for (const auto& c : cases) {
        d.setDesignResolutionSize(640, 1136, ResolutionPolicy::FixedHeight);
        d.setFrameSize(c.frame.width, c.frame.height);
        EXPECT_NEAR(d.visibleSize().width, c.visibleWidth, 1e-2) << c.frame.width << "x" << c.frame.height;
        EXPECT_EQ(d.visibleSize().height, 1136);
        EXPECT_EQ(d.winSize(), d.visibleSize());
        EXPECT_EQ(d.visibleOrigin(), Vec2(0, 0));
    }
    // This frame is twice the design size, so a window pixel is half a design unit: x 128 becomes
    // 64. The y axis is flipped as well, so window row 2272, the bottom edge, becomes 0.
    d.setFrameSize(1280, 2272);
    const Vec2 p = d.convertToGL({128, 2272});
    EXPECT_NEAR(p.x, 64, 1e-3) << "window pixels, origin top-left";
    EXPECT_NEAR(p.y, 0, 1e-3);
}

TEST_F(DirectorTest, AFrameSizeThatChangesTheVisibleSizeIsAnnounced)
{
    d.setDesignResolutionSize(640, 1136, ResolutionPolicy::FixedHeight);
    d.setFrameSize(640, 1136);
    int told = 0;
    d.eventDispatcher().addCustomListener(Director::kVisibleSizeChangedEvent, [&](EventCustom&) { ++told; }, 0);
    d.setFrameSize(1280, 2272); // twice the design size: the same visible size
    EXPECT_EQ(told, 0);
    // The visible width becomes 1136 * 900 / 700, about 1460.6, so this is the first real change.
    // Setting the same size again must stay silent, while going back to 640 x 1136 counts as a
    // second change.
    d.setFrameSize(900, 700);
    EXPECT_EQ(told, 1);
    d.setFrameSize(900, 700);
    EXPECT_EQ(told, 1);
    d.setFrameSize(640, 1136);
    EXPECT_EQ(told, 2);
}

TEST_F(DirectorTest, AdvanceRunsWholeFramesOfTheInterval)
{
    EXPECT_DOUBLE_EQ(d.animationInterval(), 0.025);
    // Part of an interval is rounded up to a whole frame: 0.026 / 0.025 is just over one and gives
    // 2, while 0.01 gives 1 and zero gives none. Decimal values such as 0.3 have no exact binary
    // form, so the division has to tolerate a tiny error and still yield 12, not 13.
    const std::pair<double, long> cases[] = {{1.5, 60}, {0.3, 12}, {0.01, 1}, {0.026, 2}, {0, 0}};
    for (auto [seconds, frames] : cases) {
        // The frame count keeps growing across the cases, so each one measures the difference.
        const long before = d.totalFrames();
        d.advance(seconds);
        EXPECT_EQ(d.totalFrames() - before, frames) << seconds;
    }
}

TEST_F(DirectorTest, ReplaceSceneSwitchesAtTheEndOfTheFrameWithExitBeforeEnter)
{
    std::vector<std::string> log;
    auto first = Scene::create();
    first->setOnExitCallback([&] { log.push_back("first.exit"); });
    first->setOnCleanupCallback([&] { log.push_back("first.cleanup"); });
    d.runWithScene(first);
    EXPECT_EQ(d.runningScene(), first) << "the first scene enters at once";
    EXPECT_TRUE(first->isRunning());

    auto second = Scene::create();
    second->setOnEnterCallback([&] { log.push_back("second.enter"); });
    second->setOnEnterTransitionDidFinishCallback([&] { log.push_back("second.entered"); });
    // A listener of the old scene replaces it from inside a callback.
    first->scheduleOnce([&](float) { d.replaceScene(second); log.push_back("asked"); }, 0, "logout");
    // One frame is enough for the whole switch. The request only records the next scene, which is
    // why "asked" is logged before "first.exit": the callback finishes while its own scene is
    // still running. The old scene is exited and cleaned up before the new one enters.
    d.drawFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"asked", "first.exit", "first.cleanup", "second.enter", "second.entered"}));
    EXPECT_EQ(d.runningScene(), second);
    EXPECT_FALSE(first->isRunning());
}

TEST_F(DirectorTest, PollHooksRunEveryFrameBeforeTheScheduler)
{
    auto scene = h.runScene();
    std::vector<std::string> log;
    // The returned id is the only handle for taking the hook out again.
    const int hook = d.addPollHook([&] { log.push_back("poll"); });
    scene->schedule([&](float) { log.push_back("tick"); }, 0, "tick");
    h.frames(2);
    d.removePollHook(hook);
    h.frames(1);
    // The first two frames each log poll and then tick. The third runs after the hook is removed,
    // so only its tick is left.
    EXPECT_EQ(log, (std::vector<std::string>{"poll", "tick", "poll", "tick", "tick"}));
}

// A wake from another thread runs the hooks that asked for it during the
// wait; the wait still lasts until the frame is due and steps no frame.
TEST_F(DirectorTest, WakesBetweenFramesRunTheirHooksAndKeepTheFrameClock)
{
    h.runScene();
    d.setBackend(std::make_unique<PacedHeadlessBackend>());
    // The counter is atomic because the waker thread writes it while the test thread may read it.
    // The two plain counters below rely on hooks running on the thread that calls waitUntil.
    std::atomic<int> asked{0};
    int woken = 0, framesOnly = 0;
    // The second argument asks for the hook to run on wakes too; the hook added without it runs
    // only with frames.
    d.addPollHook([&] { ++woken; }, true);
    d.addPollHook([&] { ++framesOnly; });
    std::thread waker([&] {
        for (int i = 0; i < 3; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ++asked;
            wakeMainLoop();
        }
    });
    // The waker needs about 60 ms for its three wakes, so they fall well inside this 0.3 second
    // wait.
    const double until = d.backend().now() + 0.3;
    d.waitUntil(until);
    // Joining comes before the checks so that asked is final, and before the locals the thread
    // refers to go out of scope. Destroying a std::thread that is still joinable would end the
    // process.
    waker.join();
    EXPECT_GE(d.backend().now(), until) << "a wake does not end the wait for the frame";
    EXPECT_GE(woken, 1);
    // Wakes that arrive close together may be served by one run of the hook, so three requests can
    // give one, two or three runs.
    EXPECT_LE(woken, asked.load());
    EXPECT_EQ(framesOnly, 0);
    EXPECT_EQ(d.totalFrames(), 0);
    const int wokenBefore = woken;
    h.frames(1);
    EXPECT_EQ(framesOnly, 1);
    EXPECT_EQ(woken, wokenBefore + 1) << "a hook that is woken also runs every frame";
}

TEST_F(DirectorTest, ResetLeavesNothingRunning)
{
    auto scene = h.runScene();
    auto node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0, "k");
    d.scheduler().scheduleGlobal([&](float) { ++ticks; }, 0, false);
    d.setFrameSize(1080, 1920);
    // The reference d is used after this call, so reset has to clear the director in place rather
    // than replace the object.
    Director::reset();
    EXPECT_EQ(d.runningScene(), nullptr);
    EXPECT_FALSE(node->isRunning());
    EXPECT_EQ(d.frameSize(), Size(640, 1136));
    h.frames(3);
    EXPECT_EQ(ticks, 0);
    // The count restarts from zero at the reset, and the three frames still run although no scene
    // is left.
    EXPECT_EQ(d.totalFrames(), 3);
}

TEST_F(DirectorTest, MainLoopRunsUntilEnd)
{
    auto scene = h.runScene();
    int frames = 0;
    scene->schedule(
        [&](float) {
            // The counter stopping at 5 shows that end lets the current frame finish and starts no
            // further one.
            if (++frames == 5)
                d.end();
        },
        0, "k");
    d.mainLoop();
    EXPECT_EQ(frames, 5);
    EXPECT_FALSE(d.isRunning());
    EXPECT_EQ(d.runningScene(), nullptr) << "the scene exits when the loop ends";
}

TEST(HarnessTest, FindByPathDumpTreeAndTap)
{
    test_support::Harness h;
    auto scene = h.runScene();
    auto root = Layer::create();
    // The int64_t type selects the tag overload of addChild; a std::string in the same place sets
    // the name. A path may mix both kinds, as 9999/1001/BackButton does.
    scene->addChild(root, 0, int64_t{9999});
    auto top = Node::create();
    root->addChild(top, 5, int64_t{1001});
    auto named = Node::create();
    named->setContentSize({40, 20});
    named->setPosition(100, 200);
    named->setVisible(false);
    top->addChild(named, 0, std::string("BackButton"));
    auto numeric = Node::create();
    top->addChild(numeric, 0, std::string("12"));

    EXPECT_EQ(h.find("9999/1001/BackButton"), named);
    EXPECT_EQ(h.find("9999/1001/12"), numeric) << "a name that looks like a number";
    EXPECT_EQ(h.find("9999/1002"), nullptr);
    // Here the path starts below the given node, so root's own tag is not part of it.
    EXPECT_EQ(test_support::findByPath(root, "1001"), top);

    const std::string dump = h.dump();
    EXPECT_NE(dump.find("Layer tag=9999"), std::string::npos) << dump;
    EXPECT_NE(dump.find("    Node name=\"BackButton\" hidden pos=(100,200) size=(40x20)"), std::string::npos) << dump;

    // The anchor is (0,0) and the ancestors add no offset, so the centre is the position plus half
    // the size: (100 + 20, 200 + 10).
    EXPECT_EQ(test_support::Harness::worldCentre(*named), Vec2(120, 210));
}

} // namespace
