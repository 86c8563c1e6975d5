#pragma once
#include <vector>

#include "tools/musicsynth/NoteEvent.h"
#include "tools/musicsynth/Score.h"
#include "tools/musicsynth/StereoBuffer.h"

namespace musicsynth {

// Renders the notes of a score into a track of exactly Score::durationSeconds(), normalised to a
// fixed peak. Same score and notes, same samples: noise is seeded from the score's seed.
class Synthesizer {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr float kPeak = 0.89f; // about -1 dBFS, headroom for the encoder

    static StereoBuffer Render(const Score& score, const std::vector<NoteEvent>& notes);
};

} // namespace musicsynth
