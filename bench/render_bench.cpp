// Levels drawn in a window by the OpenGL renderer while the autoplay plays them (run it under
// Xvfb with LIBGL_ALWAYS_SOFTWARE=1 for the software-GL figures). Two goals:
// - frame rate at quality 3 within 25 % of quality 0 (BM_WindowedQuality: the same stretch of a
//   level drawn at quality 0 and at quality 3 in turn, three times each, so that a change in the
//   machine's load falls on both; the medians and their ratio are reported). BM_ReplayQuality
//   measures the renderer alone: captured frames drawn again at both qualities, the fastest of
//   many draws kept, which a busy machine disturbs far less, and their median, what a frame
//   costs as it is drawn;
// - resident memory flat through a whole level: within 5 % from frame 500 to the end
//   (BM_WindowedMemory).
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <epoxy/gl.h>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "bench/LevelSession.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"

namespace {

constexpr int kWarmupFrames = 300;   // the level's start, the first tap and a few legs
constexpr int kMeasuredFrames = 600; // 10 s of the level
constexpr int kRounds = 3;
constexpr int kMemoryFrom = 500;
constexpr int kReplaySamples = 4; // frames captured, one every kReplayEvery
constexpr int kReplayEvery = 150;
constexpr int kReplayDraws = 15;

double ResidentMiB() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// CPU time of the whole process (every thread: the rasteriser's too), in seconds.
double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           1e-6 * static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

struct Stretch {
    double fps = 0;
    double cpuMsPerFrame = 0; // the work of a frame, less sensitive than fps to a busy machine
    engine::RenderStats stats;
};

// Frames per second over the measured stretch of one fresh session; fps 0 with an error.
Stretch Measure(int level, int quality, std::string& error) {
    bench::LevelSession session({.level = level, .quality = quality, .window = true});
    Stretch out;
    if (!session.error().empty()) {
        error = session.error();
        return out;
    }
    for (int i = 0; i < kWarmupFrames; ++i) session.Frame();
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuSeconds();
    int run = 0;
    for (; run < kMeasuredFrames && session.Frame(); ++run) {}
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out.fps = run / seconds;
    out.cpuMsPerFrame = 1000.0 * (ProcessCpuSeconds() - cpuStart) / std::max(run, 1);
    out.stats = session.renderer()->Stats();
    return out;
}

void BM_WindowedQuality(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    std::vector<double> low, high, lowCpu, highCpu;
    Stretch last0, last3;
    for (auto _ : state) {
        std::string error;
        for (int round = 0; round < kRounds; ++round) {
            last0 = Measure(level, 0, error);
            last3 = Measure(level, 3, error);
            if (!error.empty()) {
                state.SkipWithError(error.c_str());
                return;
            }
            low.push_back(last0.fps);
            high.push_back(last3.fps);
            lowCpu.push_back(last0.cpuMsPerFrame);
            highCpu.push_back(last3.cpuMsPerFrame);
        }
    }
    const double fps0 = Median(low), fps3 = Median(high);
    state.counters["fps_q0"] = fps0;
    state.counters["fps_q3"] = fps3;
    state.counters["q3_over_q0"] = fps0 > 0 ? fps3 / fps0 : 0.0;
    // The same ratio from the CPU work per frame (q0's over q3's), for a machine busy with others.
    const double cpu0 = Median(lowCpu), cpu3 = Median(highCpu);
    state.counters["cpu_ms_q0"] = cpu0;
    state.counters["cpu_ms_q3"] = cpu3;
    state.counters["q3_over_q0_cpu"] = cpu3 > 0 ? cpu0 / cpu3 : 0.0;
    state.counters["draw_calls_q3"] = last3.stats.drawCalls;
    state.counters["shadow_draw_calls_q3"] = last3.stats.shadowDrawCalls;
    state.counters["meshes"] = last3.stats.meshInstances;
    state.counters["culled"] = last3.stats.culledInstances;
    char label[64];
    std::snprintf(label, sizeof label, "q3/q0 %.2f (goal >= 0.75: %s)", fps3 / std::max(fps0, 1e-9),
                  fps3 >= 0.75 * fps0 ? "met" : "MISSED");
    state.SetLabel(label);
}

// Draw time of one frame, drawn to the end (glFinish).
double DrawMs(engine::Renderer& renderer, const engine::RenderFrame& frame) {
    renderer.Redraw(); // the same frame again: drawn all the same
    const auto start = std::chrono::steady_clock::now();
    renderer.BeginFrame();
    renderer.Render(frame);
    renderer.Present();
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The renderer alone: frames of a level captured at quality 3 and drawn again as quality 0 would
// draw them (no shadows) and as they were, in turn; the fastest of many draws of each is kept, so
// what the machine's other work adds falls away. The ratio is the frame-rate ratio of drawing.
void BM_ReplayQuality(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double sum0 = 0, sum3 = 0, median0 = 0, median3 = 0;
    for (auto _ : state) {
        bench::LevelSession session({.level = level, .quality = 3, .window = true});
        if (!session.error().empty()) {
            state.SkipWithError(session.error().c_str());
            return;
        }
        for (int sample = 0; sample < kReplaySamples; ++sample) {
            for (int i = 0; i < kReplayEvery && session.Frame(); ++i) {}
            engine::RenderFrame high = *session.lastFrame();
            engine::RenderFrame low = high;
            low.light.shadowType = engine::ShadowType::None;
            low.light.shadowResolution = engine::ShadowResolution::Low;
            low.msaaSamples = 0;
            double best0 = 1e9, best3 = 1e9;
            std::vector<double> draws0, draws3;
            for (int r = 0; r < kReplayDraws; ++r) {
                draws0.push_back(DrawMs(*session.renderer(), low));
                draws3.push_back(DrawMs(*session.renderer(), high));
                best0 = std::min(best0, draws0.back());
                best3 = std::min(best3, draws3.back());
            }
            sum0 += best0;
            sum3 += best3;
            median0 += Median(draws0);
            median3 += Median(draws3);
        }
    }
    state.counters["draw_ms_q0"] = sum0 / kReplaySamples;
    state.counters["draw_ms_q3"] = sum3 / kReplaySamples;
    // What a frame costs as drawn, not at its best: the median of the draws.
    state.counters["median_draw_ms_q0"] = median0 / kReplaySamples;
    state.counters["median_draw_ms_q3"] = median3 / kReplaySamples;
    state.counters["median_q3_over_q0"] = median0 / std::max(median3, 1e-9);
    char label[64];
    const double ratio = sum0 / std::max(sum3, 1e-9);
    std::snprintf(label, sizeof label, "q3/q0 %.2f (goal >= 0.75: %s)", ratio, ratio >= 0.75 ? "met" : "MISSED");
    state.SetLabel(label);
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
    const double growth = from > 0 ? 100.0 * (peak - from) / from : 0.0;
    state.counters["growth_pct"] = growth;
    char label[96];
    std::snprintf(label, sizeof label, "level %s; growth from frame %d %.1f %% (goal <= 5 %%: %s)",
                  completed ? "completed" : "NOT completed", kMemoryFrom, growth, growth <= 5.0 ? "met" : "MISSED");
    state.SetLabel(label);
}

} // namespace

int main(int argc, char** argv) {
    auto* quality = benchmark::RegisterBenchmark("BM_WindowedQuality", BM_WindowedQuality);
    for (int level : {1, 5, 7}) quality->Arg(level);
    quality->ArgName("level")->Iterations(1)->Unit(benchmark::kMillisecond);
    auto* replay = benchmark::RegisterBenchmark("BM_ReplayQuality", BM_ReplayQuality);
    for (int level : {1, 5, 7}) replay->Arg(level);
    replay->ArgName("level")->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_WindowedMemory", BM_WindowedMemory)
        ->Args({7, 3})
        ->ArgNames({"level", "quality"})
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
