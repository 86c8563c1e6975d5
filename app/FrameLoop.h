#pragma once
#include <chrono>

#include "app/AppOptions.h"
#include "app/Backends.h"

namespace engine {
class Engine;
struct WindowEvent;
} // namespace engine

namespace app {

class ScriptPlayer;

// Runs frames until the window closes, the game quits or --frames have run: window events go to
// the engine's input, headless runs (and captures) step fixed 1/60 s frames, and the last frame
// of a --frames run may be written as a screenshot.
class FrameLoop {
public:
    FrameLoop(engine::Engine& world, Backends& backends, const AppOptions& options, ScriptPlayer* script = nullptr)
        : world_(world), backends_(backends), options_(options), script_(script) {}

    // The exit code so far: 1 when the screenshot could not be written; with an input script,
    // the script's.
    int Run();
    // "Ran N frames in S s ..." into the log, timed from the start of Run().
    void LogSummary() const;

private:
    void Translate(const engine::WindowEvent& e, bool& quit);
    bool SaveScreenshot();
    // Sleeps what is left of this frame's share of the display's refresh.
    void CapFrameRate(int refreshRate);

    engine::Engine& world_;
    Backends& backends_;
    const AppOptions& options_;
    ScriptPlayer* script_;
    std::chrono::steady_clock::time_point started_;
    int framesRun_ = 0;
    std::chrono::steady_clock::time_point frameStart_{};
};

} // namespace app
