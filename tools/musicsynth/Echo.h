#pragma once
#include <cstddef>
#include <vector>

namespace musicsynth {

// Ping-pong delay locked to the tempo; each repeat crosses sides and gets a little darker.
class Echo {
public:
    Echo(double sampleRate, double delaySeconds, float feedback = 0.38f);

    void Process(const std::vector<float>& send, std::vector<float>& left, std::vector<float>& right);

private:
    std::vector<float> left_;
    std::vector<float> right_;
    size_t index_ = 0;
    float feedback_;
    float toneLeft_ = 0.0f;
    float toneRight_ = 0.0f;
};

} // namespace musicsynth
