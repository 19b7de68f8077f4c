/*
 * Holds each schedule as a shared entry in a run list and, for node schedules, also in the state
 * of its node, which carries one pause flag for all of them. update walks the node updates and
 * then the timers, and calls what is due through fire, which contains exceptions and keeps the
 * node alive. Removal marks an entry and takes it out of the lookup maps at once, but during a
 * frame the run lists are compacted only after both loops, so a removal does not shift entries
 * under them.
 */
#include "engine/base/Scheduler.h"

#include "engine/base/Guard.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times are sums of binary fractions; a timer due "at" 1.0 s must fire
// on the 40th frame of 0.025 s even when the sum comes out a hair short.
constexpr double kTimeSlack = 1e-6;
} // namespace

struct Scheduler::TargetState {
    bool paused = false;
    std::vector<std::shared_ptr<Entry>> entries;
    std::shared_ptr<Entry> updateEntry;
};

// Global entries have a null target and a nonzero globalId; node entries have the opposite.
struct Scheduler::Entry {
    Node* target = nullptr;
    std::shared_ptr<TargetState> state;
    std::string key;
    SchedulerFunc fn;
    double interval = 0;
    double delay = 0;
    double elapsed = 0;
    unsigned repeat = 0;
    unsigned timesExecuted = 0;
    bool useDelay = false;
    bool removed = false;
    bool isUpdate = false;
    int priority = 0;
    int globalId = 0;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler()
{
    // Callbacks may hold the last reference to nodes whose destructors call back
    // into this scheduler; let go of them before the containers die.
    auto timers = std::move(timers_);
    auto updates = std::move(updates_);
    auto targets = std::move(targets_);
    auto globals = std::move(globals_);
    for (auto& e : timers)
        e->removed = true;
    for (auto& e : updates)
        e->removed = true;
}

// The paused argument matters only when the state is created here; callers that want it applied to
// an existing state set it themselves.
std::shared_ptr<Scheduler::TargetState> Scheduler::stateFor(Node* target, bool paused)
{
    auto& slot = targets_[target];
    if (!slot) {
        slot = std::make_shared<TargetState>();
        slot->paused = paused;
    }
    return slot;
}

void Scheduler::schedule(Node* target, SchedulerFunc fn, float interval, unsigned repeat, float delay, bool paused,
                         const std::string& key)
{
    if (!fn)
        return;
    // Must come before stateFor: removing the node's last entry can drop its state from the map,
    // and a state fetched earlier would then be orphaned.
    unschedule(target, key);
    auto state = stateFor(target, paused);
    // The flag is shared, so this also pauses or resumes the node's other schedules.
    state->paused = paused;
    auto e = std::make_shared<Entry>();
    e->target = target;
    e->state = state;
    e->key = key;
    e->fn = std::move(fn);
    e->interval = std::max(0.0f, interval);
    e->delay = std::max(0.0f, delay);
    // The delay replaces the interval for the first call only: interval 2 with delay 0.5 is due at
    // 0.5, 2.5 and 4.5. Without a delay the first call waits one interval.
    e->useDelay = delay > 0;
    e->repeat = repeat;
    state->entries.push_back(e);
    timers_.push_back(std::move(e));
}

void Scheduler::removeEntry(const std::shared_ptr<Entry>& entry)
{
    if (entry->removed)
        return;
    entry->removed = true;
    dirty_ = true;
    if (entry->globalId)
        globals_.erase(entry->globalId);
    auto it = targets_.find(entry->target);
    if (entry->target && it != targets_.end()) {
        auto& state = *it->second;
        if (entry->isUpdate) {
            state.updateEntry.reset();
        } else {
            auto& list = state.entries;
            list.erase(std::remove(list.begin(), list.end(), entry), list.end());
        }
        // An empty but paused state stays in the map, so isTargetPaused keeps answering true.
        if (state.entries.empty() && !state.updateEntry && !state.paused)
            targets_.erase(it);
    }
    // During update the entry only stays marked, and update compacts at its end.
    if (!updating_)
        compact();
}

void Scheduler::unschedule(Node* target, const std::string& key)
{
    auto it = targets_.find(target);
    if (it == targets_.end())
        return;
    for (const auto& e : it->second->entries) {
        if (e->key == key) {
            // Passes a copy because removeEntry erases the element e refers to. That also
            // invalidates the loop, hence the immediate return.
            removeEntry(std::shared_ptr<Entry>(e));
            return;
        }
    }
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const
{
    auto it = targets_.find(target);
    if (it == targets_.end())
        return false;
    return std::any_of(it->second->entries.begin(), it->second->entries.end(),
                       [&](const auto& e) { return e->key == key; });
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused)
{
    auto state = stateFor(target, paused);
    state->paused = paused;
    if (state->updateEntry) {
        // The same priority keeps its place in the order; only the pause flag has changed.
        if (state->updateEntry->priority == priority)
            return;
        removeEntry(std::shared_ptr<Entry>(state->updateEntry));
        // The removal may have dropped the state from the map, so it is looked up or made again.
        state = stateFor(target, paused);
    }
    auto e = std::make_shared<Entry>();
    e->target = target;
    e->state = state;
    e->isUpdate = true;
    e->priority = priority;
    // Captures a raw pointer, so the node must be unscheduled before it is freed.
    e->fn = [target](float dt) { target->update(dt); };
    state->updateEntry = e;
    // Goes after its equals: a new 0 in 0, 0, 5 is placed at index 2.
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                [](int p, const std::shared_ptr<Entry>& x) { return p < x->priority; });
    updates_.insert(pos, std::move(e));
}

void Scheduler::unscheduleUpdate(Node* target)
{
    auto it = targets_.find(target);
    if (it != targets_.end() && it->second->updateEntry)
        removeEntry(std::shared_ptr<Entry>(it->second->updateEntry));
}

void Scheduler::unscheduleAllForTarget(Node* target)
{
    auto it = targets_.find(target);
    if (it == targets_.end())
        return;
    auto state = it->second;
    // A copy, since removeEntry takes each entry out of the original list.
    auto entries = state->entries;
    for (auto& e : entries)
        removeEntry(e);
    if (state->updateEntry)
        removeEntry(std::shared_ptr<Entry>(state->updateEntry));
    // Also drops a paused state, which removeEntry leaves behind.
    targets_.erase(target);
}

void Scheduler::pauseTarget(Node* target)
{
    // A node without schedules usually has no state, and then pausing records nothing; later
    // schedules bring their own paused argument.
    auto it = targets_.find(target);
    if (it != targets_.end())
        it->second->paused = true;
}

void Scheduler::resumeTarget(Node* target)
{
    auto it = targets_.find(target);
    if (it != targets_.end())
        it->second->paused = false;
}

bool Scheduler::isTargetPaused(const Node* target) const
{
    auto it = targets_.find(target);
    return it != targets_.end() && it->second->paused;
}

int Scheduler::scheduleGlobal(SchedulerFunc fn, float interval, bool paused)
{
    if (!fn)
        return 0;
    auto e = std::make_shared<Entry>();
    // A private state, kept out of targets_, lets pauseGlobal affect this entry alone.
    e->state = std::make_shared<TargetState>();
    e->state->paused = paused;
    e->fn = std::move(fn);
    e->interval = std::max(0.0f, interval);
    e->repeat = kRepeatForever;
    e->globalId = nextGlobalId_++;
    globals_[e->globalId] = e;
    timers_.push_back(e);
    return e->globalId;
}

void Scheduler::unscheduleGlobal(int id)
{
    auto it = globals_.find(id);
    // The copy outlives the map slot that removeEntry erases.
    if (it != globals_.end())
        removeEntry(std::shared_ptr<Entry>(it->second));
}

void Scheduler::pauseGlobal(int id, bool paused)
{
    auto it = globals_.find(id);
    if (it != globals_.end())
        it->second->state->paused = paused;
}

void Scheduler::fire(Entry& entry, float dt)
{
    // The callback may unschedule itself or free its node: keep both alive.
    std::shared_ptr<Node> keep;
    if (entry.target)
        keep = entry.target->weak_from_this().lock();
    SchedulerFunc fn = entry.fn;
    guardedCall([&] { fn(dt); });
}

void Scheduler::update(double dt)
{
    updating_ = true;
    const size_t updateCount = updates_.size();
    for (size_t i = 0; i < updateCount && i < updates_.size(); ++i) {
        // Copying the pointer keeps the entry valid when a callback makes the vector reallocate.
        auto e = updates_[i];
        if (e->removed || e->state->paused)
            continue;
        fire(*e, static_cast<float>(dt));
    }

    // Read after the updates have run, so a timer made by one of them already counts this frame.
    // Timers made by timer callbacks lie beyond this count and wait for the next frame.
    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount && i < timers_.size(); ++i) {
        auto e = timers_[i];
        // A paused timer gathers no time and resumes where it stood.
        if (e->removed || e->state->paused)
            continue;
        e->elapsed += dt;
        double due = e->useDelay ? e->delay : e->interval;
        if (e->elapsed + kTimeSlack < due)
            continue;
        // Taken before the subtraction, as the callback gets the full counted time. With interval
        // 1 and frames of 0.3 s the first call comes at 1.2 and carries 0.2, so the next is due
        // after three frames, not four. A single 5 s frame leaves just under 1, giving one call
        // now and one in the next frame.
        const double since = e->elapsed;
        // At most one call a frame; the remainder carries so that a 1 s clock
        // does not drift, but a long frame does not cause a burst of calls.
        e->elapsed = std::clamp(e->elapsed - due, 0.0, std::max(0.0, e->interval - kTimeSlack));
        if (e->interval == 0)
            e->elapsed = 0;
        e->useDelay = false;
        ++e->timesExecuted;
        // repeat counts the calls after the first: 0 ends after one call, 2 after the third.
        const bool last = e->repeat != kRepeatForever && e->timesExecuted > e->repeat;
        // Removed before the call, so the callback can schedule the same key again and find it
        // free; e keeps the entry alive meanwhile.
        if (last)
            removeEntry(e);
        fire(*e, static_cast<float>(since));
    }
    updating_ = false;
    if (dirty_)
        compact();
}

void Scheduler::compact()
{
    auto gone = [](const std::shared_ptr<Entry>& e) { return e->removed; };
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), gone), timers_.end());
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), gone), updates_.end());
    dirty_ = false;
}

// Includes paused and global timers, but not node updates or entries cancelled and awaiting
// compaction.
size_t Scheduler::timerCount() const
{
    return static_cast<size_t>(std::count_if(timers_.begin(), timers_.end(), [](const auto& e) { return !e->removed; }));
}

} // namespace engine
