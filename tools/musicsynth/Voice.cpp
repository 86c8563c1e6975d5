/*
 * Adds one note to the bus sample by sample. Oscillators are panned and summed per channel,
 * filtered if the instrument has a filter, then scaled by envelope, velocity and volume. One
 * envelope value drives both cutoff and loudness, so it advances once per frame.
 */
#include "tools/musicsynth/Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "tools/musicsynth/Envelope.h"
#include "tools/musicsynth/Filter.h"
#include "tools/musicsynth/Oscillator.h"

namespace musicsynth {

void Voice::Render(const InstrumentParams& instrument, const NoteEvent& note, double beatSeconds, double sampleRate,
                   uint64_t seed, MixBus& bus) {
    const long start = std::lround(note.startBeat * beatSeconds * sampleRate);
    const long off = std::max(1L, std::lround(note.lengthBeats * beatSeconds * sampleRate));
    Envelope envelope(instrument.envelope, sampleRate, off);
    // A note starting at or past the bus's end gives zero or fewer frames and is dropped; a longer
    // tail is cut there.
    const long frames = std::min<long>(envelope.length(), static_cast<long>(bus.frames()) - start);
    if (frames <= 0) return;

    // MIDI 69 is 440 Hz and 12 steps double it, so 81 gives 880 Hz.
    const double noteHz = 440.0 * std::pow(2.0, (note.midi - 69) / 12.0);
    std::vector<Oscillator> oscillators;
    std::vector<float> gainLeft, gainRight;
    oscillators.reserve(instrument.oscillators.size());
    for (size_t i = 0; i < instrument.oscillators.size(); ++i) {
        const OscillatorParams& spec = instrument.oscillators[i];
        oscillators.emplace_back(spec, noteHz, sampleRate, seed * 131 + i);
        // Equal-power pan, unity in the middle.
        const double pan = std::clamp(static_cast<double>(instrument.pan + spec.pan), -1.0, 1.0);
        // Pan -1..1 maps to 0..pi/2: in the middle both gains are 1, and fully right they are 0
        // and about 1.41.
        const double angle = (pan + 1.0) * std::numbers::pi / 4.0;
        gainLeft.push_back(static_cast<float>(std::cos(angle) * std::numbers::sqrt2));
        gainRight.push_back(static_cast<float>(std::sin(angle) * std::numbers::sqrt2));
    }
    std::optional<Filter> filterLeft, filterRight;
    if (instrument.filter) {
        filterLeft.emplace(instrument.filter->type, sampleRate);
        filterRight.emplace(instrument.filter->type, sampleRate);
    }

    const float gain = note.velocity * instrument.volume;
    for (long n = 0; n < frames; ++n) {
        const float env = envelope.Next();
        // The cutoff follows the envelope every 32 samples, not at each one; n = 0 qualifies, so
        // the filters are set before their first sample.
        if (filterLeft && n % 32 == 0) {
            const double cutoff = instrument.filter->cutoff + instrument.filter->envAmount * env;
            filterLeft->Set(cutoff, instrument.filter->q);
            filterRight->Set(cutoff, instrument.filter->q);
        }
        float left = 0.0f, right = 0.0f;
        for (size_t i = 0; i < oscillators.size(); ++i) {
            const float s = oscillators[i].Next();
            left += s * gainLeft[i];
            right += s * gainRight[i];
        }
        if (filterLeft) {
            left = filterLeft->Process(left);
            right = filterRight->Process(right);
        }
        const float amp = env * gain;
        const size_t at = static_cast<size_t>(start + n);
        bus.left[at] += left * amp;
        bus.right[at] += right * amp;
        // Taken after amp, so the sends follow the note's loudness; halving the sum keeps equal
        // channels at their own level.
        const float mono = 0.5f * (left + right) * amp;
        bus.reverb[at] += mono * instrument.reverb;
        bus.echo[at] += mono * instrument.echo;
    }
}

} // namespace musicsynth
