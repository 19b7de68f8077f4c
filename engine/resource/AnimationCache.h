// Frame animations kept by name ("TOUCH_CIRCLE"), built once and played by many.
#pragma once

#include "engine/resource/Animation.h"

#include <string>
#include <unordered_map>

namespace engine {

class AnimationCache {
public:
    static AnimationCache& instance();

    void addAnimation(Ptr<Animation> animation, const std::string& name);
    // nullptr when missing.
    Ptr<Animation> getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAll() { animations_.clear(); }

private:
    AnimationCache() = default;
    std::unordered_map<std::string, Ptr<Animation>> animations_;
};

} // namespace engine
