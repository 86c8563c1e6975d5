// Applying a settings document to the settings, from its text: the shipped size, and a hostile one
// of 130,000 empty sections at the download's 1 MiB cap whose every field is missing (goal: under
// 100 ms in the Release build, with the log holding twenty warnings and a count, not 1.4 million).
#include <benchmark/benchmark.h>
#include <string>

#include "bench/QuietServices.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/GameTypes.h"
#include "game/foundation/Constants.h"
#include "game/foundation/GameServices.h"
#include "game/foundation/XMLParsing.h"

namespace {

std::string Document(int emptySections) {
    std::string text = "\xEF\xBB\xBF<DATA><LINKS><FB>fb://page/1</FB><TOS>https://a.example/tos</TOS></LINKS>";
    for (int i = 0; i < emptySections; ++i) text += "<LINKS/>";
    return text + "<F_AD_DELAY FIRST_DELAY=\"90\"/></DATA>";
}

void BM_ApplySettingsDocument(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine world;
    game::RegisterGameTypes(world.types());
    auto services = platform::PlatformServices::Create(bench::QuietServices(), "/tmp", world.mainThread());
    game::GameServices::Set(&services);
    engine::GameObject* holder = world.CreateGameObject("Settings");
    auto* constants = holder->AddComponent<game::Constants>();
    auto* parsing = holder->AddComponent<game::XMLParsing>();
    parsing->constants = constants;
    const std::string text = Document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        parsing->ApplyDownloadedText(text);
        benchmark::DoNotOptimize(constants->firstAdDelay);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    game::GameServices::Set(nullptr);
    engine::Log::SetConsoleEnabled(true);
}

} // namespace

BENCHMARK(BM_ApplySettingsDocument)->Arg(0)->Arg(130'000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
