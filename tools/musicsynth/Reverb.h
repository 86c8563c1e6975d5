#pragma once
#include <cstddef>
#include <vector>

namespace musicsynth {

// A small room: parallel damped combs into series all-passes, slightly different per side
// so the tail spreads across the stereo field.
class Reverb {
public:
    explicit Reverb(double sampleRate, float roomSize = 0.82f, float damping = 0.35f);

    // Adds the room's answer to the mono send into left and right.
    void Process(const std::vector<float>& send, std::vector<float>& left, std::vector<float>& right);

private:
    struct Comb {
        std::vector<float> buffer;
        size_t index = 0;
        float store = 0.0f;
    };
    struct Allpass {
        std::vector<float> buffer;
        size_t index = 0;
    };
    float feedback_;
    float damping_;
    std::vector<Comb> combs_[2];
    std::vector<Allpass> allpasses_[2];
};

} // namespace musicsynth
