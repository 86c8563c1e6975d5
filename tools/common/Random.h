#pragma once
#include <cstdint>

namespace tools {

// A small seeded generator with its own arithmetic, so a level or a track comes out the same on
// every compiler and library (the standard distributions are not portable).
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [lo, hi).
    double Range(double lo, double hi) {
        return lo + (hi - lo) * (static_cast<double>(Next() >> 11) / 9007199254740992.0);
    }
    int Int(int lo, int hiInclusive) {
        return lo + static_cast<int>(Next() % static_cast<uint64_t>(hiInclusive - lo + 1));
    }
    bool Chance(double p) { return Range(0, 1) < p; }
    // Uniform in [-1, 1) as a sample value, for noise.
    float Bipolar() { return static_cast<float>(Range(-1, 1)); }

private:
    uint64_t state_;
};

} // namespace tools
