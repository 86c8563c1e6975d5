#pragma once
#include <vector>

#include "tools/songanalysis/BeatTrack.h"

namespace songanalysis {

// A part of the song between two changes of loudness (intro, verse, chorus, break...).
struct SongSection {
    double from = 0;   // seconds, on a beat
    double energy = 0; // the part's loudness against the loudest part, 0..1
};

// Finds where the music changes: the loudness of the few seconds before each bar line against
// the few seconds after it; the clearest changes, a dozen seconds apart at least, start sections.
class SectionFinder {
public:
    static constexpr double kWindow = 6.0;      // seconds heard on each side of a bar line
    static constexpr double kMinSection = 12.0; // seconds

    static std::vector<SongSection> Find(const BeatTrack& track, int beatsPerBar = 4);
};

} // namespace songanalysis
