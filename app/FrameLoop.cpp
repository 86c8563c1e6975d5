#include "app/FrameLoop.h"

#include <SDL.h>
#include <cstdio>
#include <vector>

#include "app/ScriptPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"

namespace app {

int FrameLoop::Run() {
    world_.SendApplicationFocus(true);
    engine::Window* window = backends_.window();
    std::vector<engine::WindowEvent> events;
    auto last = std::chrono::steady_clock::now();
    started_ = last;
    const bool fixedFrames = (!window && !options_.realtime) || backends_.capture();
    bool quit = false;
    for (int frame = 1; !quit; ++frame) {
        events.clear();
        if (window) window->PollEvents(events);
        for (const auto& e : events) Translate(e, quit);
        if (quit) break;
        if (script_) {
            script_->BeforeFrame();
            if (script_->finished()) return script_->exitCode();
        }
        const auto now = std::chrono::steady_clock::now();
        const double dt = fixedFrames ? 1.0 / 60 : std::chrono::duration<double>(now - last).count();
        last = now;
        world_.Frame(dt);
        ++framesRun_;
        if (script_) script_->AfterFrame(dt);
        if (world_.application().quitRequested()) break;
        if (options_.frames > 0 && frame >= options_.frames) {
            if (!options_.screenshot.empty() && !SaveScreenshot()) return 1;
            return 0;
        }
        if (!window && options_.realtime) SDL_Delay(1);
    }
    // The game quit by itself (its quit dialog, the window): fine when the script says quit next.
    if (script_) return script_->GameQuit();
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
    case T::Resized: world_.application().SetScreenSize(e.width, e.height); break;
    case T::Quit: quit = true; break;
    }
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
