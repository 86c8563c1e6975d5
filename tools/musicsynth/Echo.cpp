/*
 * Mixes a stereo echo into the left and right buffers. The mono send enters the left delay line,
 * whose filtered output feeds the right one and comes back, so repeats alternate sides.
 */
#include "tools/musicsynth/Echo.h"

#include <algorithm>

namespace musicsynth {

Echo::Echo(double sampleRate, double delaySeconds, float feedback)
    : left_(std::max<size_t>(1, static_cast<size_t>(delaySeconds * sampleRate))),
      right_(left_.size()),
      feedback_(feedback) {}

void Echo::Process(const std::vector<float>& send, std::vector<float>& left, std::vector<float>& right) {
    for (size_t n = 0; n < send.size(); ++n) {
        // Read before the slot is overwritten, which makes the delay exactly one buffer length.
        const float outLeft = left_[index_];
        const float outRight = right_[index_];
        toneLeft_ += 0.45f * (outLeft - toneLeft_);
        toneRight_ += 0.45f * (outRight - toneRight_);
        left_[index_] = send[n] + toneRight_ * feedback_;
        right_[index_] = toneLeft_ * feedback_;
        if (++index_ == left_.size()) index_ = 0;
        left[n] += outLeft;
        right[n] += outRight;
    }
}

} // namespace musicsynth
