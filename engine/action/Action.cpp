/*
 * Keeps the time of an action: starting sets the target and rewinds, and each step turns the time
 * passed into a call of update(t).
 */
#include "engine/action/Action.h"

namespace engine {

void Action::startWithTarget(Node* target)
{
    originalTarget_ = target;
    target_ = target;
}

void Action::stop()
{
    target_ = nullptr;
}

void ActionInstant::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float)
{
    done_ = true;
    update(1);
}

void ActionInterval::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt)
{
    elapsed_ += dt;
    const bool end = elapsed_ + kTimeSlack >= duration_;
    // After 0.5 s of 2 s this passes 0.25. A zero duration passes 1 at once and is never divided
    // by.
    update(end || duration_ <= 0 ? 1.0f : static_cast<float>(elapsed_ / duration_));
}

bool ActionInterval::isDone() const
{
    return elapsed_ + kTimeSlack >= duration_;
}

} // namespace engine
