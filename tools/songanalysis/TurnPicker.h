#pragma once
#include <string>
#include <vector>

#include "tools/songanalysis/BeatTrack.h"

namespace songanalysis {

enum class Difficulty { Easy, Normal, Hard };

// "easy", "normal", "hard"; false for anything else.
bool ParseDifficulty(const std::string& text, Difficulty& out);
const char* DifficultyName(Difficulty d);

// The turns of a song's level, on its beats. Bars start on the beat the low band marks most
// (the kick on one). Easy turns on the strong beat of every second bar; normal on the strong
// beats (one and three) where the music leans, and at the latest every six beats; hard on most
// beats and on strong off-beat onsets. Never two turns closer than the cube can take them.
struct TurnPlan {
    std::vector<double> turns; // seconds
    std::vector<int> grid;     // each turn's place on the beat grid (beats, or quarter beats when hard)
    int gridPerBeat = 1;
    int beatsPerBar = 4;
    int downbeat = 0; // index of the first bar's first beat
};

class TurnPicker {
public:
    static constexpr double kLeadSeconds = 2.0; // the first turn comes after the cube gets going
    static double MinGap(Difficulty d);         // seconds between two turns at least

    static TurnPlan Pick(const BeatTrack& track, Difficulty difficulty);
    // How hard the music hits on each beat: low band (kick, bass) and onsets, scaled to 0..~3.
    static std::vector<double> BeatStrengths(const BeatTrack& track);
};

} // namespace songanalysis
