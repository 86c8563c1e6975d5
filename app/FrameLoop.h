#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "app/Backends.h"
#include "app/FrameTimes.h"

namespace engine {
class Engine;
struct WindowEvent;
} // namespace engine

namespace app {

class RunDriver;

// Runs frames until the window closes, the game quits, the driver ends the run or --frames have
// run: window events go to the engine's input, the driver (the harness) is asked before and
// after each frame; headless runs, captures, screenshots and scripted runs step fixed 1/60 s
// frames; the last frame of a --frames run may be written as a screenshot.
class FrameLoop {
public:
    FrameLoop(engine::Engine& world, Backends& backends, const AppOptions& options, RunDriver* driver = nullptr)
        : world_(world), backends_(backends), options_(options), driver_(driver), frameTimes_(options.frameTimes) {}

    // The exit code so far: 1 when the screenshot could not be written; with a driver that ends
    // the run (an input script), the driver's.
    int Run();
    // "Ran N frames in S s ..." into the log, timed from the start of Run(); writes the frame
    // times when asked (--frame-times).
    void LogSummary() const;

private:
    // Queues one window event for the engine, a press with its age (seconds before this frame).
    void Translate(const engine::WindowEvent& e, std::optional<double> age, bool& quit);
    // How long before `polled` (SDL milliseconds) the event was stamped; empty when it was not.
    static std::optional<double> EventAge(const engine::WindowEvent& e, std::uint32_t polled);
    // Start-up, from the program's start: "First frame after N ms (headless|windowed)" after the
    // first frame, and "Scene NAME: first frame after N ms (...)" after the first frame of each
    // scene drawn (the menu's tells how long the player waits for it).
    void LogStartUp(bool firstFrame, bool windowed) const;
    bool SaveScreenshot();
    // Sleeps what is left of this frame's share of the display's refresh.
    void CapFrameRate(int refreshRate);
    // Until a scene being loaded in the background has been read (at most 30 s).
    void WaitForSceneFile();

    engine::Engine& world_;
    Backends& backends_;
    const AppOptions& options_;
    RunDriver* driver_;
    std::chrono::steady_clock::time_point started_;
    int framesRun_ = 0;
    std::string drawnScene_; // the scene the last frame drew
    std::chrono::steady_clock::time_point frameStart_{};
    FrameTimes frameTimes_;
};

} // namespace app
