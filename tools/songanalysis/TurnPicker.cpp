/*
 * Chooses which beats of a song become turns. Pick takes one strength per beat, finds the phase of
 * four that hits hardest, then walks the beats once in time order, testing each against the last
 * turn taken. Thresholds are quantiles of the song's own values, so loud and quiet songs are
 * judged alike. Seconds and grid steps are tracked together, since a turn must pass both the time
 * gap and the beat count.
 */
#include "tools/songanalysis/TurnPicker.h"

#include <algorithm>
#include <cmath>

namespace songanalysis {
namespace {

// Sorts only its own copy. The result is used as a divisor, hence 1 for no data and a floor of
// 1e-6. The index rounds down: 11 values at 0.95 give index 9, the second largest.
float Percentile(std::vector<float> v, double q) {
    if (v.empty()) return 1;
    const auto k = static_cast<long>(q * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + k, v.end());
    return std::max(1e-6f, v[static_cast<size_t>(k)]);
}

// Looks one frame to either side, as a peak may fall just beside the rounded beat time; frames
// outside the row count as 0.
double NearMax(const std::vector<float>& row, double hop, double t) {
    const long h = std::lround(t / hop);
    float m = 0;
    for (long k = h - 1; k <= h + 1; ++k)
        if (k >= 0 && k < static_cast<long>(row.size())) m = std::max(m, row[static_cast<size_t>(k)]);
    return m;
}

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    const auto k = static_cast<long>(q * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + k, v.end());
    return v[static_cast<size_t>(k)];
}

} // namespace

bool ParseDifficulty(const std::string& text, Difficulty& out) {
    if (text == "easy") return out = Difficulty::Easy, true;
    if (text == "normal") return out = Difficulty::Normal, true;
    if (text == "hard") return out = Difficulty::Hard, true;
    return false;
}

const char* DifficultyName(Difficulty d) {
    switch (d) {
    case Difficulty::Easy: return "easy";
    case Difficulty::Normal: return "normal";
    case Difficulty::Hard: return "hard";
    }
    return "normal";
}

double TurnPicker::MinGap(Difficulty d) {
    switch (d) {
    case Difficulty::Easy: return 1.2;
    case Difficulty::Normal: return 0.6;
    case Difficulty::Hard: return 0.4;
    }
    return 0.6;
}

// Both caps keep one huge hit from dominating: 1.5 times the low band's 95th percentile and 3
// times the full one's give 1.5 + 0.5 * 2 = 2.5.
std::vector<double> TurnPicker::BeatStrengths(const BeatTrack& track) {
    const float low = Percentile(track.lowFlux, 0.95), full = Percentile(track.flux, 0.95);
    std::vector<double> s;
    s.reserve(track.beats.size());
    for (double t : track.beats)
        s.push_back(std::min(2.0, NearMax(track.lowFlux, track.hopSeconds, t) / low) +
                    0.5 * std::min(2.0, NearMax(track.flux, track.hopSeconds, t) / full));
    return s;
}

TurnPlan TurnPicker::Pick(const BeatTrack& track, Difficulty difficulty) {
    TurnPlan plan;
    const std::vector<double>& beats = track.beats;
    if (beats.size() < 8) return plan;
    const std::vector<double> strength =
        track.beatStrength.size() == beats.size() ? track.beatStrength : BeatStrengths(track);
    // The bar's one: the phase of four whose beats hit hardest.
    double best = -1;
    for (int phase = 0; phase < 4; ++phase) {
        double sum = 0;
        for (size_t i = static_cast<size_t>(phase); i < beats.size(); i += 4) sum += strength[i];
        if (sum > best) best = sum, plan.downbeat = phase;
    }
    // Adding 4 first keeps the unsigned subtraction from wrapping: with downbeat 3, beat 1 gives
    // (1 + 4 - 3) % 4 = 2.
    const auto barBeat = [&](size_t i) {
        return static_cast<int>((i + 4 - static_cast<size_t>(plan.downbeat) % 4) % 4);
    };
    const double minGap = MinGap(difficulty);
    // The last turn leaves a bar before the music's last beat.
    const size_t lastBeat = beats.size() > 5 ? beats.size() - 5 : 0;
    const double median = Quantile(strength, 0.5);
    const double hardBar = Quantile(strength, 0.35);
    // Hard levels turn on half beats too; the beat map's grid counts quarter beats then, so two
    // turns half a beat apart are still two steps apart on it.
    plan.gridPerBeat = difficulty == Difficulty::Hard ? 4 : 1;
    const float strongOnset = Percentile(track.onsetStrength, 0.8);
    plan.beatsPerBar = 4;

    // Both start far in the past so the first candidate passes the gap and count tests.
    double lastTurn = -1e9;
    int lastGrid = -1000;
    const auto take = [&](double t, int grid) {
        plan.turns.push_back(t);
        plan.grid.push_back(grid);
        lastTurn = t;
        lastGrid = grid;
    };
    for (size_t i = 0; i <= lastBeat; ++i) {
        const double t = beats[i];
        if (t < kLeadSeconds || i < 4) continue;
        const int grid = static_cast<int>(i) * plan.gridPerBeat;
        // Whole beats, rounded down: after a half-beat turn at grid 42, the beat at 44 gives 2 / 4
        // = 0 and is passed over, while 48 gives 1.
        const int sinceBeats = (grid - lastGrid) / plan.gridPerBeat;
        if (t - lastTurn < minGap) continue;
        switch (difficulty) {
        case Difficulty::Easy:
            // The one of every second bar; when the bar's one is weak, still keep the count.
            if (barBeat(i) == 0 && sinceBeats >= 8) take(t, grid);
            break;
        case Difficulty::Normal:
            // After a turn on beat 8, weak beats 10 and 12 are skipped, but 14 is taken whatever
            // its strength.
            if (barBeat(i) % 2 == 0 && sinceBeats >= 2 && (strength[i] >= median || sinceBeats >= 6)) take(t, grid);
            break;
        case Difficulty::Hard:
            if (sinceBeats >= 1 && (strength[i] >= hardBar || sinceBeats >= 3)) take(t, grid);
            break;
        }
        // Hard levels also turn on a strong onset halfway to the next beat.
        if (difficulty == Difficulty::Hard && i + 1 < beats.size()) {
            const double half = 0.5 * (t + beats[i + 1]);
            // The search needs onsets in ascending order; it finds the first one no earlier than
            // 20 ms before the midpoint.
            const auto it = std::lower_bound(track.onsets.begin(), track.onsets.end(), half - 0.02);
            if (it != track.onsets.end() && *it <= half + 0.02 && half - lastTurn >= minGap &&
                beats[i + 1] - half >= minGap && i + 1 <= lastBeat) {
                // The onset's index also selects its strength, so the two lists must run parallel.
                // The turn goes on the exact midpoint, two quarter steps on, not on the onset.
                const size_t k = static_cast<size_t>(it - track.onsets.begin());
                if (track.onsetStrength[k] >= strongOnset) take(half, grid + 2);
            }
        }
    }
    return plan;
}

} // namespace songanalysis
