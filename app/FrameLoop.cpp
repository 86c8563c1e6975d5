#include "app/FrameLoop.h"

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/RunDriver.h"
#include "app/StartClock.h"
#include "app/WindowShape.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/scene/SceneManager.h"
#include "game/foundation/SongLibrary.h"

namespace app {

int FrameLoop::Run() {
    world_.SendApplicationFocus(true);
    engine::Window* window = backends_.window();
    std::vector<engine::WindowEvent> events;
    auto last = std::chrono::steady_clock::now();
    started_ = last;
    // Screenshots and input scripts step fixed 1/60 s frames (or --fps) and wait for a background
    // scene load to be read, so frame N is the same picture on every machine.
    const bool scripted = !options_.screenshot.empty() || (driver_ && driver_->Scripted());
    const bool fixedFrames = (!window && !options_.realtime) || backends_.capture() || scripted;
    bool quit = false;
    for (int frame = 1; !quit; ++frame) {
        const auto frameBegin = std::chrono::steady_clock::now();
        events.clear();
        if (window) window->PollEvents(events);
        // Presses keep their own time, so a slow frame does not move where they land; frames
        // stepped at a fixed length are not on the wall clock, so their events carry none.
        const std::uint32_t polled = SDL_GetTicks();
        for (const auto& e : events) Translate(e, fixedFrames ? std::nullopt : EventAge(e, polled), quit);
        if (quit) break;
        if (driver_) {
            if (const auto exitCode = driver_->BeforeFrame()) return *exitCode;
        }
        const auto now = std::chrono::steady_clock::now();
        const double dt = fixedFrames ? 1.0 / options_.fixedFps : std::chrono::duration<double>(now - last).count();
        last = now;
        if (scripted) WaitForSceneFile();
        // The scene this frame draws: a load takes effect at the frame's end.
        const bool newScene = world_.sceneManager().activeSceneName() != drawnScene_;
        if (newScene) drawnScene_ = world_.sceneManager().activeSceneName();
        world_.Frame(dt);
        ++framesRun_;
        if (frame == 1 || newScene) LogStartUp(frame == 1, window != nullptr);
        if (driver_) driver_->AfterFrame(dt);
        frameTimes_.Add(frameBegin, std::chrono::steady_clock::now(), drawnScene_);
        if (world_.application().quitRequested()) {
            // The game ended the run (an autoplay's result) before the frame of the screenshot.
            if (!options_.screenshot.empty() && framesRun_ < options_.frames) {
                engine::Log::Warning("The run ended at frame " + std::to_string(framesRun_) + ", before frame " +
                                     std::to_string(options_.frames) + "; the screenshot shows its last frame");
                if (!SaveScreenshot()) return 1;
            }
            break;
        }
        if (options_.frames > 0 && frame >= options_.frames) {
            if (!options_.screenshot.empty() && !SaveScreenshot()) return 1;
            return 0;
        }
        if (!window && options_.realtime) SDL_Delay(1);
        if (window && !fixedFrames) CapFrameRate(window->RefreshRate());
    }
    // The game quit by itself (its quit dialog, the window): fine when a script says quit next.
    return driver_ ? driver_->GameQuit() : 0;
}

void FrameLoop::CapFrameRate(int refreshRate) {
    // With vsync the swap already waited; without it (or on a driver that ignores it) a still
    // screen would be drawn as fast as the CPU goes. Frames never come faster than the display's.
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / std::max(1, refreshRate)));
    const auto now = std::chrono::steady_clock::now();
    if (frameStart_.time_since_epoch().count() == 0 || now - frameStart_ > 4 * period) {
        frameStart_ = now; // first frame, or a long hitch: no catching up
        return;
    }
    frameStart_ += period;
    if (frameStart_ <= now) {
        frameStart_ = now;
        return;
    }
    // The wait is spent taking events in as they come: SDL stamps an event when it takes it, so
    // a press during the wait keeps its own moment instead of the next frame's.
    engine::Window* window = backends_.window();
    constexpr auto kSlice = std::chrono::milliseconds(1);
    for (auto t = now; t < frameStart_; t = std::chrono::steady_clock::now()) {
        if (window) window->PumpEvents();
        std::this_thread::sleep_until(std::min(frameStart_, t + kSlice));
    }
}

void FrameLoop::LogStartUp(bool firstFrame, bool windowed) const {
    const double ms = StartClock::MillisecondsSinceStart();
    const char* mode = windowed ? "windowed" : "headless";
    char line[160];
    if (firstFrame) {
        std::snprintf(line, sizeof line, "First frame after %.1f ms (%s)", ms, mode);
        engine::Log::Info(line);
    }
    if (drawnScene_.empty()) return;
    std::snprintf(line, sizeof line, "Scene %.80s: first frame after %.1f ms (%s)", drawnScene_.c_str(), ms, mode);
    engine::Log::Info(line);
}

std::optional<double> FrameLoop::EventAge(const engine::WindowEvent& e, std::uint32_t polled) {
    if (e.ticks == 0) return std::nullopt;
    // Wrapping unsigned difference: SDL's millisecond count wraps after 49 days.
    const std::uint32_t ms = polled - e.ticks;
    return ms > 1000u ? 1.0 : ms / 1000.0; // older than a second: the frame's start will do
}

void FrameLoop::Translate(const engine::WindowEvent& e, std::optional<double> age, bool& quit) {
    using T = engine::WindowEventType;
    using engine::PointerPhase;
    switch (e.type) {
    case T::KeyDown: world_.input().QueueKeyDown(e.key, age); break;
    case T::KeyUp: world_.input().QueueKeyUp(e.key); break;
    case T::PointerDown: world_.input().QueuePointer({PointerPhase::Down, e.pointerId, {e.x, e.y}, age}); break;
    case T::PointerMove: world_.input().QueuePointer({PointerPhase::Move, e.pointerId, {e.x, e.y}, age}); break;
    case T::PointerUp: world_.input().QueuePointer({PointerPhase::Up, e.pointerId, {e.x, e.y}, age}); break;
    // A song dropped onto the window joins the player's music, wherever the game is.
    case T::FileDropped: game::SongLibrary::Drop(world_.input(), e.path); break;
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
    frameTimes_.Write();
}

} // namespace app
