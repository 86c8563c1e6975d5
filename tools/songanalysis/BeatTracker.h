#pragma once
#include "tools/songanalysis/BeatTrack.h"
#include "tools/songanalysis/SongDecoder.h"

namespace songanalysis {

// Finds the beats with aubio's tempo tracker and the onsets with its onset detector, in one pass
// over the song, then moves each beat onto the onset peak it stands for (the tracker reports a
// beat on its hop grid and a little late).
class BeatTracker {
public:
    static constexpr unsigned kWindow = 1024;
    static constexpr unsigned kHop = 256;

    static BeatTrack Track(const DecodedSong& song, const Progress& progress = {});
};

} // namespace songanalysis
