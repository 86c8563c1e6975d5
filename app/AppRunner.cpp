#include "app/AppRunner.h"

#include <SDL.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/AppServices.h"
#include "app/Backends.h"
#include "app/FrameLoop.h"
#include "app/RunDriver.h"
#include "app/SongShelf.h"
#include "app/SongStarter.h"
#include "app/WindowShape.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "game/flow/LevelStarter.h"
#include "game/foundation/SongLibrary.h"
#include "platform/prefs/DataFolderLock.h"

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
    std::error_code made, ec;
    std::filesystem::create_directories(data, made);
    // Without its folder the game would run on nothing it can keep: stop before it plays.
    if (!std::filesystem::is_directory(data, ec)) {
        engine::Log::Error("The data folder " + data.string() + " cannot be made (" + made.message() + ")");
        return false;
    }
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

// The first scene and the level (or song), then the frames.
int Play(engine::Engine& world, Backends& backends, const AppOptions& o, RunDriver* driver,
         const std::filesystem::path& data) {
    if (!world.sceneManager().LoadSceneNow(o.scene)) return 1; // the loader has logged what is wrong
    WindowShape::Apply(world);
    if (driver) {
        if (const auto exitCode = driver->RunInstead(world, backends)) return *exitCode;
    }
    const auto beforeLoad = [&] {
        if (driver) driver->BeforeLevel(world);
    };
    if (o.level > 0 && !game::LevelStarter::Start(world, o.level, o.quality, beforeLoad)) return 1;
    if (!o.music.empty() && !SongStarter::Start(world, o.music, o.difficulty, data, o.quality, beforeLoad)) return 1;
    FrameLoop loop(world, backends, o, driver);
    int exitCode = loop.Run();
    if (driver) exitCode = driver->Finish(exitCode);
    world.SendApplicationQuit();
    loop.LogSummary();
    return exitCode;
}

} // namespace

int AppRunner::Run(const AppOptions& o, RunDriver* driver) {
    if (driver) {
        if (const auto exitCode = driver->Prepare()) return *exitCode;
    }
    std::filesystem::path data;
    std::unique_ptr<platform::DataFolderLock> lock;
    if (!OpenDataFolder(o, data, lock)) return 1;
    std::unique_ptr<engine::Engine> world = CreateEngine(o, data);
    Backends backends(o, driver);
    if (!o.screenshot.empty() && !backends.window()) {
        engine::Log::Error("--screenshot needs a window (a display); none is available");
        return 1;
    }
    backends.Attach(*world, o);
    AppServices services(o, data, *world, backends.window() != nullptr, lock.get());
    engine::Log::Info(std::string("Renderer: ") + backends.renderer().Name() + ", audio: " + world->audio().Name());

    // The player's own songs, listened to in the background while the game runs.
    auto songs = std::make_unique<SongShelf>(*world, data);
    game::SongLibrary::Set(songs.get());

    if (driver) driver->Attach(*world, backends);
    const int exitCode = Play(*world, backends, o, driver, data);

    game::SongLibrary::Set(nullptr);
    songs.reset();
    // The world goes first: its objects' last callbacks still use the services and devices.
    backends.Detach(*world);
    world.reset();
    services.Close();
    backends.Close();
    return exitCode;
}

} // namespace app
