// Delivers custom events and touches on the main thread. Custom events are
// dispatched synchronously by name; a listener is either bound to a node (it
// is silent while the node is not running, and goes with the node's cleanup)
// or registered at a fixed priority and removed by hand. Order: fixed
// priorities below 0, then node-bound listeners in registration order, then
// fixed priorities of 0 and above (ties in registration order). Listeners may
// add or remove listeners and dispatch further events while being called;
// one removed during a dispatch is not called again, one added is called from
// the next dispatch on. Owned by the Director.
#pragma once

#include "engine/base/Types.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

class Event {
public:
    virtual ~Event() = default;
    // Stops delivery to the listeners after the current one.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node the current listener is bound to, or nullptr.
    Node* getCurrentTarget() const { return currentTarget_; }

private:
    friend class EventDispatcher;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

class EventCustom : public Event {
public:
    EventCustom(std::string name, std::any payload) : name_(std::move(name)), payload_(std::move(payload)) {}
    const std::string& getEventName() const { return name_; }
    const std::any& payload() const { return payload_; }
    // The payload as T, or nullptr when it holds something else.
    template <class T>
    const T* data() const { return std::any_cast<T>(&payload_); }

private:
    std::string name_;
    std::any payload_;
};

// One finger. Locations are in world (design) coordinates.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;

    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previousLocation; }
    Vec2 getStartLocation() const { return startLocation; }
    Vec2 getDelta() const { return location - previousLocation; }
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventTouch : public Event {
public:
    explicit EventTouch(TouchPhase phase) : phase_(phase) {}
    TouchPhase phase() const { return phase_; }

private:
    TouchPhase phase_;
};

// A single-touch listener: onTouchBegan claims the touch by returning true;
// only a claiming listener gets the moved, ended and cancelled calls. A
// swallowing listener that claims keeps the touch from the listeners below.
class EventListenerTouchOneByOne {
public:
    static Ptr<EventListenerTouchOneByOne> create() { return std::make_shared<EventListenerTouchOneByOne>(); }

    std::function<bool(Touch&, Event&)> onTouchBegan;
    std::function<void(Touch&, Event&)> onTouchMoved;
    std::function<void(Touch&, Event&)> onTouchEnded;
    std::function<void(Touch&, Event&)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

private:
    bool swallow_ = false;
    bool enabled_ = true;
};

class EventDispatcher {
public:
    using CustomHandler = std::function<void(EventCustom&)>;

    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    int addCustomListener(const std::string& name, CustomHandler fn, Node* owner);
    int addCustomListener(const std::string& name, CustomHandler fn, int fixedPriority);
    void removeCustomListeners(const std::string& name);
    void dispatchCustomEvent(const std::string& name, std::any payload = {});
    size_t customListenerCount(const std::string& name) const;

    // Scene-graph priority: the topmost visible node first (global z, then
    // drawing order); listeners of hidden or non-running nodes get nothing.
    int addTouchListener(const Ptr<EventListenerTouchOneByOne>& listener, Node* owner);
    // Fixed priority: below 0 before all scene-graph listeners, else after.
    int addTouchListenerWithFixedPriority(const Ptr<EventListenerTouchOneByOne>& listener, int priority);
    // Feeds one touch phase at a world location (single touch).
    void dispatchTouch(TouchPhase phase, Vec2 location, int touchId = 0);
    // The owners of the listeners that claimed the touch under way, the
    // first claimer first (fixed-priority listeners have none); empty
    // between touches.
    std::vector<Node*> touchClaimers() const;

    void removeListener(int id);
    void removeListenersForTarget(Node* owner);
    void removeAllListeners();

private:
    struct Record;

    int add(std::shared_ptr<Record> record);
    static void insertInOrder(std::vector<std::shared_ptr<Record>>& list, const std::shared_ptr<Record>& r);
    void sortTouchRecords(std::vector<std::shared_ptr<Record>>& records) const;
    static bool ownerActive(const Record& r);

    std::unordered_map<std::string, std::vector<std::shared_ptr<Record>>> custom_;
    std::vector<std::shared_ptr<Record>> touch_;
    std::unordered_map<int, std::shared_ptr<Record>> byId_;
    std::unordered_map<const Node*, std::vector<int>> byOwner_;
    std::vector<std::shared_ptr<Record>> claimed_;
    Touch touchState_;
    bool touchActive_ = false;
    int nextId_ = 1;
    uint64_t nextSerial_ = 1;
};

} // namespace engine
