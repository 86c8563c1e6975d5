#include <gtest/gtest.h>

#include "TinyScore.h"
#include "tools/musicsynth/Arranger.h"

using namespace musicsynth;

struct PitchCase {
    NoteRef note;
    int chordRoot;
    bool fold;
    int midi;
};

class ArrangerPitch : public ::testing::TestWithParam<PitchCase> {};

// D minor, octave 4: degree 1 is D4 = 62.
TEST_P(ArrangerPitch, FollowsKeyChordAndOctave) {
    Score score = ParseText(kTinyScore);
    std::vector<int> intervals;
    ASSERT_TRUE(Scale::ParseMode("minor", intervals));
    score.scale = Scale(2, intervals);
    Pattern pattern;
    pattern.octave = 4;
    pattern.fold = GetParam().fold;
    EXPECT_EQ(Arranger::Pitch(score, pattern, GetParam().note, GetParam().chordRoot), GetParam().midi);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ArrangerPitch,
    ::testing::Values(PitchCase{{false, false, 1, 0, 0}, 1, false, 62},  // D4
                      PitchCase{{false, false, 3, 0, 0}, 1, false, 65},  // F4, minor third
                      PitchCase{{false, false, 8, 0, 0}, 1, false, 74},  // D5
                      PitchCase{{false, false, 1, -1, 0}, 1, false, 50}, // D3
                      PitchCase{{false, false, 7, 0, 1}, 1, false, 73},  // raised seventh C#5
                      PitchCase{{true, false, 1, 0, 0}, 6, false, 70},   // root of VI: Bb4
                      PitchCase{{true, false, 2, 0, 0}, 5, false, 72},   // third of v (A C E): C5
                      PitchCase{{true, false, 3, 0, 0}, 6, true, 65},    // fifth of VI (F5) folded down to F4
                      PitchCase{{false, true, 1, 1, 0}, 3, false, 74})); // a drum hit plays the tonic

TEST(Arranger, ExpandsStepsTiesAndChords) {
    const Score score = ParseText(kTinyScore);
    const auto notes = Arranger::Arrange(score);
    // Section a (twice): tune has 7 notes in 2 bars and drums 2 per bar; section b: drums only.
    ASSERT_EQ(notes.size(), 2u * (7 + 4) + 4);
    const NoteEvent& first = notes[0];
    EXPECT_DOUBLE_EQ(first.startBeat, 0.0);
    EXPECT_DOUBLE_EQ(first.lengthBeats, 0.5);
    EXPECT_EQ(first.midi, 60);
    EXPECT_TRUE(first.accented);
    EXPECT_DOUBLE_EQ(notes[2].lengthBeats, 1.5); // "5 - -" holds three eighths
    EXPECT_EQ(notes[2].midi, 67);
    // Bar 2 plays the IV chord: F A C.
    EXPECT_EQ(notes[3].midi, 65);
    EXPECT_EQ(notes[4].midi, 69);
    EXPECT_EQ(notes[5].midi, 72);
    EXPECT_EQ(notes[6].midi, 60); // the 'x' hit
    // The second "a" starts after four bars.
    EXPECT_DOUBLE_EQ(notes[15].startBeat, 16.0);
}
