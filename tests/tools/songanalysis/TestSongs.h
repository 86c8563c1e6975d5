#pragma once
#include <cmath>
#include <cstdint>
#include <sndfile.h>
#include <string>
#include <vector>

#include "tools/musicsynth/Arranger.h"
#include "tools/musicsynth/ScoreParser.h"
#include "tools/musicsynth/Synthesizer.h"

// Songs for the analysis tests, rendered by the music synthesiser: beats known to the sample.
namespace testsongs {

// 24 bars at 120 bpm (48 s): kick on one and three, a snare-ish rim on two and four, hats on the
// off-beats, a tune, and a quiet break in the middle.
inline const char* kGroove = R"(title GROOVE
tempo 120
meter 4
key A minor
seed 7
tail 1
bars 24

instrument tune
  osc saw 0.6
  osc sine 0.4 ratio 2
  env 0.005 0.3 0.3 0.2
  filter lowpass 2500 0.7
  volume 0.3
end

instrument kick
  osc sine 1.0 fixed 52 sweep 3.5 0.035
  osc noise 0.08 decay 0.004 filter lowpass 2500
  env 0.001 0.35 0 0.05
  volume 0.6
  accent 1
end

instrument rim
  osc noise 0.6 decay 0.03 filter bandpass 2200 1.5
  env 0.001 0.12 0 0.04
  volume 0.25
end

instrument hat
  osc noise 1.0 filter highpass 7000 0.9
  env 0.002 0.04 0 0.02
  volume 0.12
end

pattern melody tune octave 4
  1! - 3 - 5 - 3 . | 4 - 6 - 5 - - . | 3 - 2 - 1 - 7, . | 1 - - - - - - .
end

pattern kicks kick octave 2 steps 4
  x! . x .
end

pattern rims rim octave 5 steps 4
  . x . x
end

pattern hats hat octave 5
  . x . x . x . x
end

section verse 8
  chords i iv v i
  play melody kicks rims hats
end

section break 4
  chords iv v
  play melody
end

arrange verse break verse break
)";

struct Song {
    int sampleRate = 44100;
    std::vector<float> left, right;
    std::vector<double> beats; // true beat times
};

inline Song Render(const char* text, double tempoScale = 1.0) {
    std::istringstream in(text);
    musicsynth::Score score = musicsynth::ScoreParser::Parse(in, "groove.score");
    score.tempo *= tempoScale;
    const auto notes = musicsynth::Arranger::Arrange(score);
    const musicsynth::StereoBuffer buffer = musicsynth::Synthesizer::Render(score, notes);
    Song s;
    s.sampleRate = buffer.sampleRate;
    s.left = buffer.left;
    s.right = buffer.right;
    for (int i = 0; i < score.beatCount(); ++i) s.beats.push_back(i * score.beatInterval());
    return s;
}

// Writes 16-bit stereo WAV (or, for FLAC and Ogg, those) through libsndfile; false when it cannot.
inline bool Write(const Song& s, const std::string& path, int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16) {
    SF_INFO info{};
    info.samplerate = s.sampleRate;
    info.channels = 2;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) return false;
    std::vector<float> frames(s.left.size() * 2);
    for (size_t i = 0; i < s.left.size(); ++i) frames[2 * i] = s.left[i], frames[2 * i + 1] = s.right[i];
    const sf_count_t n = sf_writef_float(f, frames.data(), static_cast<sf_count_t>(s.left.size()));
    sf_close(f);
    return n == static_cast<sf_count_t>(s.left.size());
}

// The share of detected beats within tol of a true one, matched one to one (F-measure).
inline double FMeasure(const std::vector<double>& found, const std::vector<double>& truth, double tol = 0.07) {
    std::vector<bool> used(truth.size());
    int hits = 0;
    for (double b : found) {
        size_t best = truth.size();
        double bestD = tol;
        for (size_t i = 0; i < truth.size(); ++i)
            if (!used[i] && std::abs(b - truth[i]) <= bestD) bestD = std::abs(b - truth[i]), best = i;
        if (best < truth.size()) used[best] = true, ++hits;
    }
    if (found.empty() || truth.empty()) return 0;
    const double p = static_cast<double>(hits) / static_cast<double>(found.size());
    const double r = static_cast<double>(hits) / static_cast<double>(truth.size());
    return p + r > 0 ? 2 * p * r / (p + r) : 0;
}

inline double NearestDistance(double t, const std::vector<double>& truth) {
    double d = 1e9;
    for (double b : truth) d = std::min(d, std::abs(b - t));
    return d;
}

} // namespace testsongs
