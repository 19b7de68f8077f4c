/*
 * Checks how events reach their listeners: first custom events looked up by name, then touches
 * offered to nodes from front to back. Both fixtures start a running scene and let listeners
 * append to a shared log, so the order of the log entries is the order of delivery. A listener is
 * either bound to a node, and follows that node's place and life in the scene, or has a fixed
 * priority that puts it before or after the node-bound ones. Several tests change the listeners,
 * the nodes or the tree in the middle of a delivery.
 */
#include "engine/base/EventDispatcher.h"
#include "engine/base/Guard.h"
#include "engine/scene/Layer.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class CustomEventTest : public ::testing::Test {
protected:
    // Declaration order matters here: the scene and the dispatcher reference are both initialised
    // from the harness.
    test_support::Harness h;
    Ptr<Scene> scene = h.runScene();
    EventDispatcher& events = h.director().eventDispatcher();
    std::vector<std::string> log;

    EventDispatcher::CustomHandler note(const std::string& who)
    {
        // The name is copied into the handler, but the log is reached through the fixture, so a
        // handler must not run once the fixture is gone.
        return [this, who](EventCustom&) { log.push_back(who); };
    }
    Ptr<Node> runningNode()
    {
        // Joining the running scene is what makes the node run, and listeners bound to a node are
        // silent until it does.
        auto n = Node::create();
        scene->addChild(n);
        return n;
    }
};

TEST_F(CustomEventTest, FixedBelowZeroThenNodeBoundThenFixedInPriorityOrder)
{
    auto a = runningNode();
    auto b = runningNode();
    events.addCustomListener("LoginOutSuccessed", note("fixed 2"), 2);
    events.addCustomListener("LoginOutSuccessed", note("node a"), a.get());
    events.addCustomListener("LoginOutSuccessed", note("fixed 1"), 1);
    events.addCustomListener("LoginOutSuccessed", note("fixed -1"), -1);
    events.addCustomListener("LoginOutSuccessed", note("node b"), b.get());
    events.addCustomListener("LoginOutSuccessed", note("fixed 1 again"), 1);
    events.addCustomListener("other", note("other"), 1);
    events.dispatchCustomEvent("LoginOutSuccessed");
    // Registration order differs from delivery order. Negative priorities come first, then
    // node-bound listeners in scene order, then positive priorities ascending. The two listeners
    // of priority 1 tie and keep the order in which they were added.
    EXPECT_EQ(log, (std::vector<std::string>{"fixed -1", "node a", "node b", "fixed 1", "fixed 1 again", "fixed 2"}));
    log.clear();
    events.dispatchCustomEvent("nobody listens");
    EXPECT_TRUE(log.empty());
}

TEST_F(CustomEventTest, PayloadReachesTheListener)
{
    int diff = -1;
    // Asking for a type the payload does not hold gives a null pointer, so the listener must test
    // it before reading. The value -2 marks that case, and the initial -1 would mean the listener
    // was not called at all.
    events.addCustomListener(
        "APP_DIFFTIME", [&](EventCustom& e) { diff = e.data<int>() ? *e.data<int>() : -2; }, 1);
    events.dispatchCustomEvent("APP_DIFFTIME", 3600);
    EXPECT_EQ(diff, 3600);
    events.dispatchCustomEvent("APP_DIFFTIME", std::string("wrong type"));
    EXPECT_EQ(diff, -2);
}

TEST_F(CustomEventTest, NodeBoundListenerIsSilentWhileNotRunningAndGoesWithCleanup)
{
    auto node = runningNode();
    events.addCustomListener("refreshItem", note("bag"), node.get());
    // Passing false detaches the node without cleanup. The listener stays registered but is
    // skipped, and it works again after the node is added back.
    node->removeFromParentAndCleanup(false);
    events.dispatchCustomEvent("refreshItem");
    EXPECT_TRUE(log.empty()) << "detached";
    scene->addChild(node);
    events.dispatchCustomEvent("refreshItem");
    EXPECT_EQ(log.size(), 1u) << "back in the scene";
    // Plain removal includes cleanup, which unregisters the node's listeners even though the local
    // pointer still keeps the node alive.
    node->removeFromParent();
    EXPECT_EQ(events.customListenerCount("refreshItem"), 0u);
    auto freed = runningNode();
    events.addCustomListener("refreshItem", note("freed"), freed.get());
    freed->removeFromParentAndCleanup(false);
    // The scene has already let go, so this drops the last reference. Cleanup did not run for this
    // node, so here its destruction must take the listener out.
    freed.reset();
    EXPECT_EQ(events.customListenerCount("refreshItem"), 0u) << "freed nodes take their listeners";
}

TEST_F(CustomEventTest, RemovalAndAdditionDuringDispatch)
{
    int second = 0;
    int added = 0;
    int removeMe = events.addCustomListener("e", note("never"), 5);
    events.addCustomListener(
        "e",
        [&](EventCustom&) {
            log.push_back("first");
            // The id is captured by reference because this handler is registered before the second
            // listener exists. By the time of the dispatch it holds the real id. Both removed
            // listeners come later in the order, so they must be skipped within the dispatch
            // already under way.
            events.removeListener(second);
            events.removeListener(removeMe);
            events.addCustomListener("e", [&](EventCustom&) { ++added; }, 0);
        },
        -1);
    second = events.addCustomListener("e", note("second"), 1);
    events.dispatchCustomEvent("e");
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_EQ(added, 0) << "a listener added during a dispatch waits for the next";
    // The first handler runs again, removes two ids that are already gone and adds one more
    // listener. Only the listener from the first round is called, so added is 1 and not 2.
    events.dispatchCustomEvent("e");
    EXPECT_EQ(added, 1);
}

TEST_F(CustomEventTest, RemoveEveryListenerOfANameFromInsideOne)
{
    events.addCustomListener(
        "changeSign",
        [&](EventCustom&) {
            log.push_back("a");
            // The handler removes its own registration while it is still executing, so the
            // dispatcher must keep the callable alive until it returns. The second listener is
            // dropped within the same dispatch, and the next dispatch of this name finds nobody.
            events.removeCustomListeners("changeSign");
        },
        1);
    events.addCustomListener("changeSign", note("b"), 2);
    events.addCustomListener("refreshGift", note("gift"), 1);
    events.dispatchCustomEvent("changeSign");
    events.dispatchCustomEvent("changeSign");
    events.dispatchCustomEvent("refreshGift");
    EXPECT_EQ(log, (std::vector<std::string>{"a", "gift"}));
}

TEST_F(CustomEventTest, NestedDispatchRunsInnerListenersFirst)
{
    events.addCustomListener(
        "UpdateMyTroops",
        [&](EventCustom&) {
            log.push_back("my troops");
            // The inner event is delivered before this call returns instead of being queued, so
            // the outer handler can rely on its effects in the next line.
            events.dispatchCustomEvent("UpdateGuildTroops");
            log.push_back("my troops done");
        },
        1);
    events.addCustomListener("UpdateGuildTroops", note("guild troops"), 1);
    events.dispatchCustomEvent("UpdateMyTroops");
    EXPECT_EQ(log, (std::vector<std::string>{"my troops", "guild troops", "my troops done"}));
}

TEST_F(CustomEventTest, ThrowingListenerIsReportedAndTheRestStillRun)
{
    // The exception must not leave dispatchCustomEvent: its text goes to the error handler, which
    // the harness collects in errors(), and the loop goes on to priority 2.
    events.addCustomListener("e", [](EventCustom&) { throw GameError("bad reply"); }, 1);
    events.addCustomListener("e", note("after"), 2);
    events.dispatchCustomEvent("e");
    EXPECT_EQ(log, (std::vector<std::string>{"after"}));
    EXPECT_EQ(h.errors(), (std::vector<std::string>{"bad reply"}));
}

class TouchTest : public ::testing::Test {
protected:
    test_support::Harness h;
    Ptr<Scene> scene = h.runScene();
    EventDispatcher& events = h.director().eventDispatcher();
    std::vector<std::string> log;

    // A 100 x 100 node at the origin whose listener logs and claims inside its box.
    Ptr<Node> box(const std::string& name, Node& parent, int z, bool swallow, bool claim = true)
    {
        auto n = Node::create();
        n->setContentSize({100, 100});
        parent.addChild(n, z, name);
        auto l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The callback keeps a plain pointer, since a shared one would keep the node alive for as
        // long as its listener exists. This relies on the listener not being called after the node
        // is gone.
        Node* raw = n.get();
        l->onTouchBegan = [this, name, raw, claim](Touch& t, Event&) {
            // Testing in the node's own space keeps the 100 x 100 check right wherever the node or
            // its parents are placed.
            const Vec2 p = raw->convertToNodeSpace(t.getLocation());
            const bool inside = Rect(0, 0, 100, 100).contains(p);
            // Logged before the decision, so a listener that declines still shows that it was
            // asked.
            log.push_back(name + ".began");
            // Returning true claims the touch; the moved, ended and cancelled calls go only to
            // listeners that claimed it.
            return claim && inside;
        };
        l->onTouchMoved = [this, name](Touch&, Event&) { log.push_back(name + ".moved"); };
        l->onTouchEnded = [this, name](Touch&, Event&) { log.push_back(name + ".ended"); };
        l->onTouchCancelled = [this, name](Touch&, Event&) { log.push_back(name + ".cancelled"); };
        events.addTouchListener(l, n.get());
        return n;
    }
};

TEST_F(TouchTest, TopmostFirstAndSwallowingStopsTheRest)
{
    // The four boxes cover the same area, so only drawing order decides. From the front it is top,
    // panel, behind, low: a child with negative z is drawn behind its own parent, yet still in
    // front of that parent's lower siblings.
    auto low = box("low", *scene, 0, false);
    auto panel = box("panel", *scene, 1, false);
    auto behind = box("behind", *panel, -1, false);
    auto top = box("top", *panel, 0, true);
    h.tap(top);
    EXPECT_EQ(log, (std::vector<std::string>{"top.began", "top.ended"}));
    log.clear();
    // With the swallowing box hidden, none of the other three stops the touch. All of them claim
    // it, and the end is delivered in the same order as the start.
    top->setVisible(false);
    h.tap(panel);
    EXPECT_EQ(log, (std::vector<std::string>{"panel.began", "behind.began", "low.began", "panel.ended", "behind.ended",
                                             "low.ended"}))
        << "hidden nodes get no touch; negative z is behind its parent";
}

TEST_F(TouchTest, HiddenAncestorHidesTheWholeSubtree)
{
    auto parent = Node::create();
    scene->addChild(parent);
    auto inner = box("inner", *parent, 0, true);
    auto under = box("under", *scene, -1, false);
    parent->setVisible(false);
    // The hidden node still supplies the point to tap. Its listener swallows, so if it were asked
    // the box beneath would hear nothing.
    h.tap(inner);
    EXPECT_EQ(log, (std::vector<std::string>{"under.began", "under.ended"}));
}

TEST_F(TouchTest, DecliningInBeganLetsTheTouchPassAndGetsNoMoreCalls)
{
    auto under = box("under", *scene, 0, true);
    // This box is set to swallow but declines in began. Swallowing takes effect only for a claimed
    // touch, so the box below still receives it.
    auto ripple = box("ripple", *scene, 1, true, false);
    // A drag with one step gives exactly one moved call between began and ended.
    h.drag(under, {10, 10}, {50, 50}, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"ripple.began", "under.began", "under.moved", "under.ended"}));
}

TEST_F(TouchTest, FixedPrioritiesAroundTheSceneGraph)
{
    auto node = box("node", *scene, 0, false);
    auto fixed = [this](const std::string& name, int priority) {
        auto l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, name](Touch&, Event&) {
            log.push_back(name);
            return false;
        };
        events.addTouchListenerWithFixedPriority(l, priority);
    };
    fixed("after", 1);
    fixed("before", -1);
    h.tap(node);
    // The fixed listeners return false, so they are asked once and get no end call. The node does
    // not swallow, which is why priority 1 is still reached after it.
    EXPECT_EQ(log, (std::vector<std::string>{"before", "node.began", "after", "node.ended"}));
}

TEST_F(TouchTest, GlobalZOrderOutranksTheDrawingOrder)
{
    auto hud = box("hud", *scene, 0, true);
    // The local z of 0 is below the cover's 5, but the global order is compared first. The box is
    // therefore asked first and swallows the touch.
    hud->setGlobalZOrder(10);
    auto cover = box("cover", *scene, 5, true);
    h.tap(cover);
    EXPECT_EQ(log, (std::vector<std::string>{"hud.began", "hud.ended"}));
}

TEST_F(TouchTest, NodeRemovedMidTouchGetsNothingMore)
{
    auto node = box("node", *scene, 0, true);
    h.touchBegan({50, 50});
    // The node had claimed this touch, so the dispatcher has to forget the claim when cleanup
    // removes the listener. Neither an ended nor a cancelled call follows.
    node->removeFromParent();
    h.touchEnded({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"node.began"}));
    EXPECT_TRUE(h.errors().empty());
}

TEST_F(TouchTest, NodesOutsideTheRunningSceneGetNoTouch)
{
    // This scene is created but not handed to the director, so its nodes do not run although their
    // listeners are registered.
    auto other = Scene::create();
    auto node = box("node", *other, 0, true);
    h.tapAt({50, 50});
    EXPECT_TRUE(log.empty());
}

} // namespace
