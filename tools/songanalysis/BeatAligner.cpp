#include "tools/songanalysis/BeatAligner.h"

#include <algorithm>
#include <cmath>

namespace songanalysis {
namespace {

constexpr double kMinPeriod = 0.18; // 333 bpm
constexpr double kMaxPeriod = 1.5;  // 40 bpm

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The loudest rise within a hop of t.
float Near(const std::vector<float>& row, double hop, double t) {
    const long h = std::lround(t / hop);
    float m = 0;
    for (long k = h - 1; k <= h + 1; ++k)
        if (k >= 0 && k < static_cast<long>(row.size())) m = std::max(m, row[static_cast<size_t>(k)]);
    return m;
}

// A stretch of beats at one steady gap.
struct Run {
    size_t first = 0, last = 0; // indices into the beats, inclusive
    double period = 0;
    double Seconds(const std::vector<double>& b) const { return b[last] - b[first]; }
};

// Splits the beats where the gap changes, or where a beat leaves the phase of the ones before it
// (a tracker sliding onto another pulse a little every beat).
std::vector<Run> Runs(const std::vector<double>& b) {
    std::vector<Run> runs;
    Run run{0, 0, 0};
    for (size_t i = 1; i < b.size(); ++i) {
        const double gap = b[i] - b[i - 1];
        bool steady = true;
        if (run.last > run.first) {
            steady = std::abs(gap / run.period - 1.0) < 0.12;
            // Where the run's last eight beats, at its pace, put this one.
            const size_t n = std::min<size_t>(8, run.last - run.first + 1);
            double predicted = 0;
            for (size_t k = 0; k < n; ++k) predicted += b[run.last - k] + static_cast<double>(k + 1) * run.period;
            predicted /= static_cast<double>(n);
            steady = steady && std::abs(b[i] - predicted) < 0.08 * run.period;
        }
        if (steady) {
            run.last = i;
            // The pace from the first beats of the run, so a slow slide does not carry it along.
            const size_t upTo = std::min(run.last, run.first + 16);
            run.period = (b[upTo] - b[run.first]) / static_cast<double>(upTo - run.first);
        } else {
            runs.push_back(run);
            run = Run{i, i, 0};
        }
    }
    runs.push_back(run);
    return runs;
}

bool IsMetricalSlip(double local, double reference) {
    static const double kRatios[] = {0.5, 2.0 / 3.0, 0.75, 4.0 / 3.0, 1.5, 2.0};
    for (double r : kRatios)
        if (std::abs(local / reference / r - 1.0) < 0.05) return true;
    return false;
}

// The onset nearest to t within reach, else t.
double Snap(const std::vector<double>& onsets, double t, double reach) {
    const auto it = std::lower_bound(onsets.begin(), onsets.end(), t);
    double best = t, bestD = reach;
    if (it != onsets.end() && *it - t < bestD) best = *it, bestD = *it - t;
    if (it != onsets.begin() && t - *(it - 1) < bestD) best = *(it - 1);
    return best;
}

// The tracker's next beats past `from` (in walking order) when they keep one pace that is not
// `pace`: eight of them for a new tempo, thirty-two when the new pace stands to the old as a slip
// would (3/4, 2/3 ...), since a slip seldom lasts eight bars. None otherwise.
std::vector<double> SteadyAhead(const std::vector<double>& b, const std::vector<double>& onsets, double from, int dir,
                                double pace) {
    constexpr size_t kLook = 32;
    std::vector<double> ahead;
    const auto it = std::upper_bound(b.begin(), b.end(), from);
    if (dir > 0) {
        for (auto i = it; i != b.end() && ahead.size() < kLook; ++i)
            if (*i > from + 0.5 * pace) ahead.push_back(*i);
    } else {
        auto i = std::lower_bound(b.begin(), b.end(), from);
        while (i != b.begin() && ahead.size() < kLook) {
            --i;
            if (*i < from - 0.5 * pace) ahead.push_back(*i);
        }
    }
    // The pace of the first n when they lie on one line, to within the tracker's rounding.
    const auto steadyFor = [&](size_t n) {
        if (ahead.size() < n) return 0.0;
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (size_t k = 0; k < n; ++k) {
            const auto x = static_cast<double>(k);
            sx += x, sy += ahead[k], sxx += x * x, sxy += x * ahead[k];
        }
        const auto nn = static_cast<double>(n);
        const double slope = (nn * sxy - sx * sy) / (nn * sxx - sx * sx);
        const double q = std::abs(slope);
        if (q < kMinPeriod || q > kMaxPeriod) return 0.0;
        const double icept = (sy - slope * sx) / nn;
        for (size_t k = 0; k < n; ++k)
            if (std::abs(ahead[k] - (icept + slope * static_cast<double>(k))) > 0.05 * q) return 0.0;
        return q;
    };
    const double q8 = steadyFor(8);
    if (q8 <= 0 || std::abs(q8 / pace - 1) <= 0.05) return {};
    if (!IsMetricalSlip(q8, pace)) return {ahead.begin(), ahead.begin() + 8};
    if (steadyFor(kLook) <= 0) return {};
    // A long slip or a real change? After a real one the music no longer plays on the old grid.
    const auto onGrid = [&](double t) {
        const auto it = std::lower_bound(onsets.begin(), onsets.end(), t - 0.03);
        return it != onsets.end() && *it <= t + 0.03;
    };
    int oldHits = 0, newHits = 0, oldCount = 0;
    for (double t : ahead) newHits += onGrid(t) ? 1 : 0;
    for (double t = from + dir * pace; dir > 0 ? t <= ahead.back() : t >= ahead.back(); t += dir * pace, ++oldCount)
        oldHits += onGrid(t) ? 1 : 0;
    const double oldShare = oldCount ? static_cast<double>(oldHits) / oldCount : 0;
    const double newShare = static_cast<double>(newHits) / static_cast<double>(ahead.size());
    if (oldShare >= 0.8 * newShare) return {};
    return ahead;
}

} // namespace

double BeatAligner::MainPeriod(const std::vector<double>& beats) {
    std::vector<double> gaps;
    for (size_t i = 1; i < beats.size(); ++i) {
        const double g = beats[i] - beats[i - 1];
        if (g >= kMinPeriod && g <= kMaxPeriod) gaps.push_back(g);
    }
    if (gaps.size() < 4) return 0;
    // The fullest 3 %-wide bin of gaps, then the median of the gaps in it.
    double best = 0;
    size_t bestCount = 0;
    for (double g : gaps) {
        const auto n = static_cast<size_t>(
            std::count_if(gaps.begin(), gaps.end(), [&](double x) { return std::abs(x / g - 1.0) < 0.03; }));
        if (n > bestCount) bestCount = n, best = g;
    }
    std::vector<double> near;
    for (double g : gaps)
        if (std::abs(g / best - 1.0) < 0.03) near.push_back(g);
    return Median(near);
}

void BeatAligner::Align(BeatTrack& track) {
    std::vector<double> b = track.trackerBeats;
    const double pulse = MainPeriod(b);
    if (pulse <= 0 || b.size() < 8) {
        track.beats = b;
        return;
    }
    const double hop = track.hopSeconds;

    // 1. The whole song half a beat (or a quarter) off: the low band says so plainly.
    {
        double at[4] = {0, 0, 0, 0};
        for (double t : b)
            for (int k = 0; k < 4; ++k) at[k] += Near(track.lowFlux, hop, t + k * pulse / 4);
        int shift = 0;
        for (int k = 1; k < 4; ++k)
            if (at[k] > 1.5 * at[0] && at[k] > at[shift]) shift = k;
        if (shift != 0) {
            const double by = (shift == 3 ? -1 : shift) * pulse / 4;
            for (double& t : b) t = Snap(track.onsets, t + by, 0.03);
            std::sort(b.begin(), b.end());
        }
    }

    // 2. From the longest steady stretch outwards, beat by beat: each next beat is foreseen from
    // the last eight good ones at the stretch's pace (so a tracker that slides off phase is not
    // followed); the tracker's beat is kept when it is where foreseen, else the onset
    // nearest the foreseen place, else the place itself.
    std::vector<Run> runs = Runs(b);
    size_t anchor = 0;
    for (size_t r = 0; r < runs.size(); ++r)
        if (runs[r].Seconds(b) > runs[anchor].Seconds(b)) anchor = r;
    const std::vector<double> good(b.begin() + static_cast<long>(runs[anchor].first),
                                   b.begin() + static_cast<long>(runs[anchor].last) + 1);
    // The anchor's pace by least squares over all its beats: a walk of a hundred beats from it
    // must not drift by the tracker's rounding to its hops.
    double refPeriod = pulse;
    if (good.size() >= 8) {
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (size_t k = 0; k < good.size(); ++k) {
            const auto x = static_cast<double>(k);
            sx += x, sy += good[k], sxx += x * x, sxy += x * good[k];
        }
        const auto n = static_cast<double>(good.size());
        refPeriod = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    }
    const auto walk = [&](std::vector<double> seq, int dir, double limit) {
        // seq: good beats in walking order; returns the beats found beyond them, in walking order.
        std::vector<double> found;
        if (dir < 0) std::reverse(seq.begin(), seq.end());
        // The pace stays the stretch's own until the tracker plainly changes tempo; the phase
        // follows the last eight beats.
        double pace = dir * refPeriod;
        while (true) {
            const size_t n = std::min<size_t>(8, seq.size());
            double phase = 0;
            for (size_t k = 0; k < n; ++k) phase += seq[seq.size() - n + k] + static_cast<double>(n - k) * pace;
            const double predicted = phase / static_cast<double>(n);
            if (dir > 0 ? predicted > limit : predicted < limit) break;
            const double slope = pace;
            const double p = std::abs(slope);
            // A real change of tempo: the tracker's next beats are steady at another pace.
            if (const std::vector<double> ahead = SteadyAhead(b, track.onsets, seq.back(), dir, p); !ahead.empty()) {
                seq.insert(seq.end(), ahead.begin(), ahead.end());
                found.insert(found.end(), ahead.begin(), ahead.end());
                pace = (ahead.back() - ahead.front()) / static_cast<double>(ahead.size() - 1);
                continue;
            }
            const auto it = std::lower_bound(b.begin(), b.end(), predicted);
            double tracker = -1e9;
            if (it != b.end()) tracker = *it;
            if (it != b.begin() && std::abs(*(it - 1) - predicted) < std::abs(tracker - predicted)) tracker = *(it - 1);
            double next;
            if (std::abs(tracker - predicted) < 0.04 * p)
                next = tracker;
            else
                next = Snap(track.onsets, predicted, 0.02 * p);
            seq.push_back(next);
            found.push_back(next);
        }
        return found;
    };
    const double lastT = b.back() + 0.5 * pulse, firstT = std::max(0.0, b.front() - 0.5 * pulse);
    std::vector<double> before = walk(good, -1, firstT);
    std::reverse(before.begin(), before.end());
    const std::vector<double> after = walk(good, 1, lastT);
    before.insert(before.end(), good.begin(), good.end());
    before.insert(before.end(), after.begin(), after.end());

    // 3. Holes of whole beats filled; doubles dropped.
    std::vector<double> beats;
    for (double t : before) {
        if (!beats.empty()) {
            const double gap = t - beats.back();
            const double local = beats.size() >= 2 ? beats.back() - beats[beats.size() - 2] : refPeriod;
            if (gap < 0.5 * local) continue;
            const double k = std::round(gap / local);
            if (k >= 2 && std::abs(gap / (k * local) - 1) < 0.15) {
                const double step = gap / k;
                const double start = beats.back();
                for (int i = 1; i < static_cast<int>(k); ++i)
                    beats.push_back(Snap(track.onsets, start + i * step, 0.03));
            }
        }
        beats.push_back(t);
    }
    track.beats = std::move(beats);
    // The mean pace: the tracker's gaps are rounded to its hops, their median by up to 2 %.
    const double span = track.beats.back() - track.beats.front();
    track.tempo = track.beats.size() > 1 && span > 0 ? 60.0 * static_cast<double>(track.beats.size() - 1) / span : 0;
}

} // namespace songanalysis
