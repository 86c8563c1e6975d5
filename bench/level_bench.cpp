// Every generated level played headless by the autoplay, as `trellune --headless --level N
// --autoplay` plays it. Reports how many times faster than real time the frames run (goal for
// the largest level: at least 1,000x) and the heap allocations of the run (goal: none in a
// steady frame, pickups included), and the static and kinematic bodies re-posed per physics step.
// These runs are quiet (QuietServices: no ads, a fixed clock), so they compare with each other.
// The player runs (BM_PlayerLevel, BM_PlayerMenu) use the platform a player has by default
// (PlayerServices: house ads with their waits, the wall clock), with a cube recharging and an ad
// fill pending all along, and in a level a missed turn, the death and the free revive inside the
// measured frames: allocations per steady frame, and those of the death and of the revive.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/AllocCounter.h"
#include "bench/LevelSession.h"
#include "bench/PlayerServices.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/flow/GameManager.h"
#include "game/play/cube/PlayerMovement.h"
#include "game/progression/LevelFailEventListner.h"
#include "harness/autoplay/AutoPlayer.h"

namespace {

// The first frames of a run make what it keeps using (list room, the first play of each sound,
// Bullet's pools); they are counted apart from the steady frames that follow.
constexpr int kWarmupFrames = 120;

// Frames of a run: from the load to the result popup. The cube runs from the first tap to the
// frame the level ends (completed or failed); steady frames are those after the warm-up.
struct FrameAllocs {
    std::vector<std::uint32_t> counts;
    int steadyFirst = -1, steadyLast = -1;
};

void BM_LevelAutoplay(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double seconds = 0;
    int frames = 0;
    FrameAllocs allocs;
    engine::PhysicsWorld::PoseCounts posesFrom, posesTo; // while the cube runs
    allocs.counts.reserve(1 << 16);
    std::string summary;
    for (auto _ : state) {
        bench::LevelSession session({.level = level});
        if (!session.error().empty()) {
            state.SkipWithError(session.error().c_str());
            return;
        }
        allocs.counts.clear();
        allocs.steadyFirst = allocs.steadyLast = -1;
        bench::StartCountingAllocs();
        std::uint64_t before = 0;
        const auto start = std::chrono::steady_clock::now();
        bool running = true;
        while (running) {
            running = session.Frame();
            const std::uint64_t now = bench::AllocsSoFar().mallocs;
            allocs.counts.push_back(static_cast<std::uint32_t>(now - before));
            before = now;
            const bool live = game::PlayerMovement::startMovement && !game::GameManager::doNotShowPopup;
            if (live && allocs.steadyFirst < 0) {
                allocs.steadyFirst = session.frames() - 1;
                posesFrom = session.world().physics().poseCounts();
            }
            if (live) {
                allocs.steadyLast = session.frames() - 1;
                posesTo = session.world().physics().poseCounts();
            }
        }
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        bench::StopCountingAllocs();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        frames += session.frames();
        summary = session.Summary();
        if (!session.completed()) {
            state.SkipWithError(("the level was not completed: " + summary).c_str());
            return;
        }
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["frames"] = frames / runs;
    state.counters["x_realtime"] = (frames / 60.0) / seconds;
    state.counters["us_per_frame"] = 1e6 * seconds / frames;
    // Static colliders handed an unchanged pose must cost the broadphase nothing: per physics
    // step, those re-posed (static, kinematic) and those skipped as unchanged.
    const double steps = static_cast<double>(std::max<std::int64_t>(1, posesTo.steps - posesFrom.steps));
    state.counters["static_reposed_per_step"] =
        static_cast<double>(posesTo.staticMoved - posesFrom.staticMoved) / steps;
    state.counters["kinematic_reposed_per_step"] =
        static_cast<double>(posesTo.kinematicMoved - posesFrom.kinematicMoved) / steps;
    state.counters["unchanged_skipped_per_step"] = static_cast<double>(posesTo.unchanged - posesFrom.unchanged) / steps;
    if (!bench::AllocCountingAvailable()) {
        state.SetLabel("allocations not counted in this build");
        return;
    }
    // Of the last run: all allocations, those of the warm-up and those of the steady frames.
    std::uint64_t total = 0, warmup = 0, steady = 0;
    int steadyFrames = 0, allocatingSteady = 0;
    std::string where;
    for (size_t i = 0; i < allocs.counts.size(); ++i) {
        const int frame = static_cast<int>(i);
        total += allocs.counts[i];
        if (frame < allocs.steadyFirst || frame > allocs.steadyLast) continue;
        if (frame < allocs.steadyFirst + kWarmupFrames) {
            warmup += allocs.counts[i];
            continue;
        }
        ++steadyFrames;
        steady += allocs.counts[i];
        if (allocs.counts[i] == 0) continue;
        if (++allocatingSteady > 6) continue;
        char item[32];
        std::snprintf(item, sizeof item, " %zu:%u", i, allocs.counts[i]);
        where += item;
    }
    state.counters["allocs_run"] = static_cast<double>(total);
    state.counters["warmup_allocs"] = static_cast<double>(warmup);
    state.counters["steady_frames"] = steadyFrames;
    state.counters["steady_allocs"] = static_cast<double>(steady);
    state.counters["steady_allocs_per_frame"] = steadyFrames ? static_cast<double>(steady) / steadyFrames : 0.0;
    state.counters["allocating_steady_frames"] = allocatingSteady;
    state.SetLabel(allocatingSteady ? "frame:allocs" + where : "no allocation in a steady frame");
}

// Where the player runs leave out a turn: past the middle, where the fail screen offers the
// free revive, with a good part of the level still to play after it.
constexpr double kMissAt = 0.6;
// Frames of the menu measured after its warm-up.
constexpr int kMenuFrames = 1200;

std::string WhereAllocating(const std::vector<std::uint32_t>& counts, const std::vector<bool>& steady) {
    std::string where;
    int shown = 0;
    for (size_t i = 0; i < counts.size() && shown < 6; ++i) {
        if (!steady[i] || counts[i] == 0) continue;
        char item[32];
        std::snprintf(item, sizeof item, " %zu:%u", i, counts[i]);
        where += item;
        ++shown;
    }
    return where;
}

// A level as the player gets it, with one death and the free revive. Steady frames are the
// running frames after the warm-up, before the death and after the revive; the death runs from
// the last turn made before the left-out one to the fail screen's close, the revive from that
// close to the cube's first running frame after it.
void BM_PlayerLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    std::vector<std::uint32_t> counts;
    std::vector<bool> steady;
    counts.reserve(1 << 16);
    steady.reserve(1 << 16);
    std::uint64_t deathAllocs = 0, reviveAllocs = 0;
    int reviveFrames = 0;
    double seconds = 0;
    int frames = 0;
    for (auto _ : state) {
        bench::LevelSession session({.level = level,
                                     .services = bench::PlayerServices(),
                                     .missAt = kMissAt,
                                     .reviveOnFail = true,
                                     .cubes = 10});
        if (!session.error().empty()) {
            state.SkipWithError(session.error().c_str());
            return;
        }
        const autoplay::AutoPlayer& player = *session.autoplayer();
        counts.clear();
        steady.clear();
        deathAllocs = reviveAllocs = 0;
        reviveFrames = 0;
        enum class Phase { Start, Running, Dying, Reviving, RunningAgain } phase = Phase::Start;
        int liveFrom = -1;
        engine::Ref<game::LevelFailEventListner> fail;
        bool failSeen = false;
        bench::StartCountingAllocs();
        std::uint64_t before = 0;
        const auto start = std::chrono::steady_clock::now();
        for (bool running = true; running;) {
            running = session.Frame();
            const std::uint64_t now = bench::AllocsSoFar().mallocs;
            const auto n = static_cast<std::uint32_t>(now - before);
            before = now;
            const int frame = session.frames() - 1;
            const bool live = game::PlayerMovement::startMovement && !game::GameManager::doNotShowPopup;
            if (phase == Phase::Start && live) phase = Phase::Running, liveFrom = frame;
            // From the last turn before the left-out one the cube is on its way off the track
            // (and the autoplay logs the turn it leaves out): that is the death.
            if (phase == Phase::Running &&
                (player.died() || (player.missTurn > 0 && player.turnsMade() >= player.missTurn - 1)))
                phase = Phase::Dying;
            if (phase == Phase::Dying) {
                // The fail screen closes at the end of the frame the revive is pressed in.
                if (!failSeen) {
                    fail = session.world().FindObjectOfType<game::LevelFailEventListner>();
                    failSeen = fail.Get() != nullptr;
                } else if (!fail) {
                    phase = Phase::Reviving;
                }
            }
            counts.push_back(n);
            steady.push_back(live && ((phase == Phase::Running && frame >= liveFrom + kWarmupFrames) ||
                                      phase == Phase::RunningAgain));
            if (phase == Phase::Dying) deathAllocs += n;
            if (phase == Phase::Reviving) {
                reviveAllocs += n;
                ++reviveFrames;
                if (live) phase = Phase::RunningAgain;
            }
        }
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        bench::StopCountingAllocs();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        frames += session.frames();
        if (!session.completed() || player.revives() != 1) {
            state.SkipWithError(("the level was not completed after one revive: " + session.Summary()).c_str());
            return;
        }
    }
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    state.counters["x_realtime"] = (frames / 60.0) / seconds;
    if (!bench::AllocCountingAvailable()) {
        state.SetLabel("allocations not counted in this build");
        return;
    }
    std::uint64_t total = 0, steadyAllocs = 0;
    int steadyFrames = 0, allocating = 0;
    for (size_t i = 0; i < counts.size(); ++i) {
        total += counts[i];
        if (!steady[i]) continue;
        ++steadyFrames;
        steadyAllocs += counts[i];
        allocating += counts[i] != 0;
    }
    state.counters["allocs_run"] = static_cast<double>(total);
    state.counters["steady_frames"] = steadyFrames;
    state.counters["steady_allocs_per_frame"] = steadyFrames ? static_cast<double>(steadyAllocs) / steadyFrames : 0.0;
    state.counters["allocating_steady_frames"] = allocating;
    state.counters["death_allocs"] = static_cast<double>(deathAllocs);
    state.counters["revive_allocs"] = static_cast<double>(reviveAllocs);
    state.counters["revive_frames"] = reviveFrames;
    state.SetLabel(allocating ? "frame:allocs" + WhereAllocating(counts, steady) : "no allocation in a steady frame");
}

// The menu as the player gets it, a cube recharging and the menu's rewarded video loading.
void BM_PlayerMenu(benchmark::State& state) {
    std::vector<std::uint32_t> counts(kMenuFrames);
    double seconds = 0;
    for (auto _ : state) {
        bench::LevelSession session({.services = bench::PlayerServices(), .cubes = 10, .menu = true});
        if (!session.error().empty()) {
            state.SkipWithError(session.error().c_str());
            return;
        }
        for (int i = 0; i < kWarmupFrames; ++i) session.Frame();
        bench::StartCountingAllocs();
        std::uint64_t before = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kMenuFrames; ++i) {
            if (!session.Frame()) {
                bench::StopCountingAllocs();
                state.SkipWithError("the menu quit");
                return;
            }
            const std::uint64_t now = bench::AllocsSoFar().mallocs;
            counts[static_cast<size_t>(i)] = static_cast<std::uint32_t>(now - before);
            before = now;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        bench::StopCountingAllocs();
        state.SetIterationTime(seconds);
    }
    state.counters["us_per_frame"] = 1e6 * seconds / (kMenuFrames * static_cast<double>(state.iterations()));
    if (!bench::AllocCountingAvailable()) {
        state.SetLabel("allocations not counted in this build");
        return;
    }
    std::uint64_t total = 0;
    int allocating = 0;
    for (std::uint32_t n : counts) total += n, allocating += n != 0;
    state.counters["frames"] = kMenuFrames;
    state.counters["allocs_per_frame"] = static_cast<double>(total) / kMenuFrames;
    state.counters["allocating_frames"] = allocating;
    const std::vector<bool> all(counts.size(), true);
    state.SetLabel(allocating ? "frame:allocs" + WhereAllocating(counts, all) : "no allocation in a frame");
}

} // namespace

int main(int argc, char** argv) {
    const int levels = bench::LevelSession::LevelCount();
    auto* b = benchmark::RegisterBenchmark("BM_LevelAutoplay", BM_LevelAutoplay);
    for (int n = 1; n <= levels; ++n) b->Arg(n);
    b->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    auto* player = benchmark::RegisterBenchmark("BM_PlayerLevel", BM_PlayerLevel);
    for (int n = 1; n <= levels; ++n) player->Arg(n);
    player->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PlayerMenu", BM_PlayerMenu)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("largest level: %d\n", bench::LevelSession::LargestLevel());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
