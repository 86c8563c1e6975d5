#include "app/AppRunner.h"

#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/AppServices.h"
#include "app/Backends.h"
#include "app/FrameLoop.h"
#include "app/Gallery.h"
#include "app/ScriptPlayer.h"
#include "app/WindowShape.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "platform/prefs/DataFolderLock.h"
#include "tools/autoplay/AutoPlayer.h"
#include "tools/autoplay/LevelStarter.h"
#include "tools/common/InputScript.h"

namespace app {
namespace {

std::filesystem::path DataFolder(const AppOptions& o) {
    if (!o.dataDir.empty()) return o.dataDir;
    if (char* pref = SDL_GetPrefPath("Trellune", "Trellune")) {
        std::filesystem::path p(pref);
        SDL_free(pref);
        return p;
    }
    return std::filesystem::current_path() / "trellune-data";
}

// The folder of the profile and the log, made if missing. A profile on disk is one copy's
// alone: the folder is locked first, and a second copy stops (false) before it touches the log
// or the store. The log file opens there.
bool OpenDataFolder(const AppOptions& o, std::filesystem::path& data, std::unique_ptr<platform::DataFolderLock>& lock) {
    data = DataFolder(o);
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    const auto prefs = o.settings.find("prefs");
    if (prefs == o.settings.end() || prefs->second != "memory") {
        lock = std::make_unique<platform::DataFolderLock>(data);
        if (lock->state() == platform::DataFolderLock::State::HeldElsewhere) {
            engine::Log::Error(lock->message());
            return false;
        }
        if (lock->state() == platform::DataFolderLock::State::Unavailable) engine::Log::Warning(lock->message());
    }
    engine::Log::OpenFile((data / "trellune.log").string());
    return true;
}

std::unique_ptr<engine::Engine> CreateEngine(const AppOptions& o, const std::filesystem::path& data) {
    engine::EngineConfig config;
    config.assetRoot = o.assetDir.empty() ? TRELLUNE_DEFAULT_ASSET_DIR : o.assetDir;
    config.randomSeed =
        o.seed ? o.seed : static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    auto world = std::make_unique<engine::Engine>(config);
    world->resources().AddAssetRoot(TRELLUNE_GENERATED_ASSET_DIR);
    game::RegisterGameTypes(world->types());
    world->application().SetPersistentDataPath(data.string());
    return world;
}

// How the autoplay ended, as the exit code: 2 for a level it cannot play, 3 for a failed run.
int AutoplayExitCode(const autoplay::AutoPlayer& player, int exitCode) {
    if (player.outcome() == autoplay::AutoPlayer::Outcome::Running) std::printf("%s\n", player.Summary().c_str());
    if (exitCode) return exitCode;
    switch (player.outcome()) {
    case autoplay::AutoPlayer::Outcome::Completed: return 0;
    case autoplay::AutoPlayer::Outcome::Running: return player.died() ? 3 : 0; // stopped by --frames or the window
    case autoplay::AutoPlayer::Outcome::Failed: return 3;
    case autoplay::AutoPlayer::Outcome::BadLevel: return 2;
    }
    return exitCode;
}

// The first scene and the level, the frames, then the autoplay's verdict.
int Play(engine::Engine& world, Backends& backends, const AppOptions& o, ScriptPlayer* script) {
    autoplay::AutoPlayer* autoPlayer = nullptr;
    if (!world.sceneManager().LoadSceneNow(o.scene)) return 1; // the loader has logged what is wrong
    WindowShape::Apply(world);
    if (!o.gallery.empty()) {
        Gallery gallery(world, backends, o.gallery, o.galleryOnly);
        return gallery.Run();
    }
    // With an input script the run goes on after the result: the script plays the screen.
    const autoplay::LevelStart start{.level = o.level,
                                     .quality = o.quality,
                                     .autoplay = o.autoplay,
                                     .missTurn = o.autoplayMiss,
                                     .tapByTouch = o.autoplayTouch,
                                     .reviveOnFail = o.autoplayRevive,
                                     .quitAtResult = o.inputScript.empty()};
    if (o.level > 0 && !autoplay::LevelStarter::Start(world, start, &autoPlayer)) return 1;
    FrameLoop loop(world, backends, o, script);
    int exitCode = loop.Run();
    // With an input script the script's verdict stands; the autoplay only played the level.
    if (autoPlayer && !script) exitCode = AutoplayExitCode(*autoPlayer, exitCode);
    world.SendApplicationQuit();
    loop.LogSummary();
    return exitCode;
}

} // namespace

int AppRunner::Run(const AppOptions& o) {
    // A script's expect-log looks at every line since the start.
    std::optional<engine::LogCapture> scriptLogs;
    std::optional<InputScript> script;
    if (!o.inputScript.empty()) {
        scriptLogs.emplace();
        std::string error;
        script = InputScript::Load(o.inputScript, error);
        if (!script) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return ScriptPlayer::kFailed;
        }
    }
    std::filesystem::path data;
    std::unique_ptr<platform::DataFolderLock> lock;
    if (!OpenDataFolder(o, data, lock)) return 1;
    std::unique_ptr<engine::Engine> world = CreateEngine(o, data);
    Backends backends(o);
    if (!o.screenshot.empty() && !backends.window()) {
        engine::Log::Error("--screenshot needs a window (a display); none is available");
        return 1;
    }
    backends.Attach(*world, o);
    AppServices services(o, data, *world, backends.window() != nullptr, lock.get());
    engine::Log::Info(std::string("Renderer: ") + backends.renderer().Name() + ", audio: " + world->audio().Name());

    std::optional<ScriptPlayer> player;
    if (script)
        player.emplace(std::move(*script), *scriptLogs, *world, backends.renderer(), backends.window() != nullptr);
    const int exitCode = Play(*world, backends, o, player ? &*player : nullptr);

    // The world goes first: its objects' last callbacks still use the services and devices.
    backends.Detach(*world);
    world.reset();
    services.Close();
    backends.Close();
    return exitCode;
}

} // namespace app
