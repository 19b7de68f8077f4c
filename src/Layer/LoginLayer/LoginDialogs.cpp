/*
 * Forwards to ZUVOCreateAnimationByNumAndStr with count moved ahead of pattern, delay unchanged.
 */
#include "Layer/LoginLayer/LoginDialogs.h"

#include "Singleton/ZUVOEffects.h"

engine::Ptr<engine::Animation> makeLoginAnimation(const char* pattern, int count, float delay)
{
    return ZUVOCreateAnimationByNumAndStr(count, pattern, delay);
}
