// Building and unloading a scene of N objects with one box collider each: the time per object
// must stay flat as N grows (goal: 100,000 colliders built in under 1 s, unloaded in under 1 s).
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchFolder() {
    const fs::path dir = fs::temp_directory_path() / "trellune-scene-bench";
    fs::create_directories(dir);
    return dir;
}

// Static boxes laid end to end in the order of the file, as a level's track is; every tenth one
// a trigger, as pickups are.
fs::path WriteScene(int objects) {
    const fs::path file = BenchFolder() / ("line" + std::to_string(objects) + ".json");
    if (fs::exists(file)) return file;
    std::ofstream out(file);
    out << "{\"objects\":[";
    for (int i = 0; i < objects; ++i) {
        out << (i ? "," : "") << "{\"name\":\"Box\",\"layer\":9,\"position\":[" << i << ",0,0]"
            << ",\"components\":[{\"type\":\"BoxCollider\"" << (i % 10 == 0 ? ",\"isTrigger\":true" : "")
            << ",\"size\":[1,0.6,1.5]}]}";
    }
    out << "]}";
    return file;
}

fs::path WriteEmptyScene() {
    const fs::path file = BenchFolder() / "empty.json";
    std::ofstream(file) << "{\"objects\":[]}";
    return file;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Each iteration loads the scene (read, parse, build, wake) and then unloads it by loading an
// empty one; the two are timed apart and reported as counters, the iteration time is the build.
void BM_SceneBuildAndUnload(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const std::string scene = WriteScene(objects).string();
    const std::string empty = WriteEmptyScene().string();
    engine::Engine world;
    double build = 0, unload = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!world.sceneManager().LoadSceneNow(scene)) {
            state.SkipWithError("the scene does not load");
            return;
        }
        const double built = Seconds(start);
        build += built;
        state.SetIterationTime(built);
        if (world.physics().bodyCount() != objects) {
            state.SkipWithError("not every collider has a body");
            return;
        }
        start = std::chrono::steady_clock::now();
        world.sceneManager().LoadSceneNow(empty);
        unload += Seconds(start);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["build_s"] = build / n;
    state.counters["unload_s"] = unload / n;
    state.counters["build_us_per_object"] = 1e6 * build / n / objects;
    state.counters["unload_us_per_object"] = 1e6 * unload / n / objects;
}
BENCHMARK(BM_SceneBuildAndUnload)
    ->Arg(10000)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Past the loader's default bounds, raised for the case: 100,000 to 1,000,000 colliders built
// (goal: linear, 1,000,000 in under 4 s) and the heap they hold per collider while loaded.
void BM_SceneBuildBeyondTheDefaultBounds(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const std::string scene = WriteScene(objects).string();
    const std::string empty = WriteEmptyScene().string();
    engine::EngineConfig config;
    config.loadLimits.maxObjects = objects;
    config.loadLimits.maxFileBytes = std::uintmax_t{1} << 30;
    engine::Engine world(config);
    double build = 0, heap = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        const auto start = std::chrono::steady_clock::now();
        if (!world.sceneManager().LoadSceneNow(scene)) {
            state.SkipWithError("the scene does not load");
            return;
        }
        const double built = Seconds(start);
        build += built;
        state.SetIterationTime(built);
        heap += static_cast<double>(mallinfo2().uordblks - before);
        if (world.physics().bodyCount() != objects) {
            state.SkipWithError("not every collider has a body");
            return;
        }
        world.sceneManager().LoadSceneNow(empty);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["build_s"] = build / n;
    state.counters["build_us_per_object"] = 1e6 * build / n / objects;
    state.counters["heap_bytes_per_object"] = heap / n / objects;
}
BENCHMARK(BM_SceneBuildBeyondTheDefaultBounds)
    ->Arg(100000)
    ->Arg(300000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
