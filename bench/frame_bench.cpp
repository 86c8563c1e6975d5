// One frame of the running-cube world through the engine, against raw Bullet doing the same
// physics work. Goals: engine at most 2x the baseline, no heap allocation per frame (every call of
// the malloc family is counted).
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

#include "bench/AllocCounter.h"
#include "bench/BulletTrack.h"
#include "bench/EngineTrack.h"
#include "bench/TrackLayout.h"

namespace {

template <class World>
void RunFrames(benchmark::State& state) {
    World world;
    for (int i = 0; i < bench::kWarmupFrames; ++i) world.Frame();
    const int stepsBefore = world.fixedSteps();
    bench::StartCountingAllocs();
    for (auto _ : state) world.Frame();
    const bench::AllocCounts allocs = bench::StopCountingAllocs();
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocs.mallocs) / frames;
    state.counters["steps_per_frame"] = (world.fixedSteps() - stepsBefore) / frames;
    state.counters["cube_y"] = world.cubeY();
}

void BM_EngineFrame(benchmark::State& state) { RunFrames<bench::EngineTrack>(state); }
void BM_BulletBaselineFrame(benchmark::State& state) { RunFrames<bench::BulletTrack>(state); }

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_BulletBaselineFrame)->Unit(benchmark::kNanosecond);

// Prints as usual and keeps the mean time per frame of each case for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            Mean& m = means_[run.run_name.function_name];
            if (run.run_type == Run::RT_Iteration) {
                m.sum += run.GetAdjustedRealTime();
                ++m.count;
            } else if (run.aggregate_name == "mean") {
                m.aggregate = run.GetAdjustedRealTime(); // all that is reported with aggregates only
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    int PrintRatio() const {
        const double engineNs = Get("BM_EngineFrame");
        const double baselineNs = Get("BM_BulletBaselineFrame");
        if (engineNs <= 0 || baselineNs <= 0) {
            std::printf("engine/baseline ratio: both cases must run (check --benchmark_filter)\n");
            return 1;
        }
        const double ratio = engineNs / baselineNs;
        std::printf("engine/baseline frame time: %.0f ns / %.0f ns = %.2fx (goal <= 2x: %s)\n", engineNs, baselineNs,
                    ratio, ratio <= 2.0 ? "met" : "MISSED");
        return 0;
    }

private:
    struct Mean {
        double sum = 0;
        int count = 0;
        double aggregate = 0;
    };
    double Get(const std::string& name) const {
        auto it = means_.find(name);
        if (it == means_.end()) return 0;
        if (it->second.aggregate > 0) return it->second.aggregate;
        return it->second.count == 0 ? 0 : it->second.sum / it->second.count;
    }
    std::map<std::string, Mean> means_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const int status = reporter.PrintRatio();
    benchmark::Shutdown();
    return status;
}
