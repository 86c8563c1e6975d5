#pragma once
#include <string>
#include <vector>

namespace tools {

// When the cube turns: written with a level's music (<name>.beats.json), read by the level
// generator and the autoplay. As JSON:
//   title         level title from the score
//   tempo         beats per minute
//   beatsPerBar   beats in one bar
//   beatInterval  seconds per beat (60 / tempo)
//   firstBeat     time of beat 0 in seconds (the music starts on it)
//   beatCount     beats of music; beat i sounds at firstBeat + i * beatInterval
//   duration      length of the audio file in seconds, ring-out included
//   turnBeats     beat index of every turn, ascending; neighbours are at least 2 beats apart
//   turns         the same turns in seconds from the start of the track
// title, tempo, firstBeat and beatCount only describe the track: a file may leave them out.
class BeatMap {
public:
    std::string title;
    double tempo = 120.0;
    int beatsPerBar = 4;
    double beatInterval = 0.5;
    double firstBeat = 0.0;
    int beatCount = 0;
    double duration = 0.0;
    std::vector<int> turnBeats;
    std::vector<double> turns;

    // Reads and checks a beat map: at least one turn, one beat index per turn, turns positive,
    // ascending and inside the music. Throws BeatMapError naming the file and the JSON path.
    static BeatMap Load(const std::string& path);
    // The same checks on a file's text; `file` names it in the errors.
    static BeatMap Parse(const std::string& text, const std::string& file);
    // The file's text; written by hand rather than dumped, so the turn lists stay a few lines long.
    std::string ToJson() const;
    // Writes ToJson() to path; throws BeatMapError when it cannot.
    void Save(const std::string& path) const;
};

} // namespace tools
