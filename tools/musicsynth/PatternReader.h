#pragma once
#include "tools/musicsynth/Pattern.h"
#include "tools/musicsynth/Score.h"
#include "tools/musicsynth/ScoreLines.h"

namespace musicsynth {

// Reads a "pattern NAME INSTRUMENT [options]" block: its steps, bar by bar.
class PatternReader {
public:
    // header is the opening line; score holds the instruments and patterns defined before it.
    static Pattern Read(ScoreLines& lines, const Tokens& header, const Score& score);

private:
    static void ReadOptions(const ScoreLines& lines, const Tokens& header, const Score& score, Pattern& p);
    // One step: '.', '-', or notes joined by '+', with '!' (accent) or '?' (soft) at the end.
    static Step ReadStep(const ScoreLines& lines, const std::string& token);
    static NoteRef ReadNote(const ScoreLines& lines, const std::string& text, const std::string& token);
};

} // namespace musicsynth
