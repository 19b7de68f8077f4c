// A frame animation from numbered pictures, in the argument order some
// callers still use; ZUVOCreateAnimationByNumAndStr is the one to call.
#pragma once

#include "engine/base/Types.h"

namespace engine {
class Animation;
}

// The frames named by a printf pattern numbered 1 to count, delay seconds each.
engine::Ptr<engine::Animation> makeLoginAnimation(const char* pattern, int count, float delay);
