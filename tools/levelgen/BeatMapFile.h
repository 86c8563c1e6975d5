#pragma once
#include <string>
#include <vector>

namespace levelgen {

// The turns of a level's music, as the music tool writes them (<name>.beats.json).
struct BeatMapFile {
    std::string file;
    double beatInterval = 0.5;
    int beatsPerBar = 4;
    double duration = 0;
    std::vector<int> turnBeats;
    std::vector<double> turns;  // seconds from the music start, ascending

    // Reads and checks a beat map; throws LevelGenError naming the file and the field.
    static BeatMapFile Load(const std::string& path);
};

} // namespace levelgen
