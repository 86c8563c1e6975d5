#pragma once
#include <chrono>

#include "app/AppOptions.h"
#include "app/Backends.h"

namespace engine {
class Engine;
struct WindowEvent;
} // namespace engine

namespace app {

// Runs frames until the window closes, the game quits or --frames have run: window events and
// scripted presses go to the engine's input, headless runs, captures, screenshots and scripted
// runs step fixed 1/60 s frames, and the last frame of a --frames run may be written as a
// screenshot.
class FrameLoop {
public:
    FrameLoop(engine::Engine& world, Backends& backends, const AppOptions& options)
        : world_(world), backends_(backends), options_(options) {}

    // The exit code so far: 1 when the screenshot could not be written.
    int Run();
    // "Ran N frames in S s ..." into the log, timed from the start of Run().
    void LogSummary() const;

private:
    void Translate(const engine::WindowEvent& e, bool& quit);
    bool SaveScreenshot();
    // Until a scene being loaded in the background has been read (at most 30 s).
    void WaitForSceneFile();

    engine::Engine& world_;
    Backends& backends_;
    const AppOptions& options_;
    std::chrono::steady_clock::time_point started_;
    int framesRun_ = 0;
};

} // namespace app
