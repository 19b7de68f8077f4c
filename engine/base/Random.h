// The one random generator of the process; tests seed it to get repeatable runs.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

std::mt19937& rng();
void seedRandom(uint32_t seed);
// Uniform whole number in [lo, hi]; lo when hi < lo.
int randomInt(int lo, int hi);
// Uniform in [0, 1).
float random01();

} // namespace engine
