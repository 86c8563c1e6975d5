#pragma once
#include <string>
#include <vector>

namespace musicsynth {

// A part of the song (intro, verse, chorus...): its length, chords and the patterns it plays.
struct Section {
    std::string name;
    int line = 0;
    int bars = 1;
    // Chord roots as scale degrees, one entry per bar (cycled); an entry of two plays each for half.
    std::vector<std::vector<int>> chords;
    std::vector<int> patterns;
    int gapMin = 0; // 0: the score's default turn spacing
    int gapMax = 0;
};

} // namespace musicsynth
