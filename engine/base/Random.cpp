#include "engine/base/Random.h"

#include <cmath>

namespace engine {

std::mt19937& rng()
{
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

void seedRandom(uint32_t seed)
{
    rng().seed(seed);
}

int randomInt(int lo, int hi)
{
    if (hi <= lo)
        return lo;
    return std::uniform_int_distribution<int>(lo, hi)(rng());
}

float random01()
{
    // The float distribution can round up to 1.0; keep the interval half-open.
    float v = std::uniform_real_distribution<float>(0.0f, 1.0f)(rng());
    return v < 1.0f ? v : std::nextafter(1.0f, 0.0f);
}

} // namespace engine
