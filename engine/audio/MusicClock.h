#pragma once
#include <optional>

namespace engine {

// The pace of music played by a real device, as gameplay should see it. The device's own
// report (how many samples it has taken, and when) moves in blocks and drifts from the frame
// clock; this clock moves every frame by the frame time scaled to the device's measured rate,
// and closes what is left between the two by at most kSlew seconds per second, so it never
// jumps. Only the first report after a start may set where it stands: that is when the device
// took the first block, which no frame time can know.
class MusicClock {
public:
    // Phase corrections are at most this fast (seconds per second): 1 % of speed, unheard and
    // unseen, which closes a block's error in a few seconds.
    static constexpr double kSlew = 0.010;
    // The rate is measured afresh over each window of this length.
    static constexpr double kRateWindow = 1.0;
    // The device's rate is believed within these bounds; outside them it is a stall or a jump.
    static constexpr double kMinRate = 0.95, kMaxRate = 1.05;
    // Never more than this ahead of what the device has taken: a stalled device holds the clock.
    static constexpr double kMaxAhead = 0.05;

    // A start, seek or resume: the clock stands at `position` and the device's next reports
    // count from there.
    void Restart(double position);
    // A frame of `dt` seconds; `reported` is the device's position now (absent before it has
    // taken anything since the restart). Returns how far the clock moved.
    double Advance(double dt, std::optional<double> reported);

    double Position() const { return position_; }
    double Rate() const { return rate_; }
    // A rate has been measured (a window has passed since the clock was made).
    bool RateMeasured() const { return measured_; }
    // The device's pace over everything it reported since the last restart (1 before a report).
    double AverageRate() const { return playedFor_ > 0 ? (lastReport_ - firstReport_) / playedFor_ : 1.0; }

private:
    double position_ = 0.0;
    double rate_ = 1.0;
    bool measured_ = false;
    bool anchored_ = false;   // the first report since the restart has been taken
    double anchorReport_ = 0; // the report and the frame time at the anchor, for the rate
    double sinceAnchor_ = 0;
    double firstReport_ = 0, lastReport_ = 0, playedFor_ = 0;
};

} // namespace engine
