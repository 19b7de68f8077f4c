// Plays a frame Animation on a Sprite: each frame shows for its delay units
// times the delay per unit, the whole list `loops` times. A frame with more
// units gives a still pause (for example after the last frame). When the
// animation asks for it, the sprite's original frame comes back at the end.
#pragma once

#include "engine/action/Action.h"

#include <vector>

namespace engine {

class Animation;
class SpriteFrame;

class Animate : public ActionInterval {
public:
    static Ptr<Animate> create(Ptr<Animation> animation);
    explicit Animate(Ptr<Animation> animation);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    const Ptr<Animation>& animation() const { return animation_; }
    // Index of the frame shown last, -1 before the first.
    int currentFrameIndex() const { return currentFrame_; }

private:
    Ptr<Animation> animation_;
    std::vector<double> starts_; // start of each frame within one loop, in seconds
    double loopDuration_ = 0;
    int loops_ = 1;
    int currentFrame_ = -1;
    int executedLoops_ = 0;
    size_t nextFrame_ = 0;
    Ptr<SpriteFrame> original_;
};

} // namespace engine
