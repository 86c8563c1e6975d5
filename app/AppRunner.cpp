#include "app/AppRunner.h"

#include "app/AutoPlayer.h"
#include "app/LevelStarter.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/SdlMixerAudio.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "game/foundation/GameServices.h"
#include "platform/ads/EngineAdOverlayPresenter.h"
#include "platform/social/EngineShareDialogPresenter.h"
#include "platform/PlatformServices.h"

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

void Translate(const engine::WindowEvent& e, engine::Engine& world, bool& quit) {
    using T = engine::WindowEventType;
    switch (e.type) {
    case T::KeyDown: world.input().QueueKeyDown(e.key); break;
    case T::KeyUp: world.input().QueueKeyUp(e.key); break;
    case T::PointerDown: world.input().QueuePointer({engine::PointerPhase::Down, e.pointerId, {e.x, e.y}}); break;
    case T::PointerMove: world.input().QueuePointer({engine::PointerPhase::Move, e.pointerId, {e.x, e.y}}); break;
    case T::PointerUp: world.input().QueuePointer({engine::PointerPhase::Up, e.pointerId, {e.x, e.y}}); break;
    case T::FocusGained: world.SendApplicationFocus(true); break;
    case T::FocusLost: world.SendApplicationFocus(false); break;
    case T::Resized: world.application().SetScreenSize(e.width, e.height); break;
    case T::Quit: quit = true; break;
    }
}

} // namespace

int AppRunner::Run(const AppOptions& o) {
    const std::filesystem::path data = DataFolder(o);
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    engine::Log::OpenFile((data / "trellune.log").string());

    engine::EngineConfig config;
    config.assetRoot = o.assetDir.empty() ? TRELLUNE_DEFAULT_ASSET_DIR : o.assetDir;
    config.randomSeed = o.seed ? o.seed
                               : static_cast<unsigned long long>(
                                     std::chrono::steady_clock::now().time_since_epoch().count());
    auto worldPtr = std::make_unique<engine::Engine>(config);
    engine::Engine& world = *worldPtr;
    world.resources().AddAssetRoot(TRELLUNE_GENERATED_ASSET_DIR);
    game::RegisterGameTypes(world.types());
    world.application().SetPersistentDataPath(data.string());

    // An autoplayed screenshot is a capture: fixed frames and the silent clock-driven music, so it
    // shows the same moment as the headless run however slowly the frames are drawn.
    const bool capture = o.autoplay && !o.screenshot.empty();
    // Backends: a window, GL and the mixer unless headless or there is no display.
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::AudioDevice> audio;
    if (!o.headless) {
        engine::WindowConfig wc;
        wc.width = o.width;
        wc.height = o.height;
        window = engine::Window::Create(wc);
        if (window) renderer = engine::GlRenderer::Create(window.get());
        if (!renderer) {
            window.reset();
            engine::Log::Warning("No window could be opened; running headless");
        } else if (!capture) {
            audio = engine::SdlMixerAudio::Create();
            if (!audio) engine::Log::Warning("No audio device; the game runs silent");
        }
    }
    if (o.headless && o.mixer) {
        audio = engine::SdlMixerAudio::Create();
        if (!audio) engine::Log::Warning("No audio device; the game runs silent");
    }
    if (!o.screenshot.empty() && !window) {
        engine::Log::Error("--screenshot needs a window (a display); none is available");
        return 1;
    }
    if (!renderer) renderer = std::make_unique<engine::NullRenderer>();
    if (audio) world.SetAudioDevice(audio.get());
    world.application().SetScreenSize(window ? window->Width() : o.width, window ? window->Height() : o.height);
    engine::RenderSystem renderSystem(*renderer);
    // A headless autoplay draws nothing anyway; building its frames would only slow the check.
    const bool drawFrames = window || !o.autoplay;
    if (drawFrames) world.AddSystem(&renderSystem);

    // With a window the house ads and the share dialog are drawn as overlays the player answers;
    // headless, the services answer them by themselves.
    std::unique_ptr<platform::EngineAdOverlayPresenter> adOverlay;
    std::unique_ptr<platform::EngineShareDialogPresenter> shareDialog;
    if (window) {
        adOverlay = std::make_unique<platform::EngineAdOverlayPresenter>(world);
        shareDialog = std::make_unique<platform::EngineShareDialogPresenter>(world);
    }
    auto services = std::make_unique<platform::PlatformServices>(platform::PlatformServices::Create(
        o.settings, data, world.mainThread(), adOverlay.get(), shareDialog.get()));
    game::GameServices::Set(services.get());
    world.application().SetUrlOpener([&](const std::string& url) { services->urlOpener->Open(url); });
    world.application().SetReachability([&] {
        return static_cast<engine::NetworkReachability>(services->reachability->InternetReachability());
    });
    engine::Log::Info(std::string("Renderer: ") + renderer->Name() + ", audio: " + world.audio().Name());

    int exitCode = 0;
    AutoPlayer* autoPlayer = nullptr;
    if (!world.sceneManager().LoadSceneNow(o.scene)) {
        exitCode = 1;  // the loader has logged what is wrong
    } else if (o.level > 0 &&
               !LevelStarter::Start(world, o.level, o.quality, o.autoplay, o.autoplayMiss, &autoPlayer)) {
        exitCode = 1;
    } else {
        world.SendApplicationFocus(true);
        std::vector<engine::WindowEvent> events;
        auto last = std::chrono::steady_clock::now();
        const auto started = last;
        int framesRun = 0;
        const bool fixedFrames = (!window && !o.realtime) || capture;
        bool quit = false;
        for (int frame = 1; !quit; ++frame) {
            events.clear();
            if (window) window->PollEvents(events);
            for (const auto& e : events) Translate(e, world, quit);
            if (quit) break;
            const auto now = std::chrono::steady_clock::now();
            const double dt = fixedFrames ? 1.0 / 60 : std::chrono::duration<double>(now - last).count();
            last = now;
            world.Frame(dt);
            ++framesRun;
            if (world.application().quitRequested()) break;
            if (o.frames > 0 && frame >= o.frames) {
                if (!o.screenshot.empty()) {
                    engine::Image shot;
                    if (!renderer->ReadPixels(shot) || !shot.SavePng(o.screenshot)) {
                        engine::Log::Error("Screenshot not written: " + o.screenshot);
                        exitCode = 1;
                    } else {
                        engine::Log::Info("Screenshot written: " + o.screenshot);
                    }
                }
                break;
            }
            if (!window && o.realtime) SDL_Delay(1);
        }
        if (autoPlayer) {
            // Stopped by --frames or the window: fine while the cube lives.
            if (autoPlayer->outcome() == AutoPlayer::Outcome::Running) std::printf("%s\n", autoPlayer->Summary().c_str());
            switch (autoPlayer->outcome()) {
            case AutoPlayer::Outcome::Completed: break;
            case AutoPlayer::Outcome::Running:
                if (autoPlayer->died()) exitCode = exitCode ? exitCode : 3;
                break;
            case AutoPlayer::Outcome::Failed: exitCode = exitCode ? exitCode : 3; break;
            case AutoPlayer::Outcome::BadLevel: exitCode = exitCode ? exitCode : 2; break;
            }
        }
        world.SendApplicationQuit();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const auto& stats = renderer->Stats();
        char summary[160];
        std::snprintf(summary, sizeof summary, "Ran %d frames in %.2f s (%.1f fps); last frame: %d draw calls", framesRun,
                      seconds, seconds > 0 ? framesRun / seconds : 0.0, static_cast<int>(stats.drawCalls));
        engine::Log::Info(summary);
    }
    // The world goes first: its objects' last callbacks still use the services and devices.
    if (drawFrames) world.RemoveSystem(&renderSystem);
    worldPtr.reset();
    game::GameServices::Set(nullptr);
    services.reset();
    adOverlay.reset();
    shareDialog.reset();
    audio.reset();
    renderer.reset();
    window.reset();
    return exitCode;
}

} // namespace app
