// A still scene of N static boxes, each drawn and with a collider, under the null renderer: the
// cost of a frame should not grow with the boxes (goal: the same per frame from 1,000 to 99,000,
// about the most one load may hold by default), with no heap allocation per frame. The camera
// looks at the first few boxes of a long row, as a level's camera sees a few metres of a long
// track; a canvas with a few elements is on top.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/SceneManager.h"

namespace {

namespace fs = std::filesystem;

fs::path WriteScene(int boxes) {
    const fs::path dir = fs::temp_directory_path() / "trellune-still-bench";
    fs::create_directories(dir);
    const fs::path file = dir / ("still" + std::to_string(boxes) + ".json");
    if (fs::exists(file)) return file;
    std::ofstream out(file);
    out << R"({"objects":[)"
        << R"({"name":"Camera","tag":"MainCamera","position":[0,6,-10],"rotation":[25,0,0],)"
        << R"("components":[{"type":"Camera","farClipPlane":120}]},)"
        << R"({"name":"Light","rotation":[50,-30,0],"components":[{"type":"Light"}]},)"
        << R"({"name":"Hud","components":[{"type":"RectTransform"},{"type":"Canvas"}],"children":[)"
        << R"({"name":"Panel","components":[{"type":"RectTransform"},{"type":"Image"}]},)"
        << R"({"name":"Score","components":[{"type":"RectTransform"},{"type":"Text","text":"123"}]}]})";
    // Rows of boxes along +Z, 2 m apart, as a level's track of blocks.
    for (int i = 0; i < boxes; ++i) {
        out << R"(,{"name":"B","position":[)" << (i % 4) * 2 - 3 << ",0," << (i / 4) * 2 << "]"
            << R"(,"components":[{"type":"BoxCollider"},{"type":"MeshRenderer"}]})";
    }
    out << "]}";
    return file;
}

void BM_StillSceneFrame(benchmark::State& state) {
    const int boxes = static_cast<int>(state.range(0));
    const std::string scene = WriteScene(boxes).string();
    engine::Engine world;
    engine::NullRenderer renderer;
    engine::RenderSystem render(renderer);
    world.AddSystem(&render);
    if (!world.sceneManager().LoadSceneNow(scene)) {
        state.SkipWithError("the scene does not load");
        return;
    }
    world.RunFrames(30, 1.0 / 60.0);
    bench::StartCountingAllocs();
    for (auto _ : state) world.Frame(1.0 / 60.0);
    const bench::AllocCounts allocs = bench::StopCountingAllocs();
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocs.mallocs) / frames;
    state.counters["meshes_built"] = static_cast<double>(render.lastFrame().meshes.size());
    world.RemoveSystem(&render);
}

BENCHMARK(BM_StillSceneFrame)->Arg(1000)->Arg(10000)->Arg(99000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
