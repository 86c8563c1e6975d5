#pragma once
#include <functional>
#include <string>
#include <vector>

namespace songanalysis {

// A song as the analysis hears it: one channel at one rate.
struct DecodedSong {
    int sampleRate = 0;
    std::vector<float> mono;

    double seconds() const { return sampleRate > 0 ? static_cast<double>(mono.size()) / sampleRate : 0.0; }
};

// Told the fraction done (0..1); returns false to stop the work.
using Progress = std::function<bool(double)>;

// Decodes any file libsndfile reads (WAV, FLAC, Ogg Vorbis/Opus, MP3 ...) to mono floats, folded
// down to at most 22,050 Hz: beats need no more, and it halves the analysis. Throws SongError.
class SongDecoder {
public:
    static constexpr double kMaxSeconds = 20 * 60; // longer files are refused before they are read
    static constexpr int kMaxRate = 22050;

    static DecodedSong Decode(const std::string& path, const Progress& progress = {}, double maxSeconds = kMaxSeconds);
};

} // namespace songanalysis
