#pragma once
#include <cstddef>
#include <vector>

namespace musicsynth {

// Where voices are summed: the dry stereo mix and the mono sends to the room and the echo.
struct MixBus {
    explicit MixBus(size_t frames) : left(frames), right(frames), reverb(frames), echo(frames) {}

    std::vector<float> left;
    std::vector<float> right;
    std::vector<float> reverb;
    std::vector<float> echo;

    size_t frames() const { return left.size(); }
};

} // namespace musicsynth
