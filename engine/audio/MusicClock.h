#pragma once
#include <array>
#include <optional>

namespace engine {

// The pace of music played by a real device, as gameplay should see it. The device's own
// report (how far the listener has heard, and when) moves in blocks, jitters with the audio
// thread and drifts from the frame clock; this clock moves every frame by the frame time scaled
// to the device's rate, measured by a regression over the last seconds of reports, and follows
// the reports' phase by a correction of at most kSlew of the frame time (and never more than
// kMaxStep in a frame), so it never jumps. After a start it holds until the device's first
// report and begins from there.
class MusicClock {
public:
    // Phase corrections are at most this fast (seconds per second), and at most kMaxStep in one
    // frame: a frame never moves more than a millisecond beyond its time.
    static constexpr double kSlew = 0.06;
    static constexpr double kMaxStep = 0.001;
    // How fast the phase error is closed: a fraction dt / kFollow of it each frame.
    static constexpr double kFollow = 0.08;
    // The rate is the slope of the reports against the frame clock over this many seconds.
    static constexpr double kRateWindow = 4.0;
    // The device's rate is believed within these bounds; outside them it is a stall or a jump.
    static constexpr double kMinRate = 0.95, kMaxRate = 1.05;
    // Never more than this ahead of what the device has played: a stalled device holds the clock.
    static constexpr double kMaxAhead = 0.05;

    // A start, seek or resume: the clock stands at `position` and the device's next reports
    // count from there. With `awaitDevice` it holds until the first report; without, it runs on
    // the frame time until one comes. The measured rate is kept.
    void Restart(double position, bool awaitDevice = false);
    // A frame of `dt` seconds; `reported` is the device's position now (absent before it has
    // played anything since the restart). Returns how far the clock moved.
    double Advance(double dt, std::optional<double> reported);

    double Position() const { return position_; }
    double Rate() const { return rate_; }
    // A rate has been measured (a second of reports has passed since the clock was made).
    bool RateMeasured() const { return measured_; }
    // The first report since the restart has been taken.
    bool Anchored() const { return anchored_; }
    // The device's pace over everything it reported since the last restart (1 before a report).
    double AverageRate() const { return playedFor_ > 0 ? (lastReport_ - firstReport_) / playedFor_ : 1.0; }

private:
    // Reports against the frame clock since the restart, the oldest dropped past the window.
    struct Reading {
        double at, reported;
    };
    static constexpr int kReadings = 512; // over 8 readings a second for kRateWindow at 120 fps
    void Note(double at, double reported);
    void MeasureRate();

    double position_ = 0.0;
    double rate_ = 1.0;
    bool measured_ = false;
    bool awaiting_ = false;
    bool anchored_ = false; // the first report since the restart has been taken
    double now_ = 0;        // frame time since the restart
    std::array<Reading, kReadings> readings_{};
    int first_ = 0, count_ = 0;
    double firstReport_ = 0, lastReport_ = 0, playedFor_ = 0;
};

} // namespace engine
