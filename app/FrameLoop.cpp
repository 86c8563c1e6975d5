#include "app/FrameLoop.h"

#include <SDL.h>
#include <cstdio>
#include <vector>

#include "app/WindowShape.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/scene/SceneManager.h"

namespace app {

int FrameLoop::Run() {
    world_.SendApplicationFocus(true);
    engine::Window* window = backends_.window();
    std::vector<engine::WindowEvent> events;
    auto last = std::chrono::steady_clock::now();
    started_ = last;
    // Screenshots and scripted presses step fixed 1/60 s frames and wait for a background scene
    // load to be read, so frame N is the same picture on every machine.
    const bool scripted = !options_.screenshot.empty() || !options_.input.empty();
    const bool fixedFrames = (!window && !options_.realtime) || backends_.capture() || scripted;
    bool quit = false;
    for (int frame = 1; !quit; ++frame) {
        events.clear();
        if (window) window->PollEvents(events);
        for (const auto& e : events) Translate(e, quit);
        if (quit) break;
        const auto now = std::chrono::steady_clock::now();
        const double dt = fixedFrames ? 1.0 / 60 : std::chrono::duration<double>(now - last).count();
        last = now;
        if (scripted) WaitForSceneFile();
        ScriptedInput::Queue(options_.input, frame, world_.input());
        world_.Frame(dt);
        ++framesRun_;
        if (world_.application().quitRequested()) break;
        if (options_.frames > 0 && frame >= options_.frames) {
            if (!options_.screenshot.empty() && !SaveScreenshot()) return 1;
            return 0;
        }
        if (!window && options_.realtime) SDL_Delay(1);
    }
    return 0;
}

void FrameLoop::Translate(const engine::WindowEvent& e, bool& quit) {
    using T = engine::WindowEventType;
    switch (e.type) {
    case T::KeyDown: world_.input().QueueKeyDown(e.key); break;
    case T::KeyUp: world_.input().QueueKeyUp(e.key); break;
    case T::PointerDown: world_.input().QueuePointer({engine::PointerPhase::Down, e.pointerId, {e.x, e.y}}); break;
    case T::PointerMove: world_.input().QueuePointer({engine::PointerPhase::Move, e.pointerId, {e.x, e.y}}); break;
    case T::PointerUp: world_.input().QueuePointer({engine::PointerPhase::Up, e.pointerId, {e.x, e.y}}); break;
    case T::FocusGained: world_.SendApplicationFocus(true); break;
    case T::FocusLost: world_.SendApplicationFocus(false); break;
    case T::Resized:
        world_.application().SetScreenSize(e.width, e.height);
        WindowShape::Apply(world_);
        break;
    case T::Quit: quit = true; break;
    }
}

void FrameLoop::WaitForSceneFile() {
    for (int waited = 0; world_.sceneManager().IsParsing() && waited < 30000; ++waited) SDL_Delay(1);
}

bool FrameLoop::SaveScreenshot() {
    engine::Image shot;
    if (!backends_.renderer().ReadPixels(shot) || !shot.SavePng(options_.screenshot)) {
        engine::Log::Error("Screenshot not written: " + options_.screenshot);
        return false;
    }
    engine::Log::Info("Screenshot written: " + options_.screenshot);
    return true;
}

void FrameLoop::LogSummary() const {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    const auto& stats = backends_.renderer().Stats();
    char summary[160];
    std::snprintf(summary, sizeof summary, "Ran %d frames in %.2f s (%.1f fps); last frame: %d draw calls", framesRun_,
                  seconds, seconds > 0 ? framesRun_ / seconds : 0.0, static_cast<int>(stats.drawCalls));
    engine::Log::Info(summary);
}

} // namespace app
