#pragma once
#include <string>
#include <vector>

namespace musicsynth {

// A key: tonic pitch class and the semitone steps of its scale.
class Scale {
public:
    Scale() = default;
    Scale(int tonic, std::vector<int> intervals);

    // Returns false when the name is unknown; tonic like "C", "F#", "Bb".
    static bool ParseTonic(const std::string& name, int& tonic);
    static bool ParseMode(const std::string& name, std::vector<int>& intervals);

    // Semitones above the tonic of the 0-based degree index, which may run past one octave or below.
    int Semitones(int degreeIndex) const;
    int tonic() const { return tonic_; }
    int size() const { return static_cast<int>(intervals_.size()); }

private:
    int tonic_ = 0;
    std::vector<int> intervals_{0, 2, 4, 5, 7, 9, 11};
};

} // namespace musicsynth
