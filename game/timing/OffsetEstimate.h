#pragma once
#include <optional>
#include <vector>

namespace game {

// The player's timing offset from taps along a steady click: the median of the tap offsets after
// the outliers are dropped (a tap far from the others is a missed or doubled click, not timing).
class OffsetEstimate {
public:
    // Offsets further than this from the median of all are outliers, however steady the rest.
    static constexpr double kOutlier = 0.060;
    // Fewer taps than this left after dropping the outliers give no offset.
    static constexpr int kMinTaps = 8;

    // Seconds, positive when the taps come after the clicks; nothing when too few taps are steady.
    static std::optional<double> Median(std::vector<double> offsets);
    // The offset of a tap from the nearest of `count` clicks, `interval` apart from `first`.
    static double FromNearestClick(double tap, double first, double interval, int count);
};

} // namespace game
