#pragma once
#include <vector>

namespace musicsynth {

// A rendered track: two channels of float samples in -1..1.
struct StereoBuffer {
    int sampleRate = 44100;
    std::vector<float> left;
    std::vector<float> right;

    double seconds() const { return static_cast<double>(left.size()) / sampleRate; }
};

} // namespace musicsynth
