#pragma once
#include <vector>

#include "tools/musicsynth/NoteEvent.h"
#include "tools/musicsynth/Score.h"

namespace musicsynth {

// Lays the sections out in playing order and turns every pattern step into notes, in a stable
// order (by section, pattern, step) so rendering is reproducible.
class Arranger {
public:
    static std::vector<NoteEvent> Arrange(const Score& score);

    // MIDI pitch of a written note against a chord root (a scale degree, 1-based).
    static int Pitch(const Score& score, const Pattern& pattern, const NoteRef& note, int chordRoot);
};

} // namespace musicsynth
