/*
 * Keeps the scene tree and drives its lifecycle, geometry, displayed colour, actions and
 * schedules. Additions go through insertChild, which links the child and brings it up to the
 * parent's running state; removals run the exit steps, then cleanup if asked, and unlink last.
 * Lifecycle steps recurse through guarded wrappers over a copy of the child list, because hooks
 * may change the tree. Actions and schedules live in managers reached through Director, so
 * running_ and paused_ are passed on to them by applyPauseState.
 */
#include "engine/scene/Node.h"

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Guard.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

namespace {
// Each insertion takes the next number, so siblings with equal z never tie; a node added again
// goes after its equals.
uint64_t g_arrival = 0;
} // namespace

Ptr<Node> Node::create()
{
    return std::make_shared<Node>();
}

Node::Node() = default;

// Children may outlive the parent through other shared pointers, so their raw parent_ is cleared
// first. The managers were given this raw pointer as target, so its entries are dropped here even
// if cleanup never ran.
Node::~Node()
{
    for (auto& c : children_)
        c->parent_ = nullptr;
    Director& d = Director::instance();
    d.actionManager().removeAllActionsFromTarget(this);
    d.scheduler().unscheduleAllForTarget(this);
    d.eventDispatcher().removeListenersForTarget(this);
}

// Guards the callback separately from the lifecycle step, so a failing callback does not keep the
// step from updating its flags and reaching the children.
void Node::runHook(const std::function<void()>& hook)
{
    if (hook)
        guardedCall(hook);
}

// ---- tree

void Node::addChild(const Ptr<Node>& child)
{
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(const Ptr<Node>& child, int localZOrder)
{
    insertChild(child, localZOrder);
}

void Node::addChild(const Ptr<Node>& child, int localZOrder, int64_t tag)
{
    if (child)
        child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(const Ptr<Node>& child, int localZOrder, const std::string& name)
{
    if (child)
        child->name_ = name;
    insertChild(child, localZOrder);
}

void Node::insertChild(const Ptr<Node>& child, int z)
{
    // Adding a node that has a parent, or oneself, is a programming error.
    if (!child || child.get() == this)
        throw GameError("addChild: null child or the node itself");
    if (child->parent_)
        throw GameError("addChild: the child already has a parent");
    // A child without a parent can still be the root above this node; linking it here would close
    // a loop that walks up parent_ never leave.
    for (const Node* p = this; p; p = p->parent_) {
        if (p == child.get())
            throw GameError("addChild: the child is an ancestor of the parent");
    }
    child->localZOrder_ = z;
    child->orderOfArrival_ = ++g_arrival;
    child->parent_ = this;
    children_.push_back(child);
    childrenDirty_ = true;
    onChildAdded(*child);
    // A child added to a running parent catches up with the steps the parent has been through.
    // While the parent's own onEnter callback runs, running_ is still false, so children added
    // there wait for onEnter's loop.
    if (running_) {
        child->enterGuarded();
        if (transitionFinished_)
            child->enterTransitionDidFinishGuarded();
    }
}

void Node::setLocalZOrder(int z)
{
    if (z == localZOrder_)
        return;
    // The arrival number stays, so a node that returns to an earlier z falls back into its
    // insertion place.
    localZOrder_ = z;
    if (parent_)
        parent_->childrenDirty_ = true;
}

void Node::sortChildren() const
{
    if (!childrenDirty_)
        return;
    std::stable_sort(children_.begin(), children_.end(), [](const Ptr<Node>& a, const Ptr<Node>& b) {
        if (a->localZOrder_ != b->localZOrder_)
            return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

const std::vector<Ptr<Node>>& Node::children() const
{
    sortChildren();
    return children_;
}

void Node::detachChild(size_t index, bool cleanup)
{
    // This copy keeps the child alive through its hooks and the erase, even if the list held the
    // last other reference.
    Ptr<Node> child = children_[index];
    // Exit runs while the child is still linked, so its hooks can reach the parent. Without
    // cleanup its actions and schedules stay registered but paused, ready to resume if it enters
    // again.
    if (running_) {
        child->exitTransitionDidStartGuarded();
        child->exitGuarded();
    }
    if (cleanup)
        child->cleanupGuarded();
    // The exit hooks may have moved things around; find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        child->parent_ = nullptr;
        children_.erase(it);
    }
}

void Node::removeChild(const Ptr<Node>& child, bool cleanup)
{
    removeChild(child.get(), cleanup);
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->parent_ != this)
        return;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}

void Node::removeChildByTag(int64_t tag, bool cleanup)
{
    if (auto c = getChildByTag(tag))
        removeChild(c.get(), cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    if (auto c = getChildByName(name))
        removeChild(c.get(), cleanup);
}

void Node::removeFromParent()
{
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    // The parent's list may hold the last reference, so nothing may touch this node once the call
    // returns.
    if (parent_)
        parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // Each child leaves as removeChild makes it leave, and the list is
    // emptied in one pass at the end, so that many children cost no more
    // than their count.
    const auto kids = children();
    for (const auto& child : kids) {
        // An earlier child's exit hook may have removed this one already.
        if (child->parent_ != this)
            continue;
        if (running_) {
            child->exitTransitionDidStartGuarded();
            child->exitGuarded();
        }
        if (cleanup)
            child->cleanupGuarded();
        if (child->parent_ == this) {
            child->parent_ = nullptr;
            child->leaving_ = true;
        }
    }
    // The exchange resets the mark as it selects, so the child carries none into a later parent.
    // Children that hooks added during the loop are unmarked and stay.
    std::erase_if(children_, [](const Ptr<Node>& child) { return std::exchange(child->leaving_, false); });
}

Ptr<Node> Node::getChildByTag(int64_t tag) const
{
    // Searches direct children in drawing order, so the lowest z wins among duplicates. Nodes
    // start with kInvalidTag, so asking for -1 finds the first untagged child.
    for (const auto& c : children()) {
        if (c->tag_ == tag)
            return c;
    }
    return nullptr;
}

Ptr<Node> Node::getChildByName(const std::string& name) const
{
    for (const auto& c : children()) {
        if (c->name_ == name)
            return c;
    }
    return nullptr;
}

// ---- geometry

AffineTransform Node::nodeToParentTransform() const
{
    // parent point = position (+ anchor when ignored) + R(S(p - anchor)), R clockwise.
    const double rad = static_cast<double>(rotation_) * std::numbers::pi / 180.0;
    const float cs = rotation_ == 0 ? 1.0f : static_cast<float>(std::cos(rad));
    const float sn = rotation_ == 0 ? 0.0f : static_cast<float>(std::sin(rad));
    AffineTransform t;
    // At 90 degrees cs is 0 and sn is 1, so the x axis (1, 0) maps to (0, -1) at scale 1: down,
    // which is clockwise with y up.
    t.a = cs * scaleX_;
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    const Vec2 ap = getAnchorPointInPoints();
    Vec2 origin = position_;
    if (ignoreAnchorPointForPosition_)
        origin += ap;
    // The translation puts the anchor on origin after scale and rotation. With position (100, 50),
    // size 40x20, anchor (0.5, 0.5), scale 2 and no rotation, ap is (20, 10) and the corner goes
    // to (60, 30); with the anchor ignored, origin is (120, 60) and the corner goes to (80, 40).
    t.tx = origin.x - (t.a * ap.x + t.c * ap.y);
    t.ty = origin.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform t = nodeToParentTransform();
    // Each parent multiplies on the left, so a point passes through the nearest transform first
    // and the root's last.
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->nodeToParentTransform() * t;
    return t;
}

AffineTransform Node::worldToNodeTransform() const
{
    return nodeToWorldTransform().inverted();
}

Rect Node::boundingBox() const
{
    return nodeToParentTransform().apply(Rect{Vec2{}, contentSize_});
}

Vec2 Node::convertToWorldSpace(Vec2 p) const
{
    return nodeToWorldTransform().apply(p);
}

Vec2 Node::convertToNodeSpace(Vec2 p) const
{
    return worldToNodeTransform().apply(p);
}

Vec2 Node::convertToWorldSpaceAR(Vec2 p) const
{
    return convertToWorldSpace(p + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(Vec2 p) const
{
    return convertToNodeSpace(p) - getAnchorPointInPoints();
}

// ---- appearance

bool Node::isVisibleInTree() const
{
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_)
            return false;
    }
    return true;
}

uint8_t Node::getDisplayedOpacity() const
{
    // The chain stops at the first parent that does not cascade, even if nodes above it do.
    if (!parent_ || !parent_->cascadeOpacity_)
        return opacity_;
    // The product is an int, so it cannot overflow, and the division drops the fraction: 200 under
    // a parent showing 128 gives 25600 / 255 = 100.
    return static_cast<uint8_t>(opacity_ * parent_->getDisplayedOpacity() / 255);
}

Color3B Node::getDisplayedColor() const
{
    if (!parent_ || !parent_->cascadeColor_)
        return color_;
    const Color3B p = parent_->getDisplayedColor();
    return {static_cast<uint8_t>(color_.r * p.r / 255), static_cast<uint8_t>(color_.g * p.g / 255),
            static_cast<uint8_t>(color_.b * p.b / 255)};
}

// ---- lifecycle

void Node::applyPauseState()
{
    // Works from both flags instead of toggling, so a node paused by hand stays paused through
    // exit and re-entry, and resume() on a node that is not running starts nothing yet.
    Director& d = Director::instance();
    if (running_ && !paused_) {
        d.scheduler().resumeTarget(this);
        d.actionManager().resumeTarget(this);
    } else {
        d.scheduler().pauseTarget(this);
        d.actionManager().pauseTarget(this);
    }
}

void Node::onEnter()
{
    runHook(onEnterCallback_);
    // From here on insertChild enters new children itself; those added during the loop are not in
    // the copy, so they do not enter twice.
    running_ = true;
    auto kids = children();
    for (auto& c : kids) {
        // An earlier sibling's hook may have removed this one; the copy keeps it alive, but it no
        // longer belongs here.
        if (c->parent_ == this)
            c->enterGuarded();
    }
    applyPauseState();
}

void Node::onEnterTransitionDidFinish()
{
    transitionFinished_ = true;
    runHook(onEnterTransitionCallback_);
    auto kids = children();
    for (auto& c : kids) {
        if (c->parent_ == this)
            c->enterTransitionDidFinishGuarded();
    }
}

void Node::onExitTransitionDidStart()
{
    // Children go before this node's own callback here, the reverse of the other lifecycle steps.
    auto kids = children();
    for (auto& c : kids) {
        if (c->parent_ == this)
            c->exitTransitionDidStartGuarded();
    }
    runHook(onExitTransitionCallback_);
}

void Node::onExit()
{
    // Cleared first, so whatever the callback schedules or runs on this node starts paused and
    // children it adds do not enter.
    running_ = false;
    transitionFinished_ = false;
    applyPauseState();
    runHook(onExitCallback_);
    auto kids = children();
    for (auto& c : kids) {
        if (c->parent_ == this)
            c->exitGuarded();
    }
}

void Node::cleanup()
{
    runHook(onCleanupCallback_);
    // Comes after the callback, so actions and schedules that it starts on this node are dropped
    // too.
    stopAllActions();
    unscheduleAllCallbacks();
    Director::instance().eventDispatcher().removeListenersForTarget(this);
    auto kids = children();
    for (auto& c : kids)
        c->cleanupGuarded();
}

void Node::enterGuarded()
{
    guardedCall([this] { onEnter(); });
}

void Node::enterTransitionDidFinishGuarded()
{
    guardedCall([this] { onEnterTransitionDidFinish(); });
}

void Node::exitTransitionDidStartGuarded()
{
    guardedCall([this] { onExitTransitionDidStart(); });
}

void Node::exitGuarded()
{
    guardedCall([this] { onExit(); });
}

void Node::cleanupGuarded()
{
    guardedCall([this] { cleanup(); });
}

void Node::pause()
{
    paused_ = true;
    applyPauseState();
}

void Node::resume()
{
    paused_ = false;
    applyPauseState();
}

// ---- actions

Ptr<Action> Node::runAction(const Ptr<Action>& action)
{
    // The last argument adds the action paused while the node is not running, so it can be given
    // before the node joins the scene; applyPauseState releases it on entry.
    if (action)
        Director::instance().actionManager().addAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopAction(const Ptr<Action>& action)
{
    if (action && action->originalTarget() == this)
        Director::instance().actionManager().removeAction(action.get());
}

void Node::stopActionByTag(int tag)
{
    Director::instance().actionManager().removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag)
{
    Director::instance().actionManager().removeAllActionsByTag(tag, this);
}

void Node::stopAllActions()
{
    Director::instance().actionManager().removeAllActionsFromTarget(this);
}

Ptr<Action> Node::getActionByTag(int tag) const
{
    return Director::instance().actionManager().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const
{
    return Director::instance().actionManager().numberOfRunningActions(this);
}

// ---- schedules

void Node::schedule(SchedulerFunc fn, float interval, unsigned repeat, float delay, const std::string& key)
{
    Director::instance().scheduler().schedule(this, std::move(fn), interval, repeat, delay, !running_ || paused_, key);
}

void Node::schedule(SchedulerFunc fn, float interval, const std::string& key)
{
    schedule(std::move(fn), interval, kRepeatForever, 0, key);
}

void Node::schedule(SchedulerFunc fn, const std::string& key)
{
    schedule(std::move(fn), 0, kRepeatForever, 0, key);
}

void Node::scheduleOnce(SchedulerFunc fn, float delay, const std::string& key)
{
    // Unlike the repeating overloads, this passes repeat 0 and puts the wait in delay, not
    // interval.
    schedule(std::move(fn), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key)
{
    Director::instance().scheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const
{
    return Director::instance().scheduler().isScheduled(this, key);
}

void Node::unscheduleAllCallbacks()
{
    Director::instance().scheduler().unscheduleAllForTarget(this);
}

void Node::scheduleUpdate(int priority)
{
    Director::instance().scheduler().scheduleUpdate(this, priority, !running_ || paused_);
}

void Node::unscheduleUpdate()
{
    Director::instance().scheduler().unscheduleUpdate(this);
}

} // namespace engine
