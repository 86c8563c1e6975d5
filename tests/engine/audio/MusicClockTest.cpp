#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/MusicClock.h"

namespace engine {
namespace {

// A device that takes 1024-frame blocks at 44.1 kHz, its clock running at `rate` against the
// frame clock, reporting as SdlMixerAudio does: what the listener hears, the start of the last
// block plus the part of it played since it was taken. Its audio thread may take a block late
// (up to `jitter` seconds, from a fixed sequence): the report then stands at the end of the
// block until it does.
struct FakeDevice {
    double rate = 1.0;
    double startDelay = 0.0; // real time from the start to the first block
    double stallFrom = 1e9, stallTo = 1e9;
    double jitter = 0.0;
    double block = 1024.0 / 44100.0;

    // How late the audio thread took block k: a fixed pseudo-random sequence.
    double Late(std::uint64_t k) const {
        std::uint64_t x = (k + 1) * 0x9E3779B97F4A7C15ull;
        x ^= x >> 31;
        x *= 0xBF58476D1CE4E5B9ull;
        x ^= x >> 29;
        return jitter * static_cast<double>(x % 1000) / 1000.0;
    }
    // What the listener hears at real time t (the truth).
    std::optional<double> Heard(double t) const {
        if (t >= stallFrom && t < stallTo)
            t = stallFrom; // nothing taken or played meanwhile
        else if (t >= stallTo)
            t -= stallTo - stallFrom;
        const double played = (t - startDelay) * rate;
        if (played < 0) return std::nullopt;
        return played;
    }
    std::optional<double> Report(double t) const {
        const auto heard = Heard(t);
        if (!heard) return std::nullopt;
        // The block under the listener now, and whether its thread has taken it yet.
        auto k = static_cast<std::uint64_t>(std::floor(*heard / block));
        double start = static_cast<double>(k) * block;
        if (*heard - start < Late(k) * rate) {
            if (k == 0) return std::nullopt;
            --k; // not taken yet: the last report stands at the end of the block before
            start -= block;
        }
        return start + std::min(*heard - start, block);
    }
};

struct Outcome {
    double largestError = 0; // from what is heard, after the first 3 s (outside a stall)
    double finalError = 0;
    double largestJump = 0; // the largest move beyond the frame time at the device's rate
    double largestBackwards = 0;
    std::vector<double> errors;
};

Outcome Play(const FakeDevice& device, const std::vector<double>& frames, double seconds, bool await = true) {
    MusicClock clock;
    clock.Restart(0, await);
    Outcome run;
    double t = 0;
    for (size_t i = 0; t < seconds; ++i) {
        const double dt = frames[i % frames.size()];
        t += dt;
        const double before = clock.Position();
        const double moved = clock.Advance(dt, device.Report(t));
        run.largestBackwards = std::max(run.largestBackwards, before - clock.Position());
        run.largestJump = std::max(run.largestJump, moved - dt * std::max(1.0, clock.Rate()));
        const auto heard = device.Heard(t);
        if (heard && t > 3.0 && (t < device.stallFrom || t > device.stallTo + 3.0)) {
            const double error = clock.Position() - *heard;
            run.largestError = std::max(run.largestError, std::abs(error));
            run.finalError = std::abs(error);
            run.errors.push_back(error);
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
// block late, an audio thread that takes its blocks up to 8 ms late: the clock follows what is
// heard within a few ms, never moves more than a millisecond beyond its frame's time and never
// goes back.
TEST(MusicClock, FollowsTheDeviceWithoutJumping) {
    const std::vector<Case> cases = {
        {"steady", {}, {1.0 / 60}, 0.002},
        {"device_1pc_fast", {.rate = 1.01}, {1.0 / 60}, 0.002},
        {"device_1pc_slow", {.rate = 0.99}, {1.0 / 60}, 0.002},
        {"ragged_15fps", {.rate = 1.012}, {0.05, 0.09, 0.06, 0.071}, 0.004},
        {"hitch_half_second", {.rate = 1.0}, {1.0 / 60, 1.0 / 60, 1.0 / 60, 0.5}, 0.004},
        {"late_first_block", {.startDelay = 0.02}, {1.0 / 60}, 0.002},
        {"late_audio_thread", {.rate = 1.01, .jitter = 0.008}, {1.0 / 60}, 0.005},
        {"late_audio_thread_120fps", {.rate = 0.99, .jitter = 0.008}, {1.0 / 120}, 0.005},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = Play(c.device, c.frames, 60.0);
        EXPECT_LT(run.largestError, c.within);
        EXPECT_LT(run.finalError, 0.003);
        EXPECT_EQ(run.largestBackwards, 0.0);
        EXPECT_LE(run.largestJump, MusicClock::kMaxStep + 1e-9);
    }
    MusicClock clock;
    const FakeDevice fast{.rate = 1.01};
    clock.Restart(0);
    for (double t = 1.0 / 60; t < 10; t += 1.0 / 60) clock.Advance(1.0 / 60, fast.Report(t));
    EXPECT_NEAR(clock.Rate(), 1.01, 1e-3) << "the measured rate";
    EXPECT_NEAR(clock.AverageRate(), 1.01, 1e-3) << "the pace over the whole play";
}

// The error at each frame after the start: a median near 0 and a p99 under 2 ms, for a device
// whose thread is late by up to 8 ms and which is 1 % off the frame clock.
TEST(MusicClock, TheErrorStaysSmallUnderAJitteryDevice) {
    const Outcome run = Play({.rate = 0.99, .jitter = 0.008}, {1.0 / 60, 1.0 / 50, 1.0 / 70}, 120.0);
    std::vector<double> sorted = run.errors;
    ASSERT_FALSE(sorted.empty());
    std::sort(sorted.begin(), sorted.end(), [](double a, double b) { return std::abs(a) < std::abs(b); });
    EXPECT_LT(std::abs(sorted[sorted.size() / 2]), 0.001);
    EXPECT_LT(std::abs(sorted[sorted.size() * 99 / 100]), 0.002);
}

// The rate is the slope of many reports, so an audio thread late by up to 8 ms, read at any
// frame, moves it by less than 0.1 %.
TEST(MusicClock, MeasuresTheRateFromManyReports) {
    const FakeDevice device{.rate = 1.01, .jitter = 0.008};
    MusicClock clock;
    clock.Restart(0, true);
    double t = 0, lowest = 2, highest = 0;
    for (int i = 0; i < 60 * 30; ++i) {
        t += 1.0 / 60;
        clock.Advance(1.0 / 60, device.Report(t));
        if (t < 5) continue;
        lowest = std::min(lowest, clock.Rate());
        highest = std::max(highest, clock.Rate());
    }
    EXPECT_TRUE(clock.RateMeasured());
    EXPECT_NEAR(lowest, 1.01, 0.001);
    EXPECT_NEAR(highest, 1.01, 0.001);
}

// An error of 40 ms (a device that took longer to start than the clock allowed) is closed in
// about a second by slewing, a millisecond a frame at most, never by snapping.
TEST(MusicClock, ClosesAnErrorBySlewingNotBySnapping) {
    MusicClock clock;
    clock.Restart(0);
    double reported = 0;
    clock.Advance(0.01, -0.04); // the first report: the clock stands 40 ms ahead of the device
    for (int i = 0; i < 120; ++i) {
        reported += 1.0 / 60;
        const double before = clock.Position();
        const double moved = clock.Advance(1.0 / 60, reported - 0.04);
        EXPECT_GE(moved, 1.0 / 60 - MusicClock::kMaxStep - 1e-9) << "frame " << i;
        EXPECT_LE(clock.Position(), before + 1.0 / 60 + 1e-12);
    }
    EXPECT_NEAR(clock.Position(), reported - 0.04, 0.001) << "closed within two seconds";
}

// Awaiting the device, the clock holds from the restart to its first report and begins there:
// the first sound comes 30 ms after the start, and the clock neither runs ahead of it meanwhile
// nor jumps when it comes.
TEST(MusicClock, StartsFromTheFirstReportWithoutAJump) {
    const FakeDevice device{.startDelay = 0.03};
    MusicClock clock;
    clock.Restart(2.0, true);
    double t = 0, largestError = 0, largestMove = 0;
    for (int i = 0; i < 180; ++i) {
        t += 1.0 / 60;
        const auto report = device.Report(t);
        const double moved = clock.Advance(1.0 / 60, report ? std::optional(2.0 + *report) : std::nullopt);
        largestMove = std::max(largestMove, moved);
        const double heard = 2.0 + device.Heard(t).value_or(0.0);
        largestError = std::max(largestError, std::abs(clock.Position() - heard));
        if (!report) {
            EXPECT_EQ(clock.Position(), 2.0) << "held before the first report, frame " << i;
        }
    }
    EXPECT_LE(largestMove, 1.0 / 60 + MusicClock::kMaxStep + 1e-9);
    EXPECT_LT(largestError, 0.002);
    EXPECT_TRUE(clock.Anchored());
}

// A device that stops taking blocks holds the clock a little ahead of it; when it goes on, the
// clock goes on with it.
TEST(MusicClock, AStalledDeviceHoldsTheClock) {
    FakeDevice device{.stallFrom = 10.0, .stallTo = 12.0};
    MusicClock clock;
    clock.Restart(0);
    double t = 0;
    double atStallEnd = 0, largestMove = 0;
    while (t < 20.0) {
        t += 1.0 / 60;
        largestMove = std::max(largestMove, clock.Advance(1.0 / 60, device.Report(t)));
        if (t < 12.0) atStallEnd = clock.Position();
    }
    EXPECT_LE(atStallEnd, *device.Report(11.9) + MusicClock::kMaxAhead + 1e-9) << *device.Report(11.9);
    EXPECT_NEAR(clock.Position(), *device.Report(t), 0.003);
    EXPECT_LE(largestMove, 1.0 / 60 * MusicClock::kMaxRate + MusicClock::kMaxStep + 1e-9);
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
