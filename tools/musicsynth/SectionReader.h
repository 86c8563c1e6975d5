#pragma once
#include "tools/musicsynth/Score.h"
#include "tools/musicsynth/ScoreLines.h"
#include "tools/musicsynth/Section.h"

namespace musicsynth {

// Reads a "section NAME BARS" block: its chords, the patterns it plays and its turn spacing.
class SectionReader {
public:
    // header is the opening line; score holds the patterns and sections defined before it.
    static Section Read(ScoreLines& lines, const Tokens& header, const Score& score);
    // "gaps MIN MAX": the shortest and the longest gap between turns, in beats.
    static void ReadGaps(const ScoreLines& lines, const Tokens& t, int& lo, int& hi);

private:
    static void ReadChords(const ScoreLines& lines, const Tokens& t, Section& s);
    static void ReadPlay(const ScoreLines& lines, const Tokens& t, const Score& score, Section& s);
    // A chord root as a scale degree, 1-7 or I-VII.
    static int ReadChordRoot(const ScoreLines& lines, const std::string& text);
};

} // namespace musicsynth
