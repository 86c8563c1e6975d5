/*
 * Translates key names into numbers and scale degrees into semitones. The parsers write their
 * output only on success, so a caller's value survives an unknown name.
 */
#include "tools/musicsynth/Scale.h"

#include <map>
#include <utility>

namespace musicsynth {

Scale::Scale(int tonic, std::vector<int> intervals) : tonic_(tonic), intervals_(std::move(intervals)) {}

bool Scale::ParseTonic(const std::string& name, int& tonic) {
    static const std::map<char, int> letters{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    if (name.empty() || name.size() > 2) return false;
    auto it = letters.find(name[0]);
    if (it == letters.end()) return false;
    int pc = it->second;
    if (name.size() == 2) {
        if (name[1] == '#')
            pc += 1;
        else if (name[1] == 'b')
            pc -= 1;
        else
            return false;
    }
    // Wraps both ends into 0 to 11: "Cb" goes from -1 to 11 and "B#" from 12 to 0.
    tonic = (pc + 12) % 12;
    return true;
}

bool Scale::ParseMode(const std::string& name, std::vector<int>& intervals) {
    static const std::map<std::string, std::vector<int>> modes{
        {"major", {0, 2, 4, 5, 7, 9, 11}},     {"minor", {0, 2, 3, 5, 7, 8, 10}},
        {"dorian", {0, 2, 3, 5, 7, 9, 10}},    {"phrygian", {0, 1, 3, 5, 7, 8, 10}},
        {"lydian", {0, 2, 4, 6, 7, 9, 11}},    {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
        {"harmonic", {0, 2, 3, 5, 7, 8, 11}},  {"pentatonic", {0, 2, 4, 7, 9}},
        {"minorpentatonic", {0, 3, 5, 7, 10}},
    };
    auto it = modes.find(name);
    if (it == modes.end()) return false;
    intervals = it->second;
    return true;
}

int Scale::Semitones(int degreeIndex) const {
    const int n = size();
    // Rounds towards minus infinity so that index stays within the table. In major, degree index
    // -1 gives octave -1 and index 6, so 11 - 12 = -1. The scale must have at least one interval,
    // as n is the divisor.
    int octave = degreeIndex >= 0 ? degreeIndex / n : -((-degreeIndex + n - 1) / n);
    int index = degreeIndex - octave * n;
    return intervals_[static_cast<size_t>(index)] + 12 * octave;
}

} // namespace musicsynth
