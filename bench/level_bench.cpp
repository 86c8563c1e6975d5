// Every generated level played headless by the autoplay, as `trellune --headless --level N
// --autoplay` plays it. Reports how many times faster than real time the frames run (goal for
// the largest level: at least 1,000x) and the heap allocations of the run (goal: none in a
// steady frame, pickups included), and the static and kinematic bodies re-posed per physics step.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/AllocCounter.h"
#include "bench/LevelSession.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/flow/GameManager.h"
#include "game/play/cube/PlayerMovement.h"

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

} // namespace

int main(int argc, char** argv) {
    const int levels = bench::LevelSession::LevelCount();
    auto* b = benchmark::RegisterBenchmark("BM_LevelAutoplay", BM_LevelAutoplay);
    for (int n = 1; n <= levels; ++n) b->Arg(n);
    b->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("largest level: %d\n", bench::LevelSession::LargestLevel());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
