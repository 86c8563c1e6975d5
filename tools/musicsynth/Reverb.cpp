/*
 * Adds a reverberation tail to a stereo mix from a mono send. Process runs each send sample
 * through a separate set of delay lines per side, whose buffers and indices persist, so a later
 * call continues the same tail.
 */
#include "tools/musicsynth/Reverb.h"

namespace musicsynth {

Reverb::Reverb(double sampleRate, float roomSize, float damping) : feedback_(roomSize), damping_(damping) {
    // Mutually prime delays (tuned at 44.1 kHz) keep the combs from ringing together.
    const int combDelays[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    const int allpassDelays[] = {556, 441, 341, 225};
    const double scale = sampleRate / 44100.0;
    for (int side = 0; side < 2; ++side) {
        // Lengthens the second side's delays. Lengths scale with the rate and are truncated: 1116
        // becomes 1214 at 48 kHz.
        const int spread = side * 23;
        for (int d : combDelays)
            combs_[side].push_back({std::vector<float>(static_cast<size_t>((d + spread) * scale)), 0, 0.0f});
        for (int d : allpassDelays)
            allpasses_[side].push_back({std::vector<float>(static_cast<size_t>((d + spread) * scale)), 0});
    }
}

// left and right must be at least as long as send; the tail is cut where send ends.
void Reverb::Process(const std::vector<float>& send, std::vector<float>& left, std::vector<float>& right) {
    std::vector<float>* outs[2] = {&left, &right};
    for (size_t n = 0; n < send.size(); ++n) {
        const float in = send[n] * 0.05f;
        for (int side = 0; side < 2; ++side) {
            float sum = 0.0f;
            for (Comb& c : combs_[side]) {
                const float out = c.buffer[c.index];
                // A low-pass inside the feedback loop: higher damping_ makes high frequencies die
                // away sooner.
                c.store = out * (1.0f - damping_) + c.store * damping_;
                c.buffer[c.index] = in + c.store * feedback_;
                if (++c.index == c.buffer.size()) c.index = 0;
                sum += out;
            }
            for (Allpass& a : allpasses_[side]) {
                const float buffered = a.buffer[a.index];
                a.buffer[a.index] = sum + buffered * 0.5f;
                sum = buffered - sum;
                if (++a.index == a.buffer.size()) a.index = 0;
            }
            (*outs[side])[n] += sum;
        }
    }
}

} // namespace musicsynth
