/*
 * Keeps one process-wide map from names to shared animations.
 */
#include "engine/resource/AnimationCache.h"

namespace engine {

AnimationCache& AnimationCache::instance()
{
    static AnimationCache cache;
    return cache;
}

void AnimationCache::addAnimation(Ptr<Animation> animation, const std::string& name)
{
    // A name already in use gets the new animation; holders of the old one keep it alive through
    // their own Ptr.
    animations_[name] = std::move(animation);
}

Ptr<Animation> AnimationCache::getAnimation(const std::string& name) const
{
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second;
}

void AnimationCache::removeAnimation(const std::string& name)
{
    animations_.erase(name);
}

} // namespace engine
