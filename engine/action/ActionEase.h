// Easing wrappers: they run the inner action on a reshaped time curve.
#pragma once

#include "engine/action/Action.h"

namespace engine {

// Is itself an ActionInterval, so one easing can wrap another. Derived classes supply only the
// curve.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    explicit ActionEase(Ptr<ActionInterval> inner);
    // Asked only for t below 1. A curve should start at 0 and approach 1, or the inner action
    // jumps on its last step.
    virtual float ease(float t) const = 0;
    // Shared ownership; may be null, in which case the wrapper does nothing to its target.
    Ptr<ActionInterval> inner_;
};

// t^rate: slow start.
class EaseIn : public ActionEase {
public:
    static Ptr<EaseIn> create(Ptr<ActionInterval> inner, float rate);
    EaseIn(Ptr<ActionInterval> inner, float rate) : ActionEase(std::move(inner)), rate_(rate) {}

protected:
    float ease(float t) const override;
    // With rate 1, this curve and those of the two classes derived from it are straight lines.
    float rate_;
};

// t^(1/rate): slow end.
class EaseOut : public EaseIn {
public:
    // Hides the inherited create, which would build an EaseIn.
    static Ptr<EaseOut> create(Ptr<ActionInterval> inner, float rate);
    using EaseIn::EaseIn;

protected:
    float ease(float t) const override;
};

// Slow at both ends: t^rate squeezed into the first half, then mirrored in the second.
class EaseInOut : public EaseIn {
public:
    static Ptr<EaseInOut> create(Ptr<ActionInterval> inner, float rate);
    using EaseIn::EaseIn;

protected:
    float ease(float t) const override;
};

// A quarter of a cosine wave, slow at the start: t = 0.5 gives about 0.29.
class EaseSineIn : public ActionEase {
public:
    static Ptr<EaseSineIn> create(Ptr<ActionInterval> inner);
    explicit EaseSineIn(Ptr<ActionInterval> inner) : ActionEase(std::move(inner)) {}

protected:
    float ease(float t) const override;
};

// A quarter of a sine wave, slow at the end: t = 0.5 gives about 0.71.
class EaseSineOut : public ActionEase {
public:
    static Ptr<EaseSineOut> create(Ptr<ActionInterval> inner);
    explicit EaseSineOut(Ptr<ActionInterval> inner) : ActionEase(std::move(inner)) {}

protected:
    float ease(float t) const override;
};

// Half a cosine wave, slow at both ends: t = 0.25 gives about 0.15 and t = 0.5 gives 0.5.
class EaseSineInOut : public ActionEase {
public:
    static Ptr<EaseSineInOut> create(Ptr<ActionInterval> inner);
    explicit EaseSineInOut(Ptr<ActionInterval> inner) : ActionEase(std::move(inner)) {}

protected:
    float ease(float t) const override;
};

} // namespace engine
