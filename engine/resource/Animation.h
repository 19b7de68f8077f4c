// A frame animation: sprite frames each shown for a number of delay units.
// Animate (engine/action) plays it; AnimationCache keeps named ones.
#pragma once

#include "engine/resource/SpriteFrame.h"

#include <vector>

namespace engine {

struct AnimationFrame {
    Ptr<SpriteFrame> frame;
    float delayUnits = 1;
};

class Animation {
public:
    static Ptr<Animation> create(std::vector<AnimationFrame> frames, float delayPerUnit, int loops = 1);
    // Every frame one unit long.
    static Ptr<Animation> createWithSpriteFrames(const std::vector<Ptr<SpriteFrame>>& frames, float delay, int loops = 1);

    const std::vector<AnimationFrame>& frames() const { return frames_; }
    void addSpriteFrame(Ptr<SpriteFrame> frame, float delayUnits = 1);
    float delayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float d) { delayPerUnit_ = d; }
    // Loops of the whole frame list; 0 or less is treated as one by players.
    int loops() const { return loops_; }
    void setLoops(int loops) { loops_ = loops; }
    bool restoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }

    float totalDelayUnits() const;
    // One loop, in seconds.
    float duration() const { return totalDelayUnits() * delayPerUnit_; }

private:
    std::vector<AnimationFrame> frames_;
    float delayPerUnit_ = 0;
    int loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

} // namespace engine
