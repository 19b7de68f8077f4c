/*
 * Runs the engine's actions on nodes in a live scene and checks both the values they leave and the
 * frame on which they finish. The harness supplies the clock: frames(n) steps single frames and
 * advance(s) covers s seconds, at 40 frames a second, so 0.3 s takes 12 frames. Nodes start from
 * an uncommon state, so absolute and relative actions give different results. Besides end states,
 * the tests cover order within sequences, stopping, leaving the scene, and callbacks that throw,
 * whose messages end up in the harness's error list.
 */
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Guard.h"
#include "engine/resource/Animation.h"
#include "engine/resource/SpriteFrame.h"
#include "engine/resource/Texture.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace engine;

// What a test looks at on a node after an action.
struct State {
    float x, y, sx, sy, rot;
    int opacity;
    Color3B color;
    bool visible;
};

// The values are listed in the order of State's members, because this is an aggregate
// initialization; reordering the struct means reordering this list.
State stateOf(const Node& n)
{
    return {n.getPositionX(), n.getPositionY(), n.getScaleX(), n.getScaleY(), n.getRotation(), n.getOpacity(),
            n.getColor(), n.isVisible()};
}

class ActionTest : public ::testing::Test {
protected:
    // The harness must be declared before the scene: members are initialized in order of
    // declaration, and the scene is made by h. On the way out the scene reference is released
    // first.
    test_support::Harness h;
    Ptr<Scene> scene = h.runScene();

    // No value here is a default, so an action that ignores the starting state shows up. For
    // example ScaleTo 3 ends at 3 while ScaleBy 1.5 ends at 2 x 1.5 = 3, and a rotation of 350
    // makes the short way to 10 cross the full turn.
    Ptr<Node> startNode()
    {
        auto n = Node::create();
        n->setPosition(100, 200);
        n->setScale(2);
        n->setRotation(350);
        n->setOpacity(100);
        n->setColor({100, 100, 100});
        scene->addChild(n);
        return n;
    }

    // Frames until the node has no running action, at most `limit`.
    int framesUntilDone(Node& n, int limit = 400)
    {
        // Counting starts at 1 and the check follows the step, so an action that ends in its first
        // frame gives 1. The result -1 matches no expected count, so an action that never ends
        // fails instead of hanging the test.
        for (int f = 1; f <= limit; ++f) {
            h.frames(1);
            if (n.getNumberOfRunningActions() == 0)
                return f;
        }
        return -1;
    }
};

TEST_F(ActionTest, EveryKindEndsInItsStateOnTheFrameItsTimeRunsOut)
{
    // make builds a new action for each node, and expect edits a copy of the start state. Whatever
    // expect leaves alone must therefore be unchanged at the end.
    struct Case {
        const char* what;
        std::function<Ptr<Action>()> make;
        int frames;
        std::function<void(State&)> expect; // changes from the start state
    };
    // Frame counts are seconds x 40, and an instant action takes one frame. RotateTo 10 from 350
    // turns +20 and stays at 370, not 10. TintBy adds per channel and clamps: 100 - 100 = 0, 100 +
    // 20 = 120, 100 + 200 = 300 becomes 255. For BezierBy the last point is the offset, so x ends
    // at 100 + 100 = 200 and y is back at 200.
    const Case cases[] = {
        {"MoveTo", [] { return MoveTo::create(0.3f, {10, 20}); }, 12, [](State& s) { s.x = 10, s.y = 20; }},
        {"MoveBy", [] { return MoveBy::create(0.5f, {-50, 5}); }, 20, [](State& s) { s.x = 50, s.y = 205; }},
        {"ScaleTo", [] { return ScaleTo::create(0.25f, 0.94f); }, 10, [](State& s) { s.sx = s.sy = 0.94f; }},
        {"ScaleTo per axis", [] { return ScaleTo::create(0.1f, 3, 1); }, 4, [](State& s) { s.sx = 3, s.sy = 1; }},
        {"ScaleBy", [] { return ScaleBy::create(0.1f, 1.5f, -1); }, 4, [](State& s) { s.sx = 3, s.sy = -2; }},
        {"RotateTo the short way", [] { return RotateTo::create(0.2f, 10); }, 8, [](State& s) { s.rot = 370; }},
        {"RotateBy", [] { return RotateBy::create(2, -360); }, 80, [](State& s) { s.rot = -10; }},
        {"FadeIn", [] { return FadeIn::create(0.2f); }, 8, [](State& s) { s.opacity = 255; }},
        {"FadeOut", [] { return FadeOut::create(0.2f); }, 8, [](State& s) { s.opacity = 0; }},
        {"FadeTo", [] { return FadeTo::create(0.2f, 170); }, 8, [](State& s) { s.opacity = 170; }},
        {"TintTo", [] { return TintTo::create(0.2f, 131, 131, 131); }, 8, [](State& s) { s.color = {131, 131, 131}; }},
        {"TintBy", [] { return TintBy::create(0.2f, -100, 20, 200); }, 8, [](State& s) { s.color = {0, 120, 255}; }},
        {"Blink puts visibility back", [] { return Blink::create(0.1f, 1); }, 4, [](State&) {}},
        {"DelayTime", [] { return DelayTime::create(1.5f); }, 60, [](State&) {}},
        {"Show", [] { return Show::create(); }, 1, [](State&) {}},
        {"Hide", [] { return Hide::create(); }, 1, [](State& s) { s.visible = false; }},
        {"Place", [] { return Place::create({7, 8}); }, 1, [](State& s) { s.x = 7, s.y = 8; }},
        {"JumpTo", [] { return JumpTo::create(0.5f, {0, 0}, 80, 3); }, 20, [](State& s) { s.x = 0, s.y = 0; }},
        {"JumpBy", [] { return JumpBy::create(0.5f, {10, 0}, 80, 2); }, 20, [](State& s) { s.x = 110; }},
        {"BezierTo", [] { return BezierTo::create(0.4f, {{0, 0}, {300, 300}, {50, 60}}); }, 16,
         [](State& s) { s.x = 50, s.y = 60; }},
        {"BezierBy", [] { return BezierBy::create(0.4f, {{0, 100}, {100, 100}, {100, 0}}); }, 16,
         [](State& s) { s.x = 200; }},
        {"Sequence", [] { return Sequence::create({MoveBy::create(0.3f, {10, 0}), FadeTo::create(0.2f, 0)}); }, 20,
         [](State& s) { s.x = 110, s.opacity = 0; }},
        {"Spawn lasts as long as its longest",
         [] { return Spawn::create({MoveBy::create(0.5f, {0, 40}), MoveBy::create(0.25f, {20, 0}), FadeOut::create(0.5f)}); },
         20, [](State& s) { s.x = 120, s.y = 240, s.opacity = 0; }},
        {"Repeat", [] { return Repeat::create(RotateBy::create(0.1f, 3), 3); }, 12, [](State& s) { s.rot = 359; }},
        {"EaseIn", [] { return EaseIn::create(MoveTo::create(0.3f, {0, 0}), 2); }, 12, [](State& s) { s.x = s.y = 0; }},
        {"EaseSineInOut", [] { return EaseSineInOut::create(RotateBy::create(5, 3960)); }, 200,
         [](State& s) { s.rot = 4310; }},
    };
    for (const auto& c : cases) {
        auto n = startNode();
        State expected = stateOf(*n);
        c.expect(expected);
        n->runAction(c.make());
        // The count comes first because it is what drives the clock; the state is read only once
        // the action is over.
        EXPECT_EQ(framesUntilDone(*n), c.frames) << c.what;
        const State got = stateOf(*n);
        EXPECT_NEAR(got.x, expected.x, 1e-3) << c.what;
        EXPECT_NEAR(got.y, expected.y, 1e-3) << c.what;
        EXPECT_NEAR(got.sx, expected.sx, 1e-4) << c.what;
        EXPECT_NEAR(got.sy, expected.sy, 1e-4) << c.what;
        EXPECT_NEAR(got.rot, expected.rot, 1e-2) << c.what;
        EXPECT_EQ(got.opacity, expected.opacity) << c.what;
        EXPECT_EQ(got.color, expected.color) << c.what;
        EXPECT_EQ(got.visible, expected.visible) << c.what;
        // The node leaves the scene so that the cases do not pile up in it.
        n->removeFromParent();
    }
}

TEST_F(ActionTest, MidwayValuesFollowTheCurve)
{
    auto n = startNode();
    n->runAction(MoveBy::create(1, {100, 0}));
    h.advance(0.25);
    // A quarter of 100 on top of the starting x of 100 gives 125.
    EXPECT_NEAR(n->getPositionX(), 125, 1e-3);
    auto eased = startNode();
    eased->runAction(EaseIn::create(MoveBy::create(1, {100, 0}), 2));
    h.advance(0.5);
    // With rate 2 the progress is 0.5 squared = 0.25, so the node has gone 25 of 100.
    EXPECT_NEAR(eased->getPositionX(), 125, 1e-3) << "half the time, a quarter of the way";
    auto jumper = startNode();
    jumper->runAction(JumpBy::create(1, {0, 0}, 80, 2));
    h.advance(0.25);
    // Two jumps in one second last 0.5 s each, so 0.25 s is the middle of the first: 200 + 80 =
    // 280.
    EXPECT_NEAR(jumper->getPositionY(), 280, 1e-3) << "top of the first jump";
}

TEST_F(ActionTest, CallFuncAfterAMoveFiresOnTheTwelfthFrame)
{
    auto n = startNode();
    int firedAt = 0;
    int frame = 0;
    // The callback reads frame by reference when it fires, which is why frame is declared outside
    // the loop and the loop reuses it.
    n->runAction(Sequence::create({MoveTo::create(0.3f, {0, 0}), CallFunc::create([&] { firedAt = frame; })}));
    for (frame = 1; frame <= 20; ++frame)
        h.frames(1);
    EXPECT_EQ(firedAt, 12);
}

TEST_F(ActionTest, InstantActionsAtTheStartOfASequenceFireOnTheFirstFrame)
{
    auto n = startNode();
    std::vector<int> fired;
    int frame = 0;
    n->runAction(Sequence::create({CallFunc::create([&] { fired.push_back(frame); }), DelayTime::create(0.1f),
                                   CallFunc::create([&] { fired.push_back(frame); }),
                                   CallFunc::create([&] { fired.push_back(frame); })}));
    for (frame = 1; frame <= 6; ++frame)
        h.frames(1);
    // The first callback takes no time, so the delay already uses the first frame. Its 0.1 s is
    // four frames long and ends in frame 4, where both remaining callbacks run together.
    EXPECT_EQ(fired, (std::vector<int>{1, 4, 4}));
}

TEST_F(ActionTest, RepeatForeverClockKeepsTimeWithoutDrift)
{
    auto n = startNode();
    int ticks = 0;
    n->runAction(RepeatForever::create(Sequence::create({DelayTime::create(1), CallFunc::create([&] { ++ticks; })})));
    // Ten seconds are 400 frames and 10 ticks. The next tick is due at frame 440: after 39 more
    // frames it must still be missing, and one frame later it must be there. Losing the remainder
    // at each restart would move that frame.
    h.advance(10);
    EXPECT_EQ(ticks, 10);
    h.frames(39);
    EXPECT_EQ(ticks, 10);
    h.frames(1);
    EXPECT_EQ(ticks, 11);
    // The repeating action never finishes by itself, so it still counts as running.
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, RepeatOfInstantActionRunsAllAtOnce)
{
    auto n = startNode();
    int calls = 0;
    n->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 3));
    h.frames(1);
    // A repeated action without duration must not be spread over three frames.
    EXPECT_EQ(calls, 3);
}

TEST_F(ActionTest, BlinkTogglesWithinEachSlice)
{
    auto n = startNode();
    n->runAction(Blink::create(0.4f, 2));
    std::string seen;
    for (int f = 0; f < 16; ++f) {
        h.frames(1);
        seen += n->isVisible() ? 'v' : '-';
    }
    // Each of the two slices lasts 0.2 s, or 8 frames. Frames 1 to 4 are hidden, since the exact
    // half still counts as hidden, and 5 to 7 are shown. Frame 8 already opens the second slice,
    // hence five hidden frames up to 12. Frame 16 ends the action and shows the node again.
    EXPECT_EQ(seen, "----vvv-----vvvv") << "hidden for the first half of each slice, shown at the end";
}

TEST_F(ActionTest, TagsFindAndStopActions)
{
    auto n = startNode();
    auto scale = ScaleTo::create(1, 3);
    scale->setTag(1);
    auto move = MoveBy::create(1, {100, 0});
    move->setTag(2);
    auto title = MoveBy::create(1, {0, 100});
    title->setTag(555);
    n->runAction(scale);
    n->runAction(move);
    n->runAction(title);
    EXPECT_EQ(n->getActionByTag(2), move);
    EXPECT_EQ(n->getActionByTag(3), nullptr);
    EXPECT_EQ(n->getNumberOfRunningActions(), 3u);
    h.advance(0.5);
    n->stopActionByTag(2);
    EXPECT_EQ(n->getActionByTag(2), nullptr);
    EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
    h.advance(0.5);
    // The move was stopped after half its second, at 100 + 50 = 150. The scale runs on and reaches
    // 3.
    EXPECT_NEAR(n->getPositionX(), 150, 1e-3) << "the stopped move stays where it was";
    EXPECT_NEAR(n->getScaleX(), 3, 1e-4);
    auto other = startNode();
    other->runAction(MoveBy::create(1, {1, 0}));
    n->runAction(RotateBy::create(1, 90));
    // The rotation was added just before and has no tag, so this also shows that untagged actions
    // are stopped.
    n->stopAllActions();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u) << "other nodes keep theirs";
}

TEST_F(ActionTest, ActionsWaitWhileTheNodeIsOutOfTheSceneAndResumeInside)
{
    auto n = Node::create();
    n->runAction(MoveBy::create(0.5f, {100, 0}));
    h.advance(1);
    // An action given to a node outside the scene is kept, but its clock stands still, so this
    // second does not use up the 0.5 s.
    EXPECT_EQ(n->getPositionX(), 0) << "not running yet";
    scene->addChild(n);
    h.advance(0.25);
    // Passing false removes the node without cleanup, so the action is paused and not dropped.
    // Halfway through, x is 50, and it stays there until the node is added again.
    n->removeFromParentAndCleanup(false);
    h.advance(1);
    EXPECT_NEAR(n->getPositionX(), 50, 1e-3);
    scene->addChild(n);
    h.advance(0.25);
    EXPECT_NEAR(n->getPositionX(), 100, 1e-3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RemoveSelfAndCallbacksThatStopTheirOwnSequence)
{
    auto n = startNode();
    int after = 0;
    n->runAction(Sequence::create({DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { ++after; })}));
    // A weak reference can tell whether the node is freed without keeping it alive. Resetting n
    // leaves the scene's side as the holder, which RemoveSelf then gives up in frame 4.
    WeakPtr<Node> weak = n;
    n.reset();
    h.frames(4);
    EXPECT_TRUE(weak.expired()) << "removed and freed";
    EXPECT_EQ(after, 0) << "cleanup stopped the rest of the sequence";

    auto m = startNode();
    // The callback captures a raw pointer, so it does not itself hold a reference to the node
    // whose action it belongs to.
    Node* raw = m.get();
    m->runAction(Sequence::create({CallFunc::create([raw] { raw->stopAllActions(); }), CallFunc::create([&] { ++after; })}));
    h.frames(2);
    // The sequence is stopped from inside its own first step, so the second step, which would
    // otherwise run in the same frame, must not be reached.
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(h.errors().empty());
}

TEST_F(ActionTest, ThrowingCallFuncIsReportedAndTheSequenceGoesOn)
{
    auto n = startNode();
    int after = 0;
    n->runAction(Sequence::create({CallFunc::create([] { throw GameError("no such general"); }),
                                   CallFunc::create([&] { ++after; })}));
    h.frames(1);
    // The exception is caught around the single callback, so the next one still runs in that very
    // frame and the failure appears only as a reported message.
    EXPECT_EQ(after, 1);
    EXPECT_EQ(h.errors(), (std::vector<std::string>{"no such general"}));
}

TEST_F(ActionTest, ConcurrentMovesAddUp)
{
    auto n = startNode();
    n->runAction(MoveBy::create(0.5f, {0, 40}));
    n->runAction(MoveBy::create(0.5f, {20, 0}));
    h.advance(0.5);
    // Each move has to add its own change to the current position. If both wrote start plus
    // offset, the later one would wipe out the other's axis.
    EXPECT_NEAR(n->getPositionX(), 120, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 240, 1e-3);
}

TEST_F(ActionTest, ProgressActionsDriveAProgressTimer)
{
    auto bar = ProgressTimer::create(Sprite::create());
    scene->addChild(bar);
    bar->setPercentage(20);
    // ProgressTo begins at the bar's current value: 20 to 100 is halfway at 60 after 0.2 s.
    // ProgressFromTo ignores that value and restarts at 0, so at 0.5 s it is half done with 25.
    bar->runAction(Sequence::create({ProgressTo::create(0.4f, 100), ProgressFromTo::create(0.2f, 0, 50)}));
    h.advance(0.2);
    EXPECT_NEAR(bar->getPercentage(), 60, 1e-3);
    h.advance(0.3);
    EXPECT_NEAR(bar->getPercentage(), 25, 1e-3);
    h.advance(0.1);
    EXPECT_NEAR(bar->getPercentage(), 50, 1e-3);
}

TEST_F(ActionTest, AnimateShowsFramesByDelayUnitsAndRestoresTheOriginal)
{
    auto texture = std::make_shared<Texture>("sheet.png", 400, 100, false);
    std::vector<AnimationFrame> frames;
    // The last frame has three delay units, the others one. One pass is 1 + 1 + 3 = 5 units of 0.1
    // s, and two passes make the duration of 1 s.
    for (int i = 0; i < 3; ++i)
        frames.push_back({SpriteFrame::create(texture, Rect(i * 100.0f, 0, 100, 100)), i == 2 ? 3.0f : 1.0f});
    auto animation = Animation::create(frames, 0.1f, 2);
    animation->setRestoreOriginalFrame(true);
    // The sprite begins on a fourth part of the sheet at x = 300, which the animation does not
    // use, so a final 3 can come only from restoring the original.
    auto sprite = Sprite::createWithTexture(texture, Rect(300, 0, 100, 100));
    scene->addChild(sprite);
    auto animate = Animate::create(animation);
    EXPECT_NEAR(animate->duration(), 1.0f, 1e-5);
    sprite->runAction(animate);
    std::string shown;
    for (int f = 0; f < 40; ++f) {
        h.frames(1);
        // The left edge divided by 100 gives the number of the part on show, written as one digit
        // per frame.
        shown += static_cast<char>('0' + static_cast<int>(sprite->getTextureRect().origin.x / 100));
    }
    // Frame 0 for 0.1 s, frame 1 for 0.1 s, frame 2 held 0.3 s, twice; then the original.
    EXPECT_EQ(shown, "0001111222222222222"
                     "000011112222222222223");
}

} // namespace
