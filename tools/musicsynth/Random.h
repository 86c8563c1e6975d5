#pragma once

#include <cstdint>

namespace trellune::musicsynth {

// Small seeded generator: the same seed always gives the same noise, on every machine.
class Random {
public:
  explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

  std::uint64_t nextBits() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // Uniform in [-1, 1).
  float bipolar() { return static_cast<float>(static_cast<double>(nextBits() >> 11) * 0x1.0p-52 - 1.0); }

private:
  std::uint64_t state_;
};

}  // namespace trellune::musicsynth
