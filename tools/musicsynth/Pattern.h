#pragma once
#include <string>
#include <vector>

namespace musicsynth {

// One pitch written in a pattern: a scale degree, or a tone of the current chord.
struct NoteRef {
    bool chordTone = false; // degree counts chord tones (1 root, 2 third, 3 fifth, 4 seventh...)
    bool drum = false;      // an 'x' hit: plays the pattern's tonic
    int degree = 1;
    int octaveShift = 0;
    int accidental = 0; // semitones
};

struct Step {
    enum class Kind { Rest, Tie, Notes };
    Kind kind = Kind::Rest;
    std::vector<NoteRef> notes;
    float velocity = 0.75f;
    bool accented = false;
};

struct Pattern {
    std::string name;
    int line = 0;
    int instrument = 0;
    int octave = 4;
    int stepsPerBar = 8;
    bool fold = false; // chord tones are folded into one octave above the base, for smooth pads
    std::vector<Step> steps;

    int bars() const { return static_cast<int>(steps.size()) / stepsPerBar; }
};

} // namespace musicsynth
