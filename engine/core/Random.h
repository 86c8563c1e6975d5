#pragma once
#include <cstdint>

namespace engine {

// Uniform random numbers from a seedable generator (xoshiro128**), the same sequence on every
// platform for a given seed, so tests can fix it.
class Random {
public:
    explicit Random(uint64_t seed = 1) { SetSeed(seed); }
    void SetSeed(uint64_t seed);
    uint32_t NextUInt();
    float value();                     // [0, 1]
    float Range(float min, float max); // [min, max]
    int Range(int min, int max);       // [min, max), min when max <= min

private:
    uint32_t s_[4];
};

} // namespace engine
