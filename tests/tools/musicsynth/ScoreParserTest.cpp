/*
 * Parses the tiny score once as it stands and checks the fields it yields, then once per table row
 * with a single piece of text broken. A broken score must raise a ScoreError that carries the file
 * name, the line and the problem. The expected line numbers count lines of the shared text, so
 * adding or removing a line there shifts them.
 */
#include <cctype>
#include <gtest/gtest.h>

#include "TinyScore.h"
#include "tools/musicsynth/ScoreError.h"
#include "tools/musicsynth/ScoreParser.h"

using namespace musicsynth;

TEST(ScoreParser, ReadsTheTinyScore) {
    const Score score = ParseText(kTinyScore);
    EXPECT_EQ(score.title, "TINY");
    EXPECT_DOUBLE_EQ(score.tempo, 120.0);
    EXPECT_EQ(score.beatsPerBar, 4);
    ASSERT_EQ(score.instruments.size(), 2u);
    EXPECT_EQ(score.instruments[0].oscillators.size(), 2u);
    // Stops here if the filter is absent, because the next line dereferences the optional.
    ASSERT_TRUE(score.instruments[0].oscillators[1].filter.has_value());
    EXPECT_EQ(score.instruments[0].oscillators[1].filter->type, FilterType::Highpass);
    EXPECT_FLOAT_EQ(score.instruments[1].oscillators[0].sweep, 3.0f);
    ASSERT_EQ(score.patterns.size(), 2u);
    // The 16 steps at 8 to the bar make 2 bars; the '|' is no step of its own.
    EXPECT_EQ(score.patterns[0].bars(), 2);
    EXPECT_EQ(score.patterns[1].stepsPerBar, 4);
    EXPECT_TRUE(score.patterns[0].steps[0].accented);
    // Steps count from 0 and rests count too: 1! . 3 . 5 - puts the first '-' at index 5.
    EXPECT_EQ(score.patterns[0].steps[5].kind, Step::Kind::Tie);
    // Sections are stored by index in the order they are defined: a is 0, b is 1.
    EXPECT_EQ(score.arrangement, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(score.sections[1].gapMin, 3);
    EXPECT_EQ(score.totalBars(), 6);
    EXPECT_DOUBLE_EQ(score.durationSeconds(), 12.5);
}

struct BadLine {
    std::string find;    // text of the tiny score to replace
    std::string replace; // the broken version
    int line;            // line the error must name
    std::string message; // part of the message
};

class ScoreParserErrors : public ::testing::TestWithParam<BadLine> {};

// Replaces the first occurrence only, so a row whose text occurs more than once needs enough
// context in `find` to hit the right place.
TEST_P(ScoreParserErrors, NameFileLineAndProblem) {
    const BadLine& bad = GetParam();
    std::string text = kTinyScore;
    const auto at = text.find(bad.find);
    // Without this a changed tiny score could leave a row with nothing to replace.
    ASSERT_NE(at, std::string::npos) << bad.find;
    text.replace(at, bad.find.size(), bad.replace);
    try {
        ParseText(text, "levels/bad.score");
        FAIL() << "no error for " << bad.replace;
    } catch (const ScoreError& e) {
        EXPECT_EQ(e.line(), bad.line);
        const std::string what = e.what();
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test, for example "levels/bad.score:3: ".
        EXPECT_EQ(what.rfind("levels/bad.score:" + std::to_string(bad.line) + ": ", 0), 0u) << what;
        EXPECT_NE(what.find(bad.message), std::string::npos) << what;
    }
}

// The reported line is not always the edited one. A pattern short of a step is reported at its
// header (24, not 25), a section of the wrong length at its play line (34, not 32), and a missing
// 'end' where the block opens (37).
INSTANTIATE_TEST_SUITE_P(
    Table, ScoreParserErrors,
    ::testing::Values(BadLine{"tempo 120", "tempo fast", 3, "expected beats per minute"},
                      BadLine{"tempo 120", "tempo 1000", 3, "between 40 and 300"},
                      BadLine{"key C major", "key H major", 5, "unknown key note 'H'"},
                      BadLine{"key C major", "key C blues", 5, "unknown scale 'blues'"},
                      BadLine{"bars 6", "bars 7", 9, "arrangement plays 6"},
                      BadLine{"  osc sine 1.0\n", "  osc wobble 1.0\n", 12, "unknown waveform 'wobble'"},
                      BadLine{"  env 0.01 0.1 0.5 0.1", "  env 0.01 0.1", 14, "takes 4 values"},
                      BadLine{"  accent 1\nend\n\ninstrument kick", "  loudness 1\nend\n\ninstrument kick", 15,
                              "unknown instrument setting 'loudness'"},
                      BadLine{"1! . 3 .", "1! . q3 .", 25, "bad step 'q3'"},
                      BadLine{"x . . .\nend", "x . .\nend", 24, "not a whole number"},
                      BadLine{"5 - - . |", "5 - - |", 25, "bar before '|' has 7 steps"},
                      BadLine{"pattern drums kick", "pattern drums snare", 28, "unknown instrument 'snare'"},
                      BadLine{"  chords I IV", "  chords I IX", 33, "bad chord 'IX'"},
                      BadLine{"  play tune drums", "  play tune drum", 34, "unknown pattern 'drum'"},
                      BadLine{"section a 2", "section a 3", 34, "does not fit the 3 bars"},
                      BadLine{"arrange a b a", "arrange a c a", 42, "unknown section 'c'"},
                      BadLine{"seed 3", "volume 3", 6, "unknown statement 'volume'"},
                      BadLine{"  play drums\nend\n\narrange a b a\n", "  play drums\n", 37, "has no 'end'"}),
    [](const ::testing::TestParamInfo<BadLine>& info) {
        // Named after the line and the message, so a failure reads like the error itself.
        std::string name = "line" + std::to_string(info.param.line) + "_";
        // Test names may hold only letters, digits and underscores. The cast is needed because
        // isalnum is undefined for negative char values.
        for (char c : info.param.message) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        // The index keeps names unique even if two rows share line and message: the third row
        // becomes line5_unknown_key_note__H__2.
        return name + "_" + std::to_string(info.index);
    });
