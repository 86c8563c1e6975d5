/*
 * Flattens the score into note events timed in beats from the start of the music. Arrange walks
 * the sections in playing order, repeats each pattern to fill its section, and asks Pitch for the
 * note number under the chord sounding at that step.
 */
#include "tools/musicsynth/Arranger.h"

namespace musicsynth {

int Arranger::Pitch(const Score& score, const Pattern& pattern, const NoteRef& note, int chordRoot) {
    // Octave 4 with tonic 0 gives 60, the MIDI number of middle C.
    const int base = 12 * (pattern.octave + 1) + score.scale.tonic();
    if (note.drum) return base + note.accidental + 12 * note.octaveShift;
    // Chord tones stack in thirds on the scale: root 5 with degree 2 gives index 4 + 2 = 6.
    int index = note.chordTone ? (chordRoot - 1) + 2 * (note.degree - 1) : note.degree - 1;
    int semis = score.scale.Semitones(index);
    // The second modulo keeps negatives in range, so -1 becomes 11. Accidental and octave shift
    // come later and may leave that octave.
    if (note.chordTone && pattern.fold) semis = ((semis % 12) + 12) % 12;
    return base + semis + note.accidental + 12 * note.octaveShift;
}

std::vector<NoteEvent> Arranger::Arrange(const Score& score) {
    std::vector<NoteEvent> events;
    const int bpb = score.beatsPerBar;
    int sectionBar = 0;
    for (int sectionIndex : score.arrangement) {
        const Section& section = score.sections[static_cast<size_t>(sectionIndex)];
        for (int patternIndex : section.patterns) {
            const Pattern& pattern = score.patterns[static_cast<size_t>(patternIndex)];
            const int spb = pattern.stepsPerBar;
            const int total = section.bars * spb;
            const double stepBeats = static_cast<double>(bpb) / spb;
            for (int i = 0; i < total; ++i) {
                const Step& step = pattern.steps[static_cast<size_t>(i % pattern.steps.size())];
                if (step.kind != Step::Kind::Notes) continue;
                int held = 1;
                // Ties are followed across the pattern's wrap-around but not past the section's
                // end.
                while (i + held < total &&
                       pattern.steps[static_cast<size_t>((i + held) % pattern.steps.size())].kind == Step::Kind::Tie)
                    ++held;
                const int bar = i / spb;
                const auto& chord = section.chords[static_cast<size_t>(bar) % section.chords.size()];
                // With 16 steps per bar the second chord starts at step 8; a held note keeps the
                // chord it started on.
                const bool secondHalf = chord.size() > 1 && (i % spb) * 2 >= spb;
                const int root = chord[secondHalf ? 1 : 0];
                for (const NoteRef& note : step.notes) {
                    NoteEvent e;
                    e.instrument = pattern.instrument;
                    e.startBeat = sectionBar * bpb + i * stepBeats;
                    e.lengthBeats = held * stepBeats;
                    e.midi = Pitch(score, pattern, note, root);
                    e.velocity = step.velocity;
                    e.accented = step.accented;
                    events.push_back(e);
                }
            }
        }
        sectionBar += section.bars;
    }
    return events;
}

} // namespace musicsynth
