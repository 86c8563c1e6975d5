// Levels drawn in a window by the OpenGL renderer while the autoplay plays them (run it under
// Xvfb with LIBGL_ALWAYS_SOFTWARE=1 for the software-GL figures). Two goals:
// - frame rate at quality 3 within 25 % of quality 0 (BM_WindowedFrames, frames per second of a
//   stretch of the level; the ratio is printed at the end for each level);
// - resident memory flat through a whole level: within 5 % from frame 500 to the end
//   (BM_WindowedMemory).
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <unistd.h>

#include "bench/LevelSession.h"
#include "engine/render/Renderer.h"

namespace {

constexpr int kWarmupFrames = 300;   // the level's start, the first tap and a few legs
constexpr int kMeasuredFrames = 900; // 15 s of the level
constexpr int kMemoryFrom = 500;

double ResidentMiB() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::map<std::pair<int, int>, double>& FpsTable() {
    static std::map<std::pair<int, int>, double> table;
    return table;
}

void BM_WindowedFrames(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const int quality = static_cast<int>(state.range(1));
    double seconds = 0;
    int frames = 0, drawCalls = 0, shadowCalls = 0, instances = 0;
    for (auto _ : state) {
        bench::LevelSession session({.level = level, .quality = quality, .window = true});
        if (!session.error().empty()) {
            state.SkipWithError(session.error().c_str());
            return;
        }
        for (int i = 0; i < kWarmupFrames; ++i) session.Frame();
        const auto start = std::chrono::steady_clock::now();
        int run = 0;
        for (; run < kMeasuredFrames && session.Frame(); ++run) {}
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        frames += run;
        const engine::RenderStats& stats = session.renderer()->Stats();
        drawCalls = stats.drawCalls;
        shadowCalls = stats.shadowDrawCalls;
        instances = stats.meshInstances;
    }
    const double fps = frames / seconds;
    FpsTable()[{level, quality}] = fps;
    state.counters["fps"] = fps;
    state.counters["ms_per_frame"] = 1000.0 / fps;
    state.counters["draw_calls"] = drawCalls;
    state.counters["shadow_draw_calls"] = shadowCalls;
    state.counters["mesh_instances"] = instances;
}

void BM_WindowedMemory(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const int quality = static_cast<int>(state.range(1));
    double from = 0, peak = 0, end = 0;
    int frames = 0;
    bool completed = false;
    for (auto _ : state) {
        bench::LevelSession session({.level = level, .quality = quality, .window = true});
        if (!session.error().empty()) {
            state.SkipWithError(session.error().c_str());
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        while (session.Frame()) {
            if (session.frames() == kMemoryFrom) from = peak = ResidentMiB();
            if (session.frames() > kMemoryFrom && session.frames() % 100 == 0) peak = std::max(peak, ResidentMiB());
        }
        end = ResidentMiB();
        peak = std::max(peak, end);
        frames = session.frames();
        completed = session.completed();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["frames"] = frames;
    state.counters["rss_MiB_at_500"] = from;
    state.counters["rss_MiB_peak"] = peak;
    state.counters["rss_MiB_end"] = end;
    state.counters["growth_pct"] = from > 0 ? 100.0 * (peak - from) / from : 0.0;
    state.SetLabel(completed ? "level completed" : "level NOT completed");
}

constexpr int kLevels[] = {1, 5, 7};

void PrintRatios() {
    for (int level : kLevels) {
        auto& t = FpsTable();
        const auto q0 = t.find({level, 0}), q3 = t.find({level, 3});
        if (q0 == t.end() || q3 == t.end()) continue;
        const double ratio = q3->second / q0->second;
        std::printf("level %d: quality 3 %.1f fps / quality 0 %.1f fps = %.2f (goal >= 0.75: %s)\n", level, q3->second,
                    q0->second, ratio, ratio >= 0.75 ? "met" : "MISSED");
    }
}

} // namespace

int main(int argc, char** argv) {
    auto* frames = benchmark::RegisterBenchmark("BM_WindowedFrames", BM_WindowedFrames);
    for (int level : kLevels)
        for (int quality : {0, 3}) frames->Args({level, quality});
    frames->ArgNames({"level", "quality"})->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_WindowedMemory", BM_WindowedMemory)
        ->Args({7, 3})
        ->ArgNames({"level", "quality"})
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    PrintRatios();
    benchmark::Shutdown();
    return 0;
}
