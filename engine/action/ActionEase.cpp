/*
 * Bends the time of an inner action. The wrapper keeps the clock with the inner action's duration,
 * and its step calls update, which sends the fraction through ease() to the inner update. The
 * inner action is started and stopped along with the wrapper but never stepped, so its own elapsed
 * time stays 0.
 */
#include "engine/action/ActionEase.h"

#include <cmath>
#include <numbers>

namespace engine {

// The base is initialised first, so the duration is read before inner is moved away. A null inner
// gives duration 0.
ActionEase::ActionEase(Ptr<ActionInterval> inner)
    : ActionInterval(inner ? inner->duration() : 0), inner_(std::move(inner))
{
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (inner_)
        inner_->startWithTarget(target);
}

void ActionEase::update(float t)
{
    if (inner_)
        inner_->update(t >= 1 ? 1.0f : ease(t));
}

void ActionEase::stop()
{
    // Must come before the base call, which clears target_. A second stop therefore does not reach
    // the inner action.
    if (inner_ && target_)
        inner_->stop();
    ActionInterval::stop();
}

Ptr<EaseIn> EaseIn::create(Ptr<ActionInterval> inner, float rate)
{
    return std::make_shared<EaseIn>(std::move(inner), rate);
}

float EaseIn::ease(float t) const
{
    return std::pow(t, rate_);
}

Ptr<EaseOut> EaseOut::create(Ptr<ActionInterval> inner, float rate)
{
    return std::make_shared<EaseOut>(std::move(inner), rate);
}

float EaseOut::ease(float t) const
{
    // Rate 0 falls back to a straight line instead of dividing by zero.
    return rate_ == 0 ? t : std::pow(t, 1 / rate_);
}

Ptr<EaseInOut> EaseInOut::create(Ptr<ActionInterval> inner, float rate)
{
    return std::make_shared<EaseInOut>(std::move(inner), rate);
}

float EaseInOut::ease(float t) const
{
    // Each half of the time covers half of the way. With rate 2, t = 0.25 gives 0.125 and t = 0.75
    // gives 0.875.
    t *= 2;
    if (t < 1)
        return 0.5f * std::pow(t, rate_);
    return 1.0f - 0.5f * std::pow(2 - t, rate_);
}

Ptr<EaseSineIn> EaseSineIn::create(Ptr<ActionInterval> inner)
{
    return std::make_shared<EaseSineIn>(std::move(inner));
}

float EaseSineIn::ease(float t) const
{
    return 1 - std::cos(t * std::numbers::pi_v<float> / 2);
}

Ptr<EaseSineOut> EaseSineOut::create(Ptr<ActionInterval> inner)
{
    return std::make_shared<EaseSineOut>(std::move(inner));
}

float EaseSineOut::ease(float t) const
{
    return std::sin(t * std::numbers::pi_v<float> / 2);
}

Ptr<EaseSineInOut> EaseSineInOut::create(Ptr<ActionInterval> inner)
{
    return std::make_shared<EaseSineInOut>(std::move(inner));
}

float EaseSineInOut::ease(float t) const
{
    return -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1);
}

} // namespace engine
