/*
 * Splits a song where its loudness changes at a bar line. Bar lines are scored by the difference
 * in level on their two sides, accepted from the strongest down while they keep their distance
 * from those already taken, then put back in time order. Each resulting part is finally rated
 * against the loudest one.
 */
#include "tools/songanalysis/SectionFinder.h"

#include <algorithm>
#include <cmath>

namespace songanalysis {
namespace {

// Mean loudness in decibels over [from, to).
double Level(const BeatTrack& t, double from, double to) {
    const auto a = static_cast<size_t>(std::max(0.0, from / t.hopSeconds));
    const auto b = std::min(t.energy.size(), static_cast<size_t>(std::max(0.0, to / t.hopSeconds)));
    // An empty range reads as -120 dB, the same value that the 1e-12 floor below gives for pure
    // silence.
    if (b <= a) return -120;
    double sum = 0;
    for (size_t h = a; h < b; ++h) sum += static_cast<double>(t.energy[h]) * t.energy[h];
    return 10 * std::log10(sum / static_cast<double>(b - a) + 1e-12);
}

} // namespace

std::vector<SongSection> SectionFinder::Find(const BeatTrack& track, int beatsPerBar) {
    std::vector<SongSection> out;
    if (track.beats.empty() || track.hopSeconds <= 0) return out;
    const double end = static_cast<double>(track.energy.size()) * track.hopSeconds;
    struct Candidate {
        double at, change;
    };
    std::vector<Candidate> candidates;
    // The first beat is taken as the start of a bar. beatsPerBar must be above zero, since it is
    // also the step of this loop.
    for (size_t i = static_cast<size_t>(beatsPerBar); i < track.beats.size(); i += static_cast<size_t>(beatsPerBar)) {
        const double at = track.beats[i];
        if (at < kMinSection || at > end - kMinSection) continue;
        candidates.push_back({at, std::abs(Level(track, at, at + kWindow) - Level(track, at - kWindow, at))});
    }
    // The clearest changes first; a change of under 2 dB is the music breathing, not a new part.
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.change > b.change; });
    // The start of the song is a section from the outset, so the result has at least one entry,
    // and a song under 24 s has just that one.
    std::vector<double> starts{0.0};
    for (const Candidate& c : candidates) {
        // Stopping here is enough because the candidates are sorted by falling change.
        if (c.change < 2.0) break;
        const bool apart =
            std::all_of(starts.begin(), starts.end(), [&](double s) { return std::abs(s - c.at) >= kMinSection; });
        if (apart) starts.push_back(c.at);
    }
    std::sort(starts.begin(), starts.end());
    std::vector<double> levels;
    for (size_t i = 0; i < starts.size(); ++i)
        levels.push_back(Level(track, starts[i], i + 1 < starts.size() ? starts[i + 1] : end));
    const double loudest = *std::max_element(levels.begin(), levels.end());
    // A part 6 dB under the loudest gets 1 - 6/24 = 0.75.
    for (size_t i = 0; i < starts.size(); ++i) {
        // 24 dB below the loudest part counts as silent.
        const double e = std::clamp(1.0 + (levels[i] - loudest) / 24.0, 0.0, 1.0);
        out.push_back({starts[i], e});
    }
    return out;
}

} // namespace songanalysis
