/*
 * Checks the scene-graph base: coordinate conversion, child order and lookup, ownership, cascading
 * colour, and the enter and exit steps. Geometry is compared with hand-computed points and needs
 * no running scene. The lifecycle tests attach nodes to a scene the harness runs, and record which
 * hooks fire or which errors are reported. Nodes are held by shared pointers, and several tests
 * depend on exactly who still holds one after it leaves the tree.
 */
#include "engine/base/Guard.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// A small tolerance is needed because rotation goes through sines and cosines, which do not give
// exact zeros.
void expectNear(Vec2 actual, Vec2 expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

class NodeTest : public ::testing::Test {
protected:
    test_support::Harness h;
};

// One placement and a point seen from both sides. The local point is measured from the node's
// bottom-left corner, not from its anchor.
struct TransformCase {
    const char* what;
    Vec2 anchor;
    Vec2 position;
    float scaleX, scaleY, rotation;
    Vec2 local;
    Vec2 world;
};

TEST_F(NodeTest, PositionPlacesTheAnchorInTheParentSpace)
{
    // A 100 x 50 node inside a parent at (10, 20).
    const TransformCase cases[] = {
        {"bottom-left anchor", {0, 0}, {30, 40}, 1, 1, 0, {0, 0}, {40, 60}},
        {"centre anchor", {0.5f, 0.5f}, {30, 40}, 1, 1, 0, {0, 0}, {-10, 35}},
        {"centre anchor, top-right corner", {0.5f, 0.5f}, {30, 40}, 1, 1, 0, {100, 50}, {90, 85}},
        {"scale about the anchor", {0.5f, 0.5f}, {0, 0}, 2, 3, 0, {100, 50}, {110, 95}},
        {"negative x scale mirrors", {0.5f, 0.5f}, {0, 0}, -1, 1, 0, {100, 50}, {-40, 45}},
        {"negative y scale mirrors", {0, 0}, {0, 0}, 1, -1, 0, {0, 50}, {10, -30}},
        {"rotation is clockwise", {0, 0}, {0, 0}, 1, 1, 90, {100, 0}, {10, -80}},
        {"rotation about the anchor", {0.5f, 0.5f}, {0, 0}, 1, 1, 180, {100, 50}, {-40, -5}},
        {"rotation with mirror", {0, 0}, {0, 0}, -1, 1, 90, {100, 0}, {10, 120}},
    };
    auto parent = Node::create();
    parent->setPosition(10, 20);
    for (const auto& c : cases) {
        auto node = Node::create();
        node->setContentSize({100, 50});
        node->setAnchorPoint(c.anchor);
        node->setPosition(c.position);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        parent->addChild(node);
        // The point is taken relative to the anchor, scaled, rotated clockwise, and then moved by
        // the node's and the parent's position. For the scaled case this gives (50 * 2, 25 * 3) +
        // (10, 20) = (110, 95). Scaling must come before rotation: in the last case (100, 0)
        // mirrors to (-100, 0), turns to (0, 100) and ends at (10, 120).
        expectNear(node->convertToWorldSpace(c.local), c.world, c.what);
        // The inverse conversion must undo the same steps, mirrored scales included.
        expectNear(node->convertToNodeSpace(c.world), c.local, std::string(c.what) + " (back)");
        node->removeFromParent();
    }
}

TEST_F(NodeTest, BoundingBoxAndAnchorRelativeConversion)
{
    auto node = Node::create();
    node->setContentSize({100, 50});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(200, 300);
    node->setScale(-2, 1);
    // The anchor sits at (200, 300) and the scaled size is 200 x 50, so the box starts at (100,
    // 275). The width must come out positive although the x scale is negative.
    const Rect box = node->boundingBox();
    EXPECT_FLOAT_EQ(box.minX(), 100);
    EXPECT_FLOAT_EQ(box.minY(), 275);
    EXPECT_FLOAT_EQ(box.size.width, 200);
    EXPECT_FLOAT_EQ(box.size.height, 50);
    // These variants measure from the anchor, which scaling and mirroring leave in place.
    expectNear(node->convertToWorldSpaceAR({0, 0}), {200, 300}, "anchor maps to the position");
    expectNear(node->convertToNodeSpaceAR({200, 300}), {0, 0}, "position maps to the anchor");
}

TEST_F(NodeTest, LayersAndScenesAreNotShiftedByTheirAnchor)
{
    auto layer = Layer::create();
    layer->setAnchorPoint({0.5f, 0.5f});
    layer->setPosition(40, 0);
    EXPECT_EQ(layer->getContentSize(), Size(640, 1136));
    // An ordinary node with this anchor would have its corner half a screen to the left and below.
    // A layer's position places its corner, and the anchor serves only as the pivot for scaling.
    expectNear(layer->convertToWorldSpace({0, 0}), {40, 0}, "layer corner");
    layer->setScale(0.5f);
    // Scaled about the anchor, the bottom-left corner moves in by a quarter.
    expectNear(layer->convertToWorldSpace({0, 0}), {200, 284}, "scaled layer corner");
    EXPECT_EQ(Scene::create()->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(Node::create()->getAnchorPoint(), Vec2(0, 0));
}

TEST_F(NodeTest, ChildrenInZThenInsertionOrder)
{
    auto parent = Node::create();
    const std::pair<const char*, int> adds[] = {{"a", 0}, {"b", -1}, {"c", 2}, {"d", 0}, {"e", -1}};
    for (auto [name, z] : adds) {
        auto n = Node::create();
        parent->addChild(n, z, std::string(name));
    }
    auto names = [&] {
        std::string s;
        for (const auto& c : parent->children())
            s += c->getName();
        return s;
    };
    // Sorting by z keeps insertion order among equals: b and e at -1, a and d at 0, then c at 2.
    EXPECT_EQ(names(), "beadc");
    parent->getChildByName("c")->setLocalZOrder(-5);
    // The new order is visible at once, without waiting for a frame.
    EXPECT_EQ(names(), "cbead");
}

TEST_F(NodeTest, TagsHoldSixtyFourBitsAndLookupsFindDirectChildren)
{
    auto parent = Node::create();
    auto help = Node::create();
    // This tag does not fit in a signed 32-bit integer.
    parent->addChild(help, 9990, int64_t{3215855408});
    auto inner = Node::create();
    help->addChild(inner, 0, int64_t{7});
    EXPECT_EQ(parent->getChildByTag(3215855408), help);
    // Subtracting 2^32 gives the value the tag would have if it were cut to 32 signed bits.
    // Finding the node under it would mean the upper half was lost.
    EXPECT_EQ(parent->getChildByTag(3215855408 - (int64_t{1} << 32)), nullptr);
    // The node with tag 7 is a grandchild, and the lookup does not descend.
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    parent->removeChildByTag(3215855408);
    EXPECT_EQ(parent->childrenCount(), 0u);
    EXPECT_EQ(help->parent(), nullptr);
}

TEST_F(NodeTest, BadAdditionsAreRefused)
{
    auto a = Node::create();
    auto b = Node::create();
    a->addChild(b);
    auto other = Node::create();
    EXPECT_THROW(other->addChild(b), GameError) << "a child with a parent";
    // Accepting an ancestor as a child would close a loop, and any walk through the tree would
    // then not end.
    EXPECT_THROW(b->addChild(a), GameError) << "an ancestor";
    EXPECT_THROW(a->addChild(a), GameError) << "itself";
    EXPECT_THROW(a->addChild(nullptr), GameError);
}

TEST_F(NodeTest, DetachedNodeThatIsHeldSurvivesAndWeakCallbacksDoNothingAfterFree)
{
    auto scene = h.runScene();
    auto cell = Node::create();
    cell->addChild(Node::create(), 0, std::string("icon"));
    scene->addChild(cell);
    // Without cleanup the node keeps its children and can be added again; the local pointer keeps
    // it alive in between.
    cell->removeFromParentAndCleanup(false);
    ASSERT_NE(cell->getChildByName("icon"), nullptr);
    EXPECT_FALSE(cell->isRunning());
    scene->addChild(cell);
    EXPECT_TRUE(cell->isRunning());

    WeakPtr<Node> weak = cell;
    int calls = 0;
    auto late = [weak, &calls] {
        if (auto n = weak.lock())
            ++calls;
    };
    // The scene holds a reference too, so the node must leave the tree before the reset below can
    // free it.
    cell->removeFromParent();
    cell.reset();
    late();
    EXPECT_EQ(calls, 0);
}

struct Panel : Layer {
    int shown = 0;
};

// True when self can be called with T. It can answer false for int only if self itself is
// constrained, since a failed requirement inside its body would be a compile error instead.
template <class T>
concept SelfAs = requires(Node& n) { n.self<T>(); };

TEST_F(NodeTest, TypedSelfIsTheNodeItselfAndItsWeakSelfLocksToNullOnceGone)
{
    static_assert(SelfAs<Layer> && !SelfAs<int> && !SelfAs<std::string>, "only a node class is a node's self");

    auto scene = h.runScene();
    auto panel = std::make_shared<Panel>();
    scene->addChild(panel);
    Ptr<Panel> held = panel->self<Panel>();
    EXPECT_EQ(held.get(), panel.get());
    EXPECT_EQ(panel->self().get(), static_cast<Node*>(panel.get())) << "untyped, the node";
    const Panel& seen = *panel;
    // Called through a const node, self gives a pointer to const, so it offers no way around
    // constness.
    Ptr<const Panel> constHeld = seen.self<Panel>();
    EXPECT_EQ(constHeld.get(), panel.get());
    constHeld.reset();

    // Counted after the const pointer is released, so the number covers panel, held and the
    // scene's own reference.
    const long holders = held.use_count();
    WeakPtr<Panel> weak = panel->weakSelf<Panel>();
    auto show = [weak] {
        if (auto p = weak.lock())
            ++p->shown;
    };
    show();
    EXPECT_EQ(panel->shown, 1);
    EXPECT_EQ(held.use_count(), holders) << "the weak self holds nothing";

    panel->removeFromParent();
    panel.reset();
    // The scene and the first pointer have let go, and held alone keeps the panel alive.
    EXPECT_NE(weak.lock(), nullptr) << "held by the work still running";
    held.reset();
    EXPECT_EQ(weak.lock(), nullptr);
    show();

    // An object on the stack has no shared pointer to share ownership with, so asking for one
    // throws instead of returning a pointer that would later delete it.
    Panel unowned;
    EXPECT_THROW(unowned.self<Panel>(), std::bad_weak_ptr) << "a node no shared pointer owns has no self";
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenSwitchedOn)
{
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    parent->setOpacity(0);
    parent->setColor({128, 0, 255});
    child->setOpacity(200);
    // The child's own opacity counts alone as long as the parent does not cascade, even when the
    // parent is fully transparent.
    EXPECT_EQ(child->getDisplayedOpacity(), 200) << "a placeholder at opacity 0 keeps its item visible";
    EXPECT_EQ(child->getDisplayedColor(), Color3B::white());
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    parent->setOpacity(128);
    // The two opacities multiply on a 0 to 255 scale: 200 * 128 / 255 is about 100.4 and is cut to
    // 100. The child's white leaves the parent's colour unchanged.
    EXPECT_EQ(child->getDisplayedOpacity(), 100);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 0, 255));
}

TEST_F(NodeTest, LifecycleRunsInOrderAndReachesChildrenAddedLater)
{
    std::vector<std::string> log;
    auto make = [&log](const std::string& name) {
        auto n = Node::create();
        n->setOnEnterCallback([&log, name] { log.push_back(name + ".enter"); });
        n->setOnEnterTransitionDidFinishCallback([&log, name] { log.push_back(name + ".entered"); });
        n->setOnExitTransitionDidStartCallback([&log, name] { log.push_back(name + ".exiting"); });
        n->setOnExitCallback([&log, name] { log.push_back(name + ".exit"); });
        n->setOnCleanupCallback([&log, name] { log.push_back(name + ".cleanup"); });
        return n;
    };
    auto scene = h.runScene();
    auto parent = make("p");
    parent->addChild(make("c"));
    scene->addChild(parent);
    // Entering makes two full passes over the subtree, each with the parent first. When any
    // "entered" hook runs, all the nodes of the subtree have therefore already entered.
    EXPECT_EQ(log, (std::vector<std::string>{"p.enter", "c.enter", "p.entered", "c.entered"}));
    log.clear();
    parent->addChild(make("late"));
    // The parent is already running, so addChild itself drives both steps for the new child.
    EXPECT_EQ(log, (std::vector<std::string>{"late.enter", "late.entered"}));
    log.clear();
    parent->removeFromParent();
    // The first exit pass goes children first, while exit and cleanup go parent first. Cleanup
    // starts only after the whole subtree has exited.
    EXPECT_EQ(log, (std::vector<std::string>{"c.exiting", "late.exiting", "p.exiting", "p.exit", "c.exit", "late.exit",
                                             "p.cleanup", "c.cleanup", "late.cleanup"}));
}

TEST_F(NodeTest, FailingLifecycleHookIsReportedAndTheTreeStillEnters)
{
    auto scene = h.runScene();
    auto node = Node::create();
    node->setOnEnterCallback([] { throw GameError("hook failed"); });
    auto child = Node::create();
    node->addChild(child);
    scene->addChild(node);
    // The exception is caught around the hook, so it does not stop the parent from passing the
    // step on to its children.
    EXPECT_TRUE(child->isRunning());
    ASSERT_EQ(h.errors().size(), 1u);
    EXPECT_EQ(h.errors()[0], "hook failed");
}

// A screen whose own lifecycle step fails after the base step ran.
class FailingStep : public Node {
public:
    explicit FailingStep(std::string step) : step_(std::move(step)) {}
    void onEnter() override
    {
        // The base call comes first so that the node and its children have completed the step
        // before the exception is thrown.
        Node::onEnter();
        fail("enter");
    }
    void onEnterTransitionDidFinish() override
    {
        Node::onEnterTransitionDidFinish();
        fail("entered");
    }
    void onExit() override
    {
        Node::onExit();
        fail("exit");
    }

private:
    void fail(const std::string& step) const
    {
        // Only the step chosen in the constructor throws, so one class covers all three points of
        // failure.
        if (step == step_)
            throw GameError("no design row for " + step);
    }
    std::string step_;
};

TEST_F(NodeTest, FailingLifecycleOverrideIsReportedWhereverTheEngineCallsIt)
{
    // Each step the engine drives: a new scene put in by the director's
    // frame, a child added to a running tree, a child taken out of it.
    for (const std::string step : {"enter", "entered", "exit"}) {
        SCOPED_TRACE(step);
        h.runScene();
        // Clearing comes after the scene switch, so each pass counts only its own errors.
        h.clearErrors();
        auto next = Scene::create();
        auto failing = std::make_shared<FailingStep>(step);
        auto sibling = Node::create();
        next->addChild(failing);
        next->addChild(sibling);
        h.director().replaceScene(next);
        // The replacement waits for the end of a frame, so one frame must run before the new scene
        // is current.
        h.frames(1);
        EXPECT_EQ(h.scene(), next);
        EXPECT_TRUE(sibling->isRunning()) << "the other nodes still enter";
        auto late = std::make_shared<FailingStep>(step);
        next->addChild(late);
        EXPECT_TRUE(late->isRunning());
        // The exit step throws during this call in the last pass, yet the node must still be
        // unlinked from its parent.
        late->removeFromParent();
        EXPECT_EQ(late->parent(), nullptr) << "a failing exit still takes the node out";
        EXPECT_EQ(next->childrenCount(), 2u);
        h.frames(2);
        // A failing enter or entered step is hit twice, once by the node that came in with the
        // scene and once by the late child. A failing exit is hit only by the late child, because
        // the first node stays in the running scene.
        const size_t expected = step == "exit" ? 1u : 2u;
        ASSERT_EQ(h.errors().size(), expected);
        EXPECT_EQ(h.errors()[0], "no design row for " + step);
    }
}

} // namespace
