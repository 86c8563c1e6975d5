#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace musicsynth {

// When the cube turns, for the level generator. Written as JSON:
//   title         level title from the score
//   tempo         beats per minute
//   beatsPerBar   beats in one bar
//   beatInterval  seconds per beat (60 / tempo)
//   firstBeat     time of beat 0 in seconds (the music starts on it)
//   beatCount     beats of music; beat i sounds at firstBeat + i * beatInterval
//   duration      length of the audio file in seconds, ring-out included
//   turnBeats     beat index of every turn, ascending; neighbours are at least 2 beats apart
//   turns         the same turns in seconds from the start of the track
struct BeatMap {
    std::string title;
    double tempo = 120.0;
    int beatsPerBar = 4;
    double beatInterval = 0.5;
    double firstBeat = 0.0;
    int beatCount = 0;
    double duration = 0.0;
    std::vector<int> turnBeats;

    double TurnTime(size_t i) const { return firstBeat + turnBeats[i] * beatInterval; }
    std::string ToJson() const;
};

} // namespace musicsynth
