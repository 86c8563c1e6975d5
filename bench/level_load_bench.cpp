// Level scene load: LoadSceneAsync of the largest generated level until the load is done,
// with the registry of the first scene in place, as the game flow loads a level.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/QuietServices.h"
#include "engine/core/Engine.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "game/foundation/GameServices.h"
#include "platform/PlatformServices.h"

namespace {

// The generated level with the most objects (largest scene plus environment files).
std::string LargestLevel() {
    const std::filesystem::path scenes = std::filesystem::path(TRELLUNE_GENERATED_ASSET_DIR) / "Scenes";
    std::string best;
    std::uintmax_t bestSize = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(scenes, ec)) {
        const std::string name = entry.path().stem().string();
        if (name.rfind("Level", 0) != 0) continue;
        const auto env =
            std::filesystem::path(TRELLUNE_GENERATED_ASSET_DIR) / "Resources/Levels" / (name + "-Environment.json");
        const std::uintmax_t size = entry.file_size() + std::filesystem::file_size(env, ec);
        if (size > bestSize) bestSize = size, best = name;
    }
    return best;
}

void BM_LevelSceneLoad(benchmark::State& state) {
    const std::string level = LargestLevel();
    if (level.empty()) {
        state.SkipWithError("no generated level scenes; build the levels target first");
        return;
    }
    engine::EngineConfig config;
    config.assetRoot = TRELLUNE_ASSET_DIR;
    config.randomSeed = 5;
    auto world = std::make_unique<engine::Engine>(config);
    world->resources().AddAssetRoot(TRELLUNE_GENERATED_ASSET_DIR);
    game::RegisterGameTypes(world->types());
    platform::PlatformServices services = platform::PlatformServices::Create(
        bench::QuietServices(), std::filesystem::temp_directory_path() / "trellune-bench", world->mainThread());
    game::GameServices::Set(&services);
    if (!world->sceneManager().LoadSceneNow("Start")) {
        state.SkipWithError("the first scene does not load");
        return;
    }
    world->RunFrames(2, 1.0 / 60);
    int frames = 0;
    for (auto _ : state) {
        auto op = world->sceneManager().LoadSceneAsync(level);
        while (!op->isDone()) {
            world->Frame(1.0 / 60);
            ++frames;
        }
        state.PauseTiming();
        world->RunFrames(2, 1.0 / 60); // the level's first frames (Start callbacks) are not the load
        world->resources().ClearCache();
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.SetLabel(level);
    world.reset();
    game::GameServices::Set(nullptr);
}
BENCHMARK(BM_LevelSceneLoad)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
