// Runs timed callbacks once per frame: per-node schedules (interval, repeat,
// delay, key) that pause with their node, per-frame node updates, and global
// entries with handles that live until they are cancelled. Owned by the Director.
#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

using SchedulerFunc = std::function<void(float dt)>;

// Repeat count of a schedule that never ends.
inline constexpr unsigned kRepeatForever = UINT_MAX - 1;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls fn after `delay`, then every `interval` seconds (0 = every frame),
    // `repeat` more times after the first call. The callback gets the time
    // since its previous call. Scheduling a key that exists replaces it.
    void schedule(Node* target, SchedulerFunc fn, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void unschedule(Node* target, const std::string& key);
    bool isScheduled(const Node* target, const std::string& key) const;

    // Calls target->update(dt) every frame; lower priority runs first.
    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(Node* target);

    void unscheduleAllForTarget(Node* target);
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Entries that belong to no node; they run until unscheduleGlobal.
    int scheduleGlobal(SchedulerFunc fn, float interval, bool paused);
    void unscheduleGlobal(int id);
    void pauseGlobal(int id, bool paused);

    // One frame: updates first, then timers, each in the order they were made.
    void update(double dt);

    size_t timerCount() const;

private:
    struct TargetState;
    struct Entry;

    std::shared_ptr<TargetState> stateFor(Node* target, bool paused);
    void removeEntry(const std::shared_ptr<Entry>& entry);
    void fire(Entry& entry, float dt);
    void compact();

    std::unordered_map<const Node*, std::shared_ptr<TargetState>> targets_;
    std::unordered_map<int, std::shared_ptr<Entry>> globals_;
    std::vector<std::shared_ptr<Entry>> timers_;
    std::vector<std::shared_ptr<Entry>> updates_;
    int nextGlobalId_ = 1;
    bool updating_ = false;
    bool dirty_ = false;
};

} // namespace engine
