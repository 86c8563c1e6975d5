/*
 * Reduces tap distances, in seconds, to one offset by taking a median twice: over all of them to
 * find the centre, then over those close to it.
 */
#include "game/timing/OffsetEstimate.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// Needs a sorted list with at least one value. Four values give the mean of the second and third.
double MedianOfSorted(const std::vector<double>& v) {
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}
} // namespace

std::optional<double> OffsetEstimate::Median(std::vector<double> offsets) {
    if (static_cast<int>(offsets.size()) < kMinTaps) return std::nullopt;
    std::sort(offsets.begin(), offsets.end());
    const double centre = MedianOfSorted(offsets);
    std::vector<double> kept;
    for (double o : offsets)
        if (std::abs(o - centre) <= kOutlier) kept.push_back(o);
    // The filter keeps the sorted order, so no second sort is needed. Nine taps with two outliers
    // leave seven, which is too few.
    if (static_cast<int>(kept.size()) < kMinTaps) return std::nullopt;
    return MedianOfSorted(kept);
}

double OffsetEstimate::FromNearestClick(double tap, double first, double interval, int count) {
    if (count <= 0 || interval <= 0) return tap - first;
    // The clamp ties taps outside the track to its end clicks: with 16 clicks from 2.0 at 0.5, a
    // tap at 9.9 rounds to 16, is held at 15 and gives 0.4.
    const double index = std::clamp(std::round((tap - first) / interval), 0.0, static_cast<double>(count - 1));
    return tap - (first + index * interval);
}

} // namespace game
