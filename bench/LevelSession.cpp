/*
 * Sets up a whole game for a benchmark: an engine, an optional window with its renderer, the
 * platform services, and then either the menu or a level played by an AutoPlayer. The constructor
 * does not throw for a failed step it checks, but stores the reason in error_ and stops, after
 * which Frame returns false at once. Frame advances the world by the seconds it is given, so the
 * caller decides the pace. The destructor takes the parts down in an order that follows who uses
 * whom.
 */
#include "bench/LevelSession.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "bench/QuietServices.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelStarter.h"
#include "game/foundation/GameServices.h"
#include "game/foundation/UserPrefs.h"
#include "harness/autoplay/AutoPlayer.h"
#include "platform/PlatformServices.h"

namespace bench {

namespace fs = std::filesystem;

struct LevelSession::Parts {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderer> renderer;
    std::unique_ptr<engine::RenderSystem> renderSystem;
    std::unique_ptr<platform::PlatformServices> services;
    // Kept between frames so that its storage is reused.
    std::vector<engine::WindowEvent> events;
};

LevelSession::LevelSession(const Options& o) : parts_(std::make_unique<Parts>()) {
    const fs::path data = fs::temp_directory_path() / "trellune-bench";
    fs::create_directories(data);

    engine::EngineConfig config;
    config.assetRoot = TRELLUNE_ASSET_DIR;
    config.randomSeed = o.seed;
    world_ = std::make_unique<engine::Engine>(config);
    if (o.audio) world_->SetAudioDevice(o.audio);
    world_->resources().AddAssetRoot(TRELLUNE_GENERATED_ASSET_DIR);
    game::RegisterGameTypes(world_->types());
    world_->application().SetPersistentDataPath(data.string());
    world_->application().SetScreenSize(o.width, o.height);
    if (o.window) {
        engine::WindowConfig wc;
        wc.width = o.width;
        wc.height = o.height;
        // Without vsync a frame does not wait for the display's refresh, which would hide its real
        // cost.
        wc.vsync = false;
        parts_->window = engine::Window::Create(wc);
        if (parts_->window) parts_->renderer = engine::GlRenderer::Create(parts_->window.get());
        // With no window the renderer stays null as well, so this one check covers both failures.
        if (!parts_->renderer) {
            error_ = "no window with OpenGL 3.3 (is DISPLAY set?)";
            return;
        }
        // The window may not have the size asked for, so the size it really got replaces the one
        // set above.
        world_->application().SetScreenSize(parts_->window->Width(), parts_->window->Height());
        parts_->renderSystem = std::make_unique<engine::RenderSystem>(*parts_->renderer);
        world_->AddSystem(parts_->renderSystem.get());
    }
    // A profile on disk starts afresh, so each run plays the same.
    if (auto file = o.services.find("prefs.file"); file != o.services.end()) {
        std::error_code ec;
        // The side files go together with the main one, and all of them before the services are
        // created from the same settings. The error code keeps a failed removal from throwing.
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(data / (file->second + suffix), ec);
    }
    parts_->services = std::make_unique<platform::PlatformServices>(
        platform::PlatformServices::Create(o.services, data, world_->mainThread()));
    // Set before the first scene loads, so the services are in place for whatever runs during the
    // load.
    game::GameServices::Set(parts_->services.get());
    if (!world_->sceneManager().LoadSceneNow("Start")) {
        error_ = "the first scene does not load";
        return;
    }
    auto* flow = world_->FindObjectOfType<game::GameManager>();
    auto* prefs = world_->FindObjectOfType<game::UserPrefs>();
    if (!flow || !prefs) {
        error_ = "the first scene has no registry";
        return;
    }
    // A negative count leaves the profile's own cubes as they are.
    if (o.cubes >= 0) {
        prefs->totalCubes = o.cubes;
        flow->StartRecharge();
    }
    if (o.menu) {
        if (!world_->sceneManager().LoadSceneNow(flow->menuScene)) error_ = "the menu does not load";
    } else {
        const auto attach = [this, &o] {
            player_ = autoplay::AutoPlayer::Attach(*world_);
            if (player_) player_->reviveOnFail = o.reviveOnFail;
        };
        // player_ is tested right after Start, so a start that never ran attach, or one where no
        // player could be attached, counts as a failure too.
        if (!game::LevelStarter::Start(*world_, o.level, o.quality, attach) || !player_)
            error_ = "level " + std::to_string(o.level) + " does not start";
    }
    if (!error_.empty()) return;
    world_->SendApplicationFocus(true);
    missAt_ = o.missAt;
}

// The render system leaves the world before either is destroyed, and the world goes while the
// services are still registered. The render system holds a reference to the renderer, and the
// renderer was made on the window, so those three go in that order. Parts that a failed
// constructor never made are null, and resetting them does nothing.
LevelSession::~LevelSession() {
    if (parts_->renderSystem) world_->RemoveSystem(parts_->renderSystem.get());
    world_.reset();
    game::GameServices::Set(nullptr);
    parts_->services.reset();
    parts_->renderSystem.reset();
    parts_->renderer.reset();
    parts_->window.reset();
}

bool LevelSession::Frame(double seconds) {
    if (!error_.empty() || world_->application().quitRequested()) return false;
    if (parts_->window) {
        parts_->events.clear();
        parts_->window->PollEvents(parts_->events);
    }
    world_->Frame(seconds);
    ++frames_;
    // The beat map is read in the level's first frames; the turn to leave out is known then.
    if (missAt_ > 0 && player_ && player_->turnCount() > 0) {
        // The share is cut down to a whole turn, and at least turn 1: 0.5 of 41 turns gives 20,
        // and 0.01 gives 1 instead of 0. Clearing missAt_ makes this happen once.
        player_->missTurn = std::max(1, static_cast<int>(missAt_ * player_->turnCount()));
        missAt_ = 0;
    }
    // Asked again because the frame just run may itself have requested the quit.
    return !world_->application().quitRequested();
}

bool LevelSession::completed() const {
    return player_ && player_->outcome() == autoplay::AutoPlayer::Outcome::Completed;
}

std::string LevelSession::Summary() const { return player_ ? player_->Summary() : error_; }

engine::Renderer* LevelSession::renderer() { return parts_->renderer.get(); }

// Null without a window. The frame belongs to the render system, so the pointer must not be used
// after the session is gone.
const engine::RenderFrame* LevelSession::lastFrame() const {
    return parts_->renderSystem ? &parts_->renderSystem->lastFrame() : nullptr;
}

namespace {
// Counts up from 1 and stops at the first missing number, so with levels 1, 2 and 4 on disk only
// two are listed. Entry i is therefore level i + 1, which LargestLevel relies on.
std::vector<fs::path> LevelScenes() {
    std::vector<fs::path> out;
    std::error_code ec;
    for (int n = 1;; ++n) {
        const fs::path scene =
            fs::path(TRELLUNE_GENERATED_ASSET_DIR) / "Scenes" / ("Level" + std::to_string(n) + ".json");
        if (!fs::exists(scene, ec)) break;
        out.push_back(scene);
    }
    return out;
}
} // namespace

int LevelSession::LevelCount() { return static_cast<int>(LevelScenes().size()); }

int LevelSession::LargestLevel() {
    const std::vector<fs::path> scenes = LevelScenes();
    int best = 0;
    std::uintmax_t bestSize = 0;
    std::error_code ec;
    for (size_t i = 0; i < scenes.size(); ++i) {
        const std::string name = scenes[i].stem().string();
        const fs::path env = fs::path(TRELLUNE_GENERATED_ASSET_DIR) / "Resources/Levels" / (name + "-Environment.json");
        const std::uintmax_t size = fs::file_size(scenes[i], ec) + fs::file_size(env, ec);
        // Strictly greater, so the lower level wins a tie; with no scenes at all the result stays
        // 0.
        if (size > bestSize) bestSize = size, best = static_cast<int>(i) + 1;
    }
    return best;
}

} // namespace bench
