/*
 * Mixes the notes of a score into one bus, then scales and fades the result. Reverb and echo work
 * on what the voices sent them, so they run after the note loop. The channels leave the bus once
 * both are done.
 */
#include "tools/musicsynth/Synthesizer.h"

#include <algorithm>
#include <cmath>

#include "tools/musicsynth/Echo.h"
#include "tools/musicsynth/MixBus.h"
#include "tools/musicsynth/Reverb.h"
#include "tools/musicsynth/Voice.h"

namespace musicsynth {

StereoBuffer Synthesizer::Render(const Score& score, const std::vector<NoteEvent>& notes) {
    const auto frames = static_cast<size_t>(std::lround(score.durationSeconds() * kSampleRate));
    MixBus bus(frames);
    const double beat = score.beatInterval();
    for (size_t i = 0; i < notes.size(); ++i) {
        const NoteEvent& note = notes[i];
        // The note's index varies the seed, so reordering the notes can change the noise.
        const uint64_t seed = (static_cast<uint64_t>(score.seed) << 32) ^ (i * 2654435761ull);
        Voice::Render(score.instruments[static_cast<size_t>(note.instrument)], note, beat, kSampleRate, seed, bus);
    }
    Reverb(kSampleRate).Process(bus.reverb, bus.left, bus.right);
    // A dotted eighth: the classic echo that fills the gaps between eighth notes.
    Echo(kSampleRate, 0.75 * beat).Process(bus.echo, bus.left, bus.right);

    StereoBuffer out;
    out.sampleRate = kSampleRate;
    out.left = std::move(bus.left);
    out.right = std::move(bus.right);

    float peak = 0.0f;
    for (size_t n = 0; n < frames; ++n) peak = std::max({peak, std::abs(out.left[n]), std::abs(out.right[n])});
    // One gain for both channels keeps the stereo balance; a silent track gets gain 1 instead of a
    // division by zero.
    const float gain = peak > 0.0f ? kPeak / peak : 1.0f;
    // The last half second fades out so the track ends in silence whatever still rings.
    const size_t fade = std::min<size_t>(frames, kSampleRate / 2);
    for (size_t n = 0; n < frames; ++n) {
        float g = gain;
        if (n >= frames - fade) g *= static_cast<float>(frames - n) / static_cast<float>(fade);
        out.left[n] *= g;
        out.right[n] *= g;
    }
    return out;
}

} // namespace musicsynth
