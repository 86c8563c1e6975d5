/*
 * Picks the beats on which the cube turns by dynamic programming. BeatStrengths scores each beat
 * from the notes that start on it, SpacingPerBeat gives the gap limits in force there, and Build
 * fills a table of best totals from the first allowed beat to the last, then walks back through it
 * to collect the turns.
 */
#include "tools/musicsynth/BeatMapBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace musicsynth {
namespace {

constexpr double kTurnCost = 0.9; // a beat must be at least this strong to earn a turn
constexpr double kRepeatPenalty = 0.7;
// Also the width of Build's table: a longer gap allowed by the score is cut to this.
constexpr int kMaxGap = 32;

struct Spacing {
    int min;
    int max;
};

std::vector<Spacing> SpacingPerBeat(const Score& score) {
    std::vector<Spacing> spacing;
    for (int index : score.arrangement) {
        const Section& s = score.sections[static_cast<size_t>(index)];
        // A zero in the section means that it has no limit of its own and takes the score's.
        Spacing g{s.gapMin ? s.gapMin : score.gapMin, s.gapMax ? s.gapMax : score.gapMax};
        for (int b = 0; b < s.bars * score.beatsPerBar; ++b) spacing.push_back(g);
    }
    return spacing;
}

} // namespace

std::vector<double> BeatMapBuilder::BeatStrengths(const Score& score, const std::vector<NoteEvent>& notes) {
    const int beats = score.beatCount();
    std::vector<double> strength(static_cast<size_t>(beats), 0.0);
    for (int b = 0; b < beats; ++b) {
        // In a bar of four, beat 0 gets 0.2 and beat 2 gets 0.1; a bar of three has no middle beat
        // to favour.
        if (b % score.beatsPerBar == 0)
            strength[static_cast<size_t>(b)] += 0.2;
        else if (score.beatsPerBar % 2 == 0 && b % (score.beatsPerBar / 2) == 0)
            strength[static_cast<size_t>(b)] += 0.1;
    }
    for (const NoteEvent& note : notes) {
        const double nearest = std::round(note.startBeat);
        // Start beats are sums of step fractions, so a tiny error is allowed; notes between beats
        // add nothing.
        if (std::abs(note.startBeat - nearest) > 1e-6 || nearest < 0 || nearest >= beats) continue;
        const double weight = score.instruments[static_cast<size_t>(note.instrument)].accent;
        // Accent 1.0, velocity 0.8 and a mark give 1.6; on a downbeat the total is 1.8 and the
        // turn gains 0.9 after its cost.
        strength[static_cast<size_t>(nearest)] += weight * note.velocity * (note.accented ? 2.0 : 1.0);
    }
    return strength;
}

tools::BeatMap BeatMapBuilder::Build(const Score& score, const std::vector<NoteEvent>& notes) {
    tools::BeatMap map;
    map.title = score.title;
    map.tempo = score.tempo;
    map.beatsPerBar = score.beatsPerBar;
    map.beatInterval = score.beatInterval();
    map.firstBeat = 0.0;
    map.beatCount = score.beatCount();
    map.duration = score.durationSeconds();

    const int beats = map.beatCount;
    const std::vector<double> strength = BeatStrengths(score, notes);
    const std::vector<Spacing> spacing = SpacingPerBeat(score);
    const int first = score.leadBeats;
    const int last = beats - score.beatsPerBar; // the finish gets a straight of at least a bar

    // best[b][g]: best total with a turn on beat b reached by a gap of g beats (0: first turn).
    constexpr double kNone = -std::numeric_limits<double>::infinity();
    const size_t width = kMaxGap + 1;
    std::vector<double> best(static_cast<size_t>(beats) * width, kNone);
    std::vector<int> from(best.size(), -1); // previous cell
    auto cell = [&](int b, int g) { return static_cast<size_t>(b) * width + static_cast<size_t>(g); };

    for (int b = first; b <= last; ++b) {
        // May be negative: a weak beat is still taken when the spacing rules leave nothing better.
        const double gain = strength[static_cast<size_t>(b)] - kTurnCost;
        const Spacing sp = spacing[static_cast<size_t>(b)];
        // The first turn may not come later than one maximum gap after the lead-in.
        if (b <= first + sp.max) best[cell(b, 0)] = gain;
        for (int g = std::max(2, sp.min); g <= std::min(sp.max, kMaxGap); ++g) {
            const int p = b - g;
            if (p < first) break;
            // The previous gap is part of the state because the repeat penalty depends on it. Row
            // p is already complete, as beats are visited in ascending order; pg = 0 never equals
            // g, so the second turn is never penalised.
            for (int pg = 0; pg <= kMaxGap; ++pg) {
                const double prev = best[cell(p, pg)];
                if (prev == kNone) continue;
                const double total = prev + gain - (pg == g ? kRepeatPenalty : 0.0);
                if (total > best[cell(b, g)]) {
                    best[cell(b, g)] = total;
                    from[cell(b, g)] = static_cast<int>(cell(p, pg));
                }
            }
        }
    }

    // The last turn must leave no more than a normal gap to the finish straight.
    double top = kNone;
    int at = -1;
    for (int b = std::max(first, last - spacing[static_cast<size_t>(last)].max); b <= last; ++b)
        for (int g = 0; g <= kMaxGap; ++g)
            if (best[cell(b, g)] > top) {
                top = best[cell(b, g)];
                at = static_cast<int>(cell(b, g));
            }
    // Dividing a cell by the width gives back its beat: with width 33, cell 700 is beat 21 reached
    // by a gap of 7. If no chain was found, at is still -1 and the map has no turns.
    for (; at >= 0; at = from[static_cast<size_t>(at)]) map.turnBeats.push_back(at / static_cast<int>(width));
    std::reverse(map.turnBeats.begin(), map.turnBeats.end());
    for (int beat : map.turnBeats) map.turns.push_back(map.firstBeat + beat * map.beatInterval);
    return map;
}

} // namespace musicsynth
