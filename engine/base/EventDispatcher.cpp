/*
 * Keeps each listener as one shared record, found by id, by owning node and through either its
 * event name or the touch list. Registrations end in add, which gives out the id, and the remove
 * methods end in removeListener, which clears the flag that running dispatches test. Dispatches
 * walk copies of the lists, so handlers may change the originals. Custom lists are sorted on
 * insertion, while touch records are sorted anew at each Began because the scene may have changed.
 * Began fills claimed_, and later phases of that touch go only to the records in it.
 */
#include "engine/base/EventDispatcher.h"

#include "engine/base/Director.h"
#include "engine/base/Guard.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

// touch is set for touch listeners, name and custom for the others. The owner pointer does not
// keep the node alive, so a record must be removed before its node is freed.
struct EventDispatcher::Record {
    int id = 0;
    uint64_t serial = 0;
    bool registered = true;
    Node* owner = nullptr;
    int fixedPriority = 0;
    std::string name;
    CustomHandler custom;
    Ptr<EventListenerTouchOneByOne> touch;
};

namespace {

// Rank of a record in the custom-event order: fixed < 0, node-bound, fixed >= 0.
int band(const Node* owner, int fixedPriority)
{
    if (owner)
        return 1;
    // Priority -5 gives 0, a node-bound record gives 1 and priority 0 gives 2, so plain comparison
    // of the results orders the groups.
    return fixedPriority < 0 ? 0 : 2;
}

// Drawing order of every visible node of the tree, children behind (z < 0)
// before their parent and the rest after it.
void visitOrder(const Node* node, std::unordered_map<const Node*, size_t>& order)
{
    // Stopping here leaves the whole subtree without an index, and sortTouchRecords drops records
    // whose node has none.
    if (!node->isVisible())
        return;
    const auto& kids = node->children();
    size_t i = 0;
    // Relies on the children being sorted by local z: with -2, -1, 0, 3 the loop stops at index 2,
    // and the parent is numbered between the two halves.
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i)
        visitOrder(kids[i].get(), order);
    // The index is the number of nodes visited so far, so a higher index means drawn later and
    // therefore on top.
    order.emplace(node, order.size());
    for (; i < kids.size(); ++i)
        visitOrder(kids[i].get(), order);
}

} // namespace

// Keeps a custom-event list in delivery order; a new record goes after its equals.
void EventDispatcher::insertInOrder(std::vector<std::shared_ptr<Record>>& list, const std::shared_ptr<Record>& r)
{
    const int b = band(r->owner, r->fixedPriority);
    auto pos = std::find_if(list.begin(), list.end(), [&](const auto& o) {
        const int a = band(o->owner, o->fixedPriority);
        // Finds the first record that must follow the new one. In a list of fixed priorities -1,
        // 0, 5 a new 0 lands before the 5. Node-bound records skip the priority test and so stay
        // in registration order.
        return a > b || (a == b && b != 1 && o->fixedPriority > r->fixedPriority);
    });
    list.insert(pos, r);
}

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher()
{
    // Handlers may own nodes whose destructors call back here.
    auto custom = std::move(custom_);
    auto touch = std::move(touch_);
    auto ids = std::move(byId_);
    auto claimed = std::move(claimed_);
    // The locals are destroyed at the end of this body, while the members still exist, so a node
    // destructor that removes its listeners still finds usable containers.
    byOwner_.clear();
}

int EventDispatcher::add(std::shared_ptr<Record> record)
{
    // Ids start at 1, which leaves 0 free as the "not registered" result of the add methods.
    record->id = nextId_++;
    record->serial = nextSerial_++;
    byId_[record->id] = record;
    if (record->owner)
        byOwner_[record->owner].push_back(record->id);
    return record->id;
}

int EventDispatcher::addCustomListener(const std::string& name, CustomHandler fn, Node* owner)
{
    if (!fn || !owner)
        return 0;
    auto r = std::make_shared<Record>();
    r->owner = owner;
    r->name = name;
    r->custom = std::move(fn);
    // The owner must be set by now, since the insertion point depends on it.
    insertInOrder(custom_[name], r);
    return add(r);
}

int EventDispatcher::addCustomListener(const std::string& name, CustomHandler fn, int fixedPriority)
{
    if (!fn)
        return 0;
    auto r = std::make_shared<Record>();
    r->fixedPriority = fixedPriority;
    r->name = name;
    r->custom = std::move(fn);
    insertInOrder(custom_[name], r);
    return add(r);
}

void EventDispatcher::removeListener(int id)
{
    auto it = byId_.find(id);
    if (it == byId_.end())
        return;
    // This copy keeps the record alive while the containers below let go of it.
    auto r = it->second;
    byId_.erase(it);
    // Dispatch snapshots and claimed_ may still hold the record; this flag is what makes them skip
    // it.
    r->registered = false;
    if (r->owner) {
        auto o = byOwner_.find(r->owner);
        if (o != byOwner_.end()) {
            auto& ids = o->second;
            ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
            if (ids.empty())
                byOwner_.erase(o);
        }
    }
    if (r->touch) {
        touch_.erase(std::remove(touch_.begin(), touch_.end(), r), touch_.end());
    } else {
        auto c = custom_.find(r->name);
        if (c != custom_.end()) {
            auto& list = c->second;
            list.erase(std::remove(list.begin(), list.end(), r), list.end());
            if (list.empty())
                custom_.erase(c);
        }
    }
}

void EventDispatcher::removeCustomListeners(const std::string& name)
{
    auto c = custom_.find(name);
    if (c == custom_.end())
        return;
    // Ids are gathered first because removeListener edits this list and erases it once it is
    // empty.
    std::vector<int> ids;
    for (const auto& r : c->second)
        ids.push_back(r->id);
    for (int id : ids)
        removeListener(id);
}

void EventDispatcher::removeListenersForTarget(Node* owner)
{
    auto o = byOwner_.find(owner);
    if (o == byOwner_.end())
        return;
    // Copied because removeListener shrinks the original and erases its map entry with the last
    // id.
    auto ids = o->second;
    for (int id : ids)
        removeListener(id);
}

void EventDispatcher::removeAllListeners()
{
    // Removing while walking byId_ would invalidate the iteration. An id that has gone in the
    // meantime is simply ignored by removeListener.
    std::vector<int> ids;
    for (const auto& [id, r] : byId_)
        ids.push_back(id);
    for (int id : ids)
        removeListener(id);
}

// Counts registered listeners, including those whose node is paused or not running.
size_t EventDispatcher::customListenerCount(const std::string& name) const
{
    auto c = custom_.find(name);
    return c == custom_.end() ? 0 : c->second.size();
}

bool EventDispatcher::ownerActive(const Record& r)
{
    return !r.owner || (r.owner->isRunning() && !r.owner->isPaused());
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, std::any payload)
{
    auto c = custom_.find(name);
    if (c == custom_.end())
        return;
    // The copy shares the records: a listener added by a handler is missing from it, while a
    // removal shows through the registered flag.
    const auto snapshot = c->second;
    // One event object serves the whole loop, so a stop requested by a handler is seen after its
    // call.
    EventCustom event(name, std::move(payload));
    for (const auto& r : snapshot) {
        // The flag comes first: once a record is unregistered its owner may be freed, and
        // ownerActive would read it.
        if (!r->registered || !ownerActive(*r))
            continue;
        // Holds the node until the handler returns, even if the handler drops the last other
        // reference.
        std::shared_ptr<Node> keep = r->owner ? r->owner->weak_from_this().lock() : nullptr;
        event.currentTarget_ = r->owner;
        const CustomHandler fn = r->custom;
        guardedCall([&] { fn(event); });
        if (event.isStopped())
            break;
    }
}

int EventDispatcher::addTouchListener(const Ptr<EventListenerTouchOneByOne>& listener, Node* owner)
{
    if (!listener || !owner)
        return 0;
    auto r = std::make_shared<Record>();
    r->owner = owner;
    r->touch = listener;
    // Appended unsorted; the order is worked out on a copy when a touch begins.
    touch_.push_back(r);
    return add(r);
}

int EventDispatcher::addTouchListenerWithFixedPriority(const Ptr<EventListenerTouchOneByOne>& listener, int priority)
{
    if (!listener)
        return 0;
    auto r = std::make_shared<Record>();
    r->fixedPriority = priority;
    r->touch = listener;
    touch_.push_back(r);
    return add(r);
}

void EventDispatcher::sortTouchRecords(std::vector<std::shared_ptr<Record>>& records) const
{
    std::unordered_map<const Node*, size_t> order;
    // Without a running scene the map stays empty, so only fixed-priority records survive the
    // filter below.
    if (auto scene = Director::instance().runningScene())
        visitOrder(scene.get(), order);
    // Node-bound records whose node is hidden, detached or elsewhere get no touch.
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [&](const auto& r) {
                                     if (!r->owner)
                                         return false;
                                     if (!ownerActive(*r) || !r->owner->isVisibleInTree())
                                         return true;
                                     // This also ensures that the order.at calls in the sort find
                                     // every remaining owner.
                                     return order.find(r->owner) == order.end();
                                 }),
                  records.end());
    std::stable_sort(records.begin(), records.end(), [&](const auto& a, const auto& b) {
        const int ba = band(a->owner, a->fixedPriority), bb = band(b->owner, b->fixedPriority);
        if (ba != bb)
            return ba < bb;
        if (ba != 1)
            return a->fixedPriority != b->fixedPriority ? a->fixedPriority < b->fixedPriority : a->serial < b->serial;
        // Node-bound records run from front to back: higher global z first, then the higher
        // drawing index, so index 7 comes before index 3.
        if (a->owner->getGlobalZOrder() != b->owner->getGlobalZOrder())
            return a->owner->getGlobalZOrder() > b->owner->getGlobalZOrder();
        const size_t oa = order.at(a->owner), ob = order.at(b->owner);
        if (oa != ob)
            return oa > ob;
        // On the same node the newest listener goes first, the reverse of custom events.
        return a->serial > b->serial;
    });
}

void EventDispatcher::dispatchTouch(TouchPhase phase, Vec2 location, int touchId)
{
    if (phase == TouchPhase::Began) {
        // All three locations start equal, so getDelta is zero during Began.
        touchState_ = Touch{touchId, location, location, location};
        touchActive_ = true;
        claimed_.clear();
        auto records = touch_;
        sortTouchRecords(records);
        for (const auto& r : records) {
            // Checked again for each record, since an earlier handler in this loop may have
            // removed, disabled or paused it.
            if (!r->registered || !r->touch->isEnabled() || !ownerActive(*r))
                continue;
            // Stays false when there is no callback or when it raises, so neither case claims the
            // touch.
            bool claimed = false;
            if (r->touch->onTouchBegan) {
                auto keep = r->owner ? r->owner->weak_from_this().lock() : nullptr;
                EventTouch event(phase);
                event.currentTarget_ = r->owner;
                auto fn = r->touch->onTouchBegan;
                guardedCall([&] { claimed = fn(touchState_, event); });
            }
            // A handler that removed its own listener neither claims nor swallows, even if it
            // returned true.
            if (claimed && r->registered) {
                claimed_.push_back(r);
                if (r->touch->isSwallowTouches())
                    break;
            }
        }
        return;
    }
    if (!touchActive_ || touchId != touchState_.id)
        return;
    // Must precede the next assignment: a move from (10, 0) to (14, 0) then gives a delta of (4,
    // 0).
    touchState_.previousLocation = touchState_.location;
    touchState_.location = location;
    const auto claimed = claimed_;
    // The touch is closed before the handlers run, so touchClaimers is already empty for them and
    // a new Began inside one is not wiped afterwards.
    if (phase != TouchPhase::Moved) {
        touchActive_ = false;
        claimed_.clear();
    }
    for (const auto& r : claimed) {
        // Only registration counts here: a claimer disabled or paused since Began still gets the
        // remaining phases.
        if (!r->registered)
            continue;
        std::function<void(Touch&, Event&)> fn;
        switch (phase) {
        case TouchPhase::Moved: fn = r->touch->onTouchMoved; break;
        case TouchPhase::Ended: fn = r->touch->onTouchEnded; break;
        case TouchPhase::Cancelled: fn = r->touch->onTouchCancelled; break;
        case TouchPhase::Began: break;
        }
        if (!fn)
            continue;
        auto keep = r->owner ? r->owner->weak_from_this().lock() : nullptr;
        EventTouch event(phase);
        event.currentTarget_ = r->owner;
        // Each handler gets its own copy, so its changes do not reach the next one.
        Touch touch = touchState_;
        guardedCall([&] { fn(touch, event); });
    }
}

std::vector<Node*> EventDispatcher::touchClaimers() const
{
    std::vector<Node*> owners;
    if (!touchActive_)
        return owners;
    for (const auto& r : claimed_)
        if (r->registered && r->owner)
            owners.push_back(r->owner);
    return owners;
}

} // namespace engine
