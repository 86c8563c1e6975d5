// Level load as a player waits for it: from LoadSceneAsync (as the game flow loads a level, the
// registry of the first scene in place) to the end of the level's first frame, in which its
// Start callbacks switch the environment on. Every generated level; the largest (scene plus
// environment file) carries the goal.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/QuietServices.h"
#include "engine/core/Engine.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "game/foundation/GameServices.h"
#include "platform/PlatformServices.h"

namespace {

namespace fs = std::filesystem;

// Only printed beside the measured figure at the end; missing it does not change the exit code.
constexpr double kGoalMs = 20.0;

struct LevelFile {
    std::string name;
    std::uintmax_t bytes = 0; // scene plus environment file
    int number = 0;
};

// A missing Scenes folder sets `ec` and leaves the loop with nothing to visit, so the list comes
// back empty and main stops with its message.
std::vector<LevelFile> GeneratedLevels() {
    const fs::path assets = TRELLUNE_GENERATED_ASSET_DIR;
    std::vector<LevelFile> levels;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(assets / "Scenes", ec)) {
        const std::string name = entry.path().stem().string();
        // The prefix is five characters long, so a bare "Level" has no number and is skipped; for
        // "Level12" the text from offset 5 gives 12.
        if (name.rfind("Level", 0) != 0 || name.size() == 5) continue;
        const fs::path env = assets / "Resources/Levels" / (name + "-Environment.json");
        // A level without an environment file counts its scene alone. On error file_size returns
        // the largest uintmax_t, which would wrap the sum, hence the check before adding.
        std::error_code sizeError;
        const std::uintmax_t envBytes = fs::file_size(env, sizeError);
        levels.push_back({name, entry.file_size() + (sizeError ? 0 : envBytes), std::atoi(name.c_str() + 5)});
    }
    // Directory order is unspecified. Sorting on the number rather than the name puts Level2
    // before Level10.
    std::sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
    return levels;
}

double Ms(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

struct Result {
    std::string level;
    double firstFrameMs = 0, loadMs = 0;
};
std::vector<Result> gLargest; // filled by the largest level's run, for the goal line

// One world serves all iterations, so from the second on each load replaces the same level left by
// the one before.
void BM_LevelLoad(benchmark::State& state, const std::string& level, bool largest) {
    engine::EngineConfig config;
    config.assetRoot = TRELLUNE_ASSET_DIR;
    config.randomSeed = 5;
    auto world = std::make_unique<engine::Engine>(config);
    world->resources().AddAssetRoot(TRELLUNE_GENERATED_ASSET_DIR);
    game::RegisterGameTypes(world->types());
    platform::PlatformServices services = platform::PlatformServices::Create(
        bench::QuietServices(), fs::temp_directory_path() / "trellune-bench", world->mainThread());
    game::GameServices::Set(&services);
    if (!world->sceneManager().LoadSceneNow("Start")) {
        state.SkipWithError("the first scene does not load");
        game::GameServices::Set(nullptr);
        return;
    }
    // Untimed frames let the first scene get through its own start before the first measured load.
    world->RunFrames(2, 1.0 / 60);
    double load = 0, firstFrame = 0;
    int frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto op = world->sceneManager().LoadSceneAsync(level);
        // The load is advanced by running frames, and only these are counted; the step is game
        // time, while the clock measures real time.
        while (!op->isDone()) {
            world->Frame(1.0 / 60);
            ++frames;
        }
        // Both figures run from the same start, so the second contains the first: loaded at 12 ms
        // plus a 5 ms frame gives 17 ms.
        const double done = Ms(start);
        world->Frame(1.0 / 60); // the level's first frame: Start callbacks, the environment switched on
        const double first = Ms(start);
        // Leaves the loop instead of returning, so that the world and the services are still taken
        // down below.
        if (op->failed()) {
            state.SkipWithError("the level does not load");
            break;
        }
        // Manual time is given in seconds: 17 ms is passed as 0.017. The frames and the cache
        // clearing that follow stay outside it.
        state.SetIterationTime(first / 1000.0);
        load += done;
        firstFrame += first;
        world->RunFrames(2, 1.0 / 60);
        world->resources().ClearCache(); // every load reads its templates afresh
    }
    // At least 1, so a run that ended without a finished iteration does not divide by zero.
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["load_ms"] = load / n;
    state.counters["first_frame_ms"] = firstFrame / n;
    // The library divides this by the iterations: 30 frames over 10 loads show as 3.
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.SetLabel(largest ? level + " (largest)" : level);
    if (largest) gLargest.push_back({level, firstFrame / n, load / n});
    // The world goes while the services are still registered and alive; left to scope exit, the
    // services, declared later, would be destroyed first.
    world.reset();
    game::GameServices::Set(nullptr);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<LevelFile> levels = GeneratedLevels();
    if (levels.empty()) {
        std::fprintf(stderr, "no generated level scenes; build the levels target first\n");
        return 1;
    }
    // Needs the non-empty list checked above; of equal sizes the lowest level number wins.
    const auto largest =
        std::max_element(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a.bytes < b.bytes; });
    for (const LevelFile& level : levels) {
        const bool isLargest = level.name == largest->name;
        benchmark::RegisterBenchmark(("BM_LevelLoad/" + level.name).c_str(), BM_LevelLoad, level.name, isLargest)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10)
            ->UseManualTime();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Empty when a filter leaves the largest level out, and then no goal line is printed;
    // repetitions add a line each.
    for (const Result& r : gLargest)
        std::printf(
            "largest level %s: first frame %.1f ms after the load request (goal: under %.0f ms), "
            "loaded after %.1f ms\n",
            r.level.c_str(), r.firstFrameMs, kGoalMs, r.loadMs);
    return 0;
}
