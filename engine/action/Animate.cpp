/*
 * Turns progress through the action into sprite frames. The constructor lays out when each frame
 * starts within one loop, startWithTarget rewinds the counters, and update shows what has come due
 * since the last call. A target that is not a Sprite is left alone.
 */
#include "engine/action/Animate.h"

#include "engine/resource/Animation.h"
#include "engine/scene/Sprite.h"

#include <cmath>

namespace engine {

namespace {

int loopsOf(const Ptr<Animation>& a)
{
    return a && a->loops() > 0 ? a->loops() : 1;
}

} // namespace

Ptr<Animate> Animate::create(Ptr<Animation> animation)
{
    return std::make_shared<Animate>(std::move(animation));
}

// The base class is initialized first, so it reads the parameter before the move; loops_ must read
// the member, as the parameter is empty by then.
Animate::Animate(Ptr<Animation> animation)
    : ActionInterval(animation ? animation->duration() * static_cast<float>(loopsOf(animation)) : 0),
      animation_(std::move(animation)), loops_(loopsOf(animation_))
{
    if (!animation_)
        return;
    double t = 0;
    // Delays of 1, 2 and 1 units at 0.1 s give starts of 0, 0.1 and 0.3 and a loop of 0.4 s.
    for (const auto& f : animation_->frames()) {
        starts_.push_back(t);
        t += static_cast<double>(f.delayUnits) * animation_->delayPerUnit();
    }
    loopDuration_ = t;
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    currentFrame_ = -1;
    executedLoops_ = 0;
    nextFrame_ = 0;
    original_.reset();
    if (auto* sprite = dynamic_cast<Sprite*>(target); sprite && animation_ && animation_->restoreOriginalFrame())
        original_ = sprite->getSpriteFrame();
}

void Animate::update(float t)
{
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || !animation_ || starts_.empty())
        return;
    const auto& frames = animation_->frames();
    double within = 0;
    if (t >= 1) {
        // The end: the last frame of the last loop is showing.
        if (executedLoops_ < loops_ - 1) {
            executedLoops_ = loops_ - 1;
            nextFrame_ = 0;
        }
        within = loopDuration_;
    } else {
        // With 2 loops of 0.4 s, t = 0.75 gives total 1.5: loop 1, 0.2 s into it.
        const double total = static_cast<double>(t) * loops_;
        const int loop = static_cast<int>(std::floor(total + kTimeSlack / std::max(duration_, 1e-6f)));
        if (loop > executedLoops_) {
            executedLoops_ = loop;
            nextFrame_ = 0;
        }
        within = (total - loop) * loopDuration_;
    }
    // A long step sets the passed frames in turn, so the latest due one stays; an empty frame
    // keeps the previous picture.
    while (nextFrame_ < frames.size() && starts_[nextFrame_] <= within + kTimeSlack) {
        if (frames[nextFrame_].frame)
            sprite->setSpriteFrame(frames[nextFrame_].frame);
        currentFrame_ = static_cast<int>(nextFrame_);
        ++nextFrame_;
    }
}

void Animate::stop()
{
    if (auto* sprite = dynamic_cast<Sprite*>(target_); sprite && original_)
        sprite->setSpriteFrame(original_);
    ActionInterval::stop();
}

} // namespace engine
