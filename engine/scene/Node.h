// The base of the scene graph. A parent owns its children through shared
// pointers; a detached node survives while someone still holds it. Children
// are kept in local z then insertion order (negative z is drawn behind the
// parent). Coordinates are design points, origin bottom-left, y up: the
// position places the anchor point in the parent's space. A node's schedules,
// actions and node-bound listeners run only while it is in the running scene.
#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Types.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Action;

class Node : public std::enable_shared_from_this<Node> {
public:
    static constexpr int64_t kInvalidTag = -1;

    static Ptr<Node> create();
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Tree
    void addChild(const Ptr<Node>& child);
    void addChild(const Ptr<Node>& child, int localZOrder);
    void addChild(const Ptr<Node>& child, int localZOrder, int64_t tag);
    void addChild(const Ptr<Node>& child, int localZOrder, const std::string& name);
    void removeChild(const Ptr<Node>& child, bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int64_t tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    Ptr<Node> getChildByTag(int64_t tag) const;
    Ptr<Node> getChildByName(const std::string& name) const;
    template <class T>
    Ptr<T> getChildByTag(int64_t tag) const { return std::dynamic_pointer_cast<T>(getChildByTag(tag)); }
    template <class T>
    Ptr<T> getChildByName(const std::string& name) const { return std::dynamic_pointer_cast<T>(getChildByName(name)); }
    // In drawing order: z ascending, then insertion order. Copy the list
    // before adding or removing children while walking it.
    const std::vector<Ptr<Node>>& children() const;
    size_t childrenCount() const { return children_.size(); }
    Node* parent() const { return parent_; }
    // The node held as T, its own class or a base of it (the sanitized
    // build reports a cast to any other class): what a screen keeps alive
    // while its work runs, and the weak self its callbacks capture, which
    // locks to null once the screen has gone.
    template <class T = Node>
        requires std::is_base_of_v<Node, T>
    Ptr<T> self() { return std::static_pointer_cast<T>(shared_from_this()); }
    template <class T = Node>
        requires std::is_base_of_v<Node, T>
    Ptr<const T> self() const { return std::static_pointer_cast<const T>(shared_from_this()); }
    template <class T = Node>
        requires std::is_base_of_v<Node, T>
    WeakPtr<T> weakSelf() { return self<T>(); }
    template <class T = Node>
        requires std::is_base_of_v<Node, T>
    WeakPtr<const T> weakSelf() const { return self<T>(); }

    // Identity
    int64_t getTag() const { return tag_; }
    void setTag(int64_t tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    int getLocalZOrder() const { return localZOrder_; }
    void setLocalZOrder(int z);
    float getGlobalZOrder() const { return globalZOrder_; }
    void setGlobalZOrder(float z) { globalZOrder_ = z; }
    uint64_t orderOfArrival() const { return orderOfArrival_; }

    // Geometry
    Vec2 getPosition() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    Vec2 getAnchorPoint() const { return anchorPoint_; }
    virtual void setAnchorPoint(Vec2 anchor) { anchorPoint_ = anchor; }
    Vec2 getAnchorPointInPoints() const { return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height}; }
    Size getContentSize() const { return contentSize_; }
    virtual void setContentSize(Size size) { contentSize_ = size; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorPointForPosition_ = ignore; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The uniform scale; meaningful when x and y agree.
    float getScale() const { return scaleX_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    // Degrees, clockwise.
    float getRotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }

    // The content rectangle in the parent's space.
    Rect boundingBox() const;
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    // Relative to the anchor point instead of the bottom-left corner.
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;

    // Appearance
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    // True when this node and all its ancestors are visible.
    bool isVisibleInTree() const;
    uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    // Opacity after the parents' opacity, where the parents cascade theirs.
    uint8_t getDisplayedOpacity() const;
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    Color3B getColor() const { return color_; }
    virtual void setColor(Color3B color) { color_ = color; }
    Color3B getDisplayedColor() const;
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }

    std::any& userData() { return userData_; }
    const std::any& userData() const { return userData_; }
    void setUserData(std::any data) { userData_ = std::move(data); }

    // Lifecycle. Overrides call the base version.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and schedules and drops node-bound listeners, recursively.
    virtual void cleanup();
    // The engine reaches the lifecycle only through these: each runs the
    // (possibly overridden) step under guardedCall, so a step that fails is
    // reported and abandoned for that node alone while the rest of the tree
    // and the frame go on.
    void enterGuarded();
    void enterTransitionDidFinishGuarded();
    void exitTransitionDidStartGuarded();
    void exitGuarded();
    void cleanupGuarded();
    void setOnEnterCallback(std::function<void()> fn) { onEnterCallback_ = std::move(fn); }
    void setOnExitCallback(std::function<void()> fn) { onExitCallback_ = std::move(fn); }
    void setOnEnterTransitionDidFinishCallback(std::function<void()> fn) { onEnterTransitionCallback_ = std::move(fn); }
    void setOnExitTransitionDidStartCallback(std::function<void()> fn) { onExitTransitionCallback_ = std::move(fn); }
    void setOnCleanupCallback(std::function<void()> fn) { onCleanupCallback_ = std::move(fn); }

    // Actions
    Ptr<Action> runAction(const Ptr<Action>& action);
    void stopAction(const Ptr<Action>& action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    void stopAllActions();
    Ptr<Action> getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Schedules (see Scheduler). The key names the schedule for unschedule.
    void schedule(SchedulerFunc fn, float interval, unsigned repeat, float delay, const std::string& key);
    void schedule(SchedulerFunc fn, float interval, const std::string& key);
    void schedule(SchedulerFunc fn, const std::string& key);
    void scheduleOnce(SchedulerFunc fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }

    // Pauses schedules, actions and node-bound listeners of this node only.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // Class name and text, for the tree dump.
    virtual std::string describe() const { return "Node"; }

protected:
    virtual void onChildAdded(Node& child) { (void)child; }
    bool transitionFinished() const { return transitionFinished_; }

private:
    void insertChild(const Ptr<Node>& child, int z);
    void detachChild(size_t index, bool cleanup);
    void sortChildren() const;
    void applyPauseState();
    static void runHook(const std::function<void()>& hook);

    Node* parent_ = nullptr;
    // Set while removeAllChildren takes the node out of its parent's list.
    bool leaving_ = false;
    mutable std::vector<Ptr<Node>> children_;
    mutable bool childrenDirty_ = false;

    int64_t tag_ = kInvalidTag;
    std::string name_;
    int localZOrder_ = 0;
    float globalZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchorPointForPosition_ = false;

    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_ = Color3B::white();
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    std::any userData_;

    bool running_ = false;
    bool transitionFinished_ = false;
    bool paused_ = false;
    std::function<void()> onEnterCallback_;
    std::function<void()> onExitCallback_;
    std::function<void()> onEnterTransitionCallback_;
    std::function<void()> onExitTransitionCallback_;
    std::function<void()> onCleanupCallback_;
};

} // namespace engine
