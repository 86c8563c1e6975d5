#pragma once
#include "tools/musicsynth/InstrumentParams.h"
#include "tools/musicsynth/Score.h"
#include "tools/musicsynth/ScoreLines.h"

namespace musicsynth {

// Reads an "instrument NAME" block: its oscillators, envelope, filter, level, pan and sends.
class InstrumentReader {
public:
    // header is the opening line; score holds the instruments defined before this one.
    static InstrumentParams Read(ScoreLines& lines, const Tokens& header, const Score& score);

private:
    static void ReadSetting(const ScoreLines& lines, const Tokens& t, InstrumentParams& inst);
    static void ReadOscillator(const ScoreLines& lines, const Tokens& t, InstrumentParams& inst);
    // "TYPE CUTOFF [Q]" starting at t[i]; returns the index after what it read.
    static size_t ReadFilter(const ScoreLines& lines, const Tokens& t, size_t i, FilterParams& spec);
};

} // namespace musicsynth
