// Base classes of timed actions. An action runs on one node at a time; the
// ActionManager steps it every frame while its node is running, and drops it
// once it is done or stopped. Stepping starts at the first frame after
// runAction: a 0.3 s action ends on the 12th frame of 0.025 s.
#pragma once

#include "engine/base/Types.h"

#include <memory>

namespace engine {

class Node;

class Action : public std::enable_shared_from_this<Action> {
public:
    static constexpr int kInvalidTag = -1;

    virtual ~Action() = default;

    virtual void startWithTarget(Node* target);
    // Called when the action ends or is stopped; the target is forgotten.
    virtual void stop();
    virtual void step(float dt) = 0;
    // t runs from 0 to 1 over the action's duration.
    virtual void update(float t) { (void)t; }
    virtual bool isDone() const = 0;

    Node* target() const { return target_; }
    Node* originalTarget() const { return originalTarget_; }
    void setTarget(Node* target) { target_ = target; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
public:
    float duration() const { return duration_; }

protected:
    float duration_ = 0;
};

// Acts once, on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

private:
    bool done_ = false;
};

// Acts over its duration; update(t) gets the fraction of time passed.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double elapsed() const { return elapsed_; }

    // Slack in the end test, so that sums of frame times reach round durations.
    static constexpr double kTimeSlack = 1e-5;

protected:
    explicit ActionInterval(float duration = 0) { duration_ = duration < 0 ? 0 : duration; }
    double elapsed_ = 0;
};

} // namespace engine
