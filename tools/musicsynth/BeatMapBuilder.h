#pragma once
#include <vector>

#include "tools/common/BeatMapFile.h"
#include "tools/musicsynth/NoteEvent.h"
#include "tools/musicsynth/Score.h"

namespace musicsynth {

// Chooses the turns: every beat gets a strength from the onsets that land on it (weighted by
// their instrument's accent and velocity, doubled when marked '!', plus a little for the bar's
// strong beats); then the set of beats with the best total is picked under the spacing rules of
// each section (gaps in beats, never under 2), with a penalty for the same gap twice in a row.
class BeatMapBuilder {
public:
    static tools::BeatMap Build(const Score& score, const std::vector<NoteEvent>& notes);
    static std::vector<double> BeatStrengths(const Score& score, const std::vector<NoteEvent>& notes);
};

} // namespace musicsynth
