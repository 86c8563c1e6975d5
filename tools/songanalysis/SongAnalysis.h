#pragma once
#include <string>
#include <vector>

#include "tools/songanalysis/BeatTrack.h"
#include "tools/songanalysis/SectionFinder.h"
#include "tools/songanalysis/SongDecoder.h"

namespace songanalysis {

// Everything a level is made from, kept in the song's cache folder as analysis.json so a song
// is listened to once.
struct SongAnalysis {
    static constexpr int kVersion = 1; // a cache of another version is analysed again

    std::string id;    // content hash of the file
    std::string title; // from the file name
    double seconds = 0;
    BeatTrack track; // the rows are not kept in the cache; beats, tempo and onsets are
    std::vector<SongSection> sections;
    double clarity = 0; // how much of the onset row repeats a beat later (0 none, 1 all)

    std::string ToJson() const;
    // False (error says why) for a file that is not an analysis of this version.
    static bool FromJson(const std::string& text, SongAnalysis& out, std::string& error);
};

// Listens to a decoded song: beats (aubio, mended by BeatAligner), sections, and whether there is
// anything to play to. Throws SongError for silence and for music without a pulse.
class SongAnalyser {
public:
    static constexpr double kMinClarity = 0.1;
    static constexpr int kMinBeats = 32;

    static SongAnalysis Analyse(const DecodedSong& song, const std::string& id, const std::string& title,
                                const Progress& progress = {});
};

} // namespace songanalysis
