#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/MusicClock.h"

namespace engine {
namespace {

// A device that takes 1024-frame blocks at 44.1 kHz, its clock running at `rate` against the
// frame clock, reporting as SdlMixerAudio does: the end of the last block plus the part of it
// played since it was taken.
struct FakeDevice {
    double rate = 1.0;
    double startDelay = 0.0; // real time from the start to the first block
    double stallFrom = 1e9, stallTo = 1e9;
    double block = 1024.0 / 44100.0;

    std::optional<double> Report(double t) const {
        if (t >= stallFrom && t < stallTo)
            t = stallFrom; // nothing taken or played meanwhile
        else if (t >= stallTo)
            t -= stallTo - stallFrom;
        const double played = (t - startDelay) * rate;
        if (played < 0) return std::nullopt;
        const double blocks = std::floor(played / block) + 1;
        const double since = played - (blocks - 1) * block;
        return blocks * block + std::min(since, block) - block;
    }
};

struct Outcome {
    double largestError = 0; // from the device's report after the first 3 s
    double finalError = 0;
    double largestStepOff = 0; // largest frame advance minus the frame time
    double largestBackwards = 0;
};

Outcome Play(const FakeDevice& device, const std::vector<double>& frames, double seconds) {
    MusicClock clock;
    clock.Restart(0);
    Outcome run;
    double t = 0;
    for (size_t i = 0; t < seconds; ++i) {
        const double dt = frames[i % frames.size()];
        t += dt;
        const double before = clock.Position();
        const double moved = clock.Advance(dt, device.Report(t));
        run.largestBackwards = std::max(run.largestBackwards, before - clock.Position());
        if (t > 0.5) run.largestStepOff = std::max(run.largestStepOff, std::abs(moved - dt * clock.Rate()));
        if (const auto r = device.Report(t); r && t > 3.0 && (t < device.stallFrom || t > device.stallTo + 3.0)) {
            run.largestError = std::max(run.largestError, std::abs(clock.Position() - *r));
            run.finalError = std::abs(clock.Position() - *r);
        }
    }
    return run;
}

struct Case {
    std::string name;
    FakeDevice device;
    std::vector<double> frames;
    double within; // largest error allowed after 3 s
};

// A device 1 % fast (the dummy driver's pace) or 1 % slow, frames steady or ragged, a start one
// block late: the clock follows within a few ms, moves every frame by its time at the measured
// rate give or take the slew, and never goes back.
TEST(MusicClock, FollowsTheDeviceWithoutJumping) {
    const std::vector<Case> cases = {
        {"steady", {}, {1.0 / 60}, 0.003},
        {"device_1pc_fast", {.rate = 1.01}, {1.0 / 60}, 0.004},
        {"device_1pc_slow", {.rate = 0.99}, {1.0 / 60}, 0.004},
        {"ragged_15fps", {.rate = 1.012}, {0.05, 0.09, 0.06, 0.071}, 0.004},
        {"hitch_half_second", {.rate = 1.0}, {1.0 / 60, 1.0 / 60, 1.0 / 60, 0.5}, 0.004},
        {"late_first_block", {.startDelay = 0.02}, {1.0 / 60}, 0.003},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = Play(c.device, c.frames, 60.0);
        EXPECT_LT(run.largestError, c.within);
        EXPECT_LT(run.finalError, 0.002);
        EXPECT_EQ(run.largestBackwards, 0.0);
        // Beyond the frame time at the device's rate, a frame moves at most the slew.
        EXPECT_LE(run.largestStepOff, MusicClock::kSlew * 0.5 + 1e-9);
    }
    MusicClock clock;
    const FakeDevice fast{.rate = 1.01};
    clock.Restart(0);
    for (double t = 1.0 / 60; t < 10; t += 1.0 / 60) clock.Advance(1.0 / 60, fast.Report(t));
    EXPECT_NEAR(clock.AverageRate(), 1.01, 1e-3) << "the pace over the whole play";
}

// The old clock snapped back to the decoder when the two parted by 0.25 s; this one, 40 ms
// ahead of the device, only slews back, 10 ms per second at most.
TEST(MusicClock, ClosesAnErrorBySlewingNotBySnapping) {
    MusicClock clock;
    clock.Restart(0);
    double reported = 0;
    clock.Advance(0.01, -0.04); // the first report anchors the clock, 40 ms ahead of the device
    for (int i = 0; i < 60; ++i) {
        reported += 1.0 / 60;
        const double before = clock.Position();
        const double moved = clock.Advance(1.0 / 60, reported - 0.04);
        EXPECT_GE(moved, 1.0 / 60 * (1 - MusicClock::kSlew) - 1e-9) << "frame " << i;
        EXPECT_LE(clock.Position(), before + 1.0 / 60);
    }
    EXPECT_NEAR(clock.Position() - (reported - 0.04), 0.04 - MusicClock::kSlew, 0.002);
}

// A device that stops taking blocks holds the clock a little ahead of it; when it goes on, the
// clock goes on with it.
TEST(MusicClock, AStalledDeviceHoldsTheClock) {
    FakeDevice device{.stallFrom = 10.0, .stallTo = 12.0};
    MusicClock clock;
    clock.Restart(0);
    double t = 0;
    double atStallEnd = 0;
    while (t < 20.0) {
        t += 1.0 / 60;
        clock.Advance(1.0 / 60, device.Report(t));
        if (t < 12.0) atStallEnd = clock.Position();
    }
    EXPECT_LE(atStallEnd, *device.Report(11.9) + MusicClock::kMaxAhead + 1e-9) << *device.Report(11.9);
    EXPECT_NEAR(clock.Position(), *device.Report(t), 0.02);
}

TEST(MusicClock, WithoutReportsItRunsOnTheFrameTime) {
    MusicClock clock;
    clock.Restart(2.0);
    for (int i = 0; i < 30; ++i) clock.Advance(0.1, std::nullopt);
    EXPECT_NEAR(clock.Position(), 5.0, 1e-9);
    EXPECT_EQ(clock.Advance(0.0, 1.0), 0.0);
}

} // namespace
} // namespace engine
