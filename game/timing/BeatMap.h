#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// When the cube turns: written with a level's music (<name>.beats.json), read by the level
// generator, the autoplay and the game's turn timing; the level scene names its beat map. As JSON:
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

    // Reads and checks a beat map's text: at least one turn, one beat index per turn, turns
    // positive, ascending and inside the music. Nothing when it is not one, with `error` naming
    // the file and the JSON path ("piano.beats.json: /turns/3: expected seconds").
    static std::optional<BeatMap> Parse(std::string_view text, const std::string& file, std::string& error);
    // The file's text; written by hand rather than dumped, so the turn lists stay a few lines long.
    std::string ToJson() const;
};

} // namespace game
