/*
 * Drives a scheduler through a harness that steps whole frames by hand, so results are exact call
 * counts and frame numbers, with no real clock involved. Callbacks are registered on a node, on
 * the running scene or directly on the director's scheduler, and they write into local counters or
 * logs that are read after stepping. The cases cover timing, keys, pausing with the node's place
 * in the scene, changes made from inside a running callback, and exceptions.
 */
#include "engine/base/Guard.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Node.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class SchedulerTest : public ::testing::Test {
protected:
    test_support::Harness h;
    // Must stay declared after h, since members are initialised in declaration order and this
    // initialiser calls into the harness.
    Ptr<Scene> scene = h.runScene();

    // Frames (1-based) on which the callback ran during `frames` frames.
    static std::vector<int> firingFrames(test_support::Harness& harness, int frames, const int& counter)
    {
        // Steps one frame at a time and notes the frame when the counter moved. Two calls within
        // one frame would still give one entry.
        std::vector<int> out;
        int last = counter;
        for (int f = 1; f <= frames; ++f) {
            harness.frames(1);
            if (counter != last)
                out.push_back(f);
            last = counter;
        }
        return out;
    }
};

TEST_F(SchedulerTest, IntervalRepeatAndDelayFireOnTheRightFrames)
{
    struct Case {
        const char* what;
        float interval;
        unsigned repeat;
        float delay;
        int frames;
        std::vector<int> expected;
    };
    // A 1 s interval lands on frame 40, so a frame is 1/40 s: 0.1 s is 4 frames and 0.05 s is 2.
    // The repeat count excludes the first call, so 2 gives three calls. A delay replaces the first
    // interval: 0.25 s fires on frame 10, then every 2 frames.
    const Case cases[] = {
        {"every frame", 0, kRepeatForever, 0, 3, {1, 2, 3}},
        {"every 0.1 s", 0.1f, kRepeatForever, 0, 13, {4, 8, 12}},
        {"1 s clock", 1.0f, kRepeatForever, 0, 120, {40, 80, 120}},
        {"twice more after the first", 0.05f, 2, 0, 12, {2, 4, 6}},
        {"delay then interval", 0.05f, kRepeatForever, 0.25f, 14, {10, 12, 14}},
        {"once after a delay", 0, 0, 0.3f, 20, {12}},
        {"delay shorter than a frame", 0, 0, 0.01f, 3, {1}},
    };
    for (const auto& c : cases) {
        auto node = Node::create();
        scene->addChild(node);
        int count = 0;
        node->schedule([&count](float) { ++count; }, c.interval, c.repeat, c.delay, "k");
        EXPECT_EQ(firingFrames(h, c.frames, count), c.expected) << c.what;
        // Drops the schedule before count, which the callback holds by reference, goes out of
        // scope.
        node->removeFromParent();
    }
}

TEST_F(SchedulerTest, CallbackGetsTheTimeSinceItsLastCall)
{
    std::vector<float> got;
    scene->schedule([&](float dt) { got.push_back(dt); }, 0.1f, "k");
    // Eight frames, so calls fall on frames 4 and 8, and each gets the 0.1 s summed since the
    // previous one rather than one frame's 0.025 s.
    h.advance(0.2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NEAR(got[0], 0.1f, 1e-4);
    EXPECT_NEAR(got[1], 0.1f, 1e-4);
}

TEST_F(SchedulerTest, SchedulesRunOnlyWhileTheNodeIsRunningAndResumeOnReentry)
{
    auto node = Node::create();
    int count = 0;
    node->schedule([&](float) { ++count; }, 0, "tick");
    h.frames(3);
    EXPECT_EQ(count, 0) << "not in the scene yet";
    scene->addChild(node);
    h.frames(3);
    EXPECT_EQ(count, 3);
    // Passing false keeps the schedule while the node is detached; the plain removeFromParent
    // further down discards it, so adding the node again no longer helps.
    node->removeFromParentAndCleanup(false);
    h.frames(3);
    EXPECT_EQ(count, 3) << "detached: paused";
    scene->addChild(node);
    h.frames(2);
    EXPECT_EQ(count, 5) << "resumed on re-entry";
    node->pause();
    h.frames(2);
    EXPECT_EQ(count, 5) << "paused by hand";
    node->resume();
    h.frames(1);
    EXPECT_EQ(count, 6);
    node->removeFromParent();
    scene->addChild(node);
    h.frames(2);
    EXPECT_EQ(count, 6) << "cleanup dropped the schedule";
}

TEST_F(SchedulerTest, KeysReplaceAndUnscheduleWorkFromInsideCallbacks)
{
    std::vector<std::string> log;
    scene->schedule([&](float) { log.push_back("old"); }, 0, "k");
    scene->schedule([&](float) { log.push_back("new"); }, 0, "k");
    scene->schedule(
        [&](float) {
            log.push_back("self");
            scene->unschedule("self");
            scene->scheduleOnce([&](float) { log.push_back("added"); }, 0, "added");
        },
        0, "self");
    h.frames(2);
    // Frame 1 logs "new" and "self"; the entry added during that frame waits for frame 2, where it
    // follows "new".
    EXPECT_EQ(log, (std::vector<std::string>{"new", "self", "new", "added"}));
    EXPECT_TRUE(scene->isScheduled("k"));
    EXPECT_FALSE(scene->isScheduled("self"));
}

TEST_F(SchedulerTest, PerFrameUpdateCallsTheVirtualUpdate)
{
    struct Counter : Node {
        float total = 0;
        void update(float dt) override { total += dt; }
    };
    // Built directly because Node::create would not make the derived type whose update is under
    // test.
    auto node = std::make_shared<Counter>();
    scene->addChild(node);
    node->scheduleUpdate();
    h.advance(0.5);
    EXPECT_NEAR(node->total, 0.5f, 1e-4);
    node->unscheduleUpdate();
    h.advance(0.5);
    EXPECT_NEAR(node->total, 0.5f, 1e-4);
}

TEST_F(SchedulerTest, GlobalEntriesOutliveNodesUntilCancelled)
{
    auto& s = h.director().scheduler();
    int ticks = 0;
    {
        auto node = Node::create();
        scene->addChild(node);
        // A weak pointer, so the callback does not itself keep the node alive past this block.
        WeakPtr<Node> weak = node;
        s.scheduleGlobal(
            [weak, &ticks](float) {
                ++ticks;
                (void)weak.lock();
            },
            1.0f, false);
        node->removeFromParent();
    }
    // Starts paused, so the first two seconds count only the other entry. Once released it adds
    // 100 beside the other's 1, giving 103, and after cancelling just 1 more arrives.
    const int paused = s.scheduleGlobal([&](float) { ticks += 100; }, 1.0f, true);
    h.advance(2.0);
    EXPECT_EQ(ticks, 2);
    s.pauseGlobal(paused, false);
    h.advance(1.0);
    EXPECT_EQ(ticks, 103);
    s.unscheduleGlobal(paused);
    h.advance(1.0);
    EXPECT_EQ(ticks, 104);
}

TEST_F(SchedulerTest, ThrowingCallbackIsReportedAndOthersGoOn)
{
    int after = 0;
    // Registered before "good" to show that the throw does not end the frame's remaining calls.
    // Two errors in two frames mean the throwing entry stays scheduled.
    scene->schedule([](float) { throw GameError("row 12 has no field"); }, 0, "bad");
    scene->schedule([&](float) { ++after; }, 0, "good");
    h.frames(2);
    EXPECT_EQ(after, 2);
    EXPECT_EQ(h.errors().size(), 2u);
}

TEST_F(SchedulerTest, CallbackThatFreesItsOwnNodeIsSafe)
{
    auto node = Node::create();
    scene->addChild(node);
    Node* raw = node.get();
    int calls = 0;
    node->schedule(
        [raw, &calls](float) {
            ++calls;
            raw->removeFromParent();
        },
        0, "k");
    // Leaves the scene as the node's owner, so removeFromParent inside the callback gives up that
    // reference while the callback is still running. The callback holds a raw pointer because an
    // owning one would keep the node alive.
    node.reset();
    h.frames(3);
    EXPECT_EQ(calls, 1);
}

} // namespace
