/*
 * Builds frame animations and adds up their length in delay units, which the header turns into
 * seconds.
 */
#include "engine/resource/Animation.h"

namespace engine {

Ptr<Animation> Animation::create(std::vector<AnimationFrame> frames, float delayPerUnit, int loops)
{
    auto animation = std::make_shared<Animation>();
    animation->frames_ = std::move(frames);
    animation->delayPerUnit_ = delayPerUnit;
    animation->loops_ = loops;
    return animation;
}

// Three frames with a delay of 0.1 give 3 units, so one loop lasts about 0.3 seconds.
Ptr<Animation> Animation::createWithSpriteFrames(const std::vector<Ptr<SpriteFrame>>& frames, float delay, int loops)
{
    std::vector<AnimationFrame> list;
    list.reserve(frames.size());
    for (const auto& f : frames)
        list.push_back({f, 1});
    return create(std::move(list), delay, loops);
}

void Animation::addSpriteFrame(Ptr<SpriteFrame> frame, float delayUnits)
{
    frames_.push_back({std::move(frame), delayUnits});
}

// Summed anew on each call, so frames added later count at once; 0 without frames.
float Animation::totalDelayUnits() const
{
    float total = 0;
    for (const auto& f : frames_)
        total += f.delayUnits;
    return total;
}

} // namespace engine
