#pragma once
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace engine {
class Engine;
}

namespace app {

struct AppOptions;
class Backends;

// Something that plays the game instead of the player, or pictures it: the test-and-QA harness
// (harness/) plugs in here when the build has it. The game's start-up asks it at each step; every
// answer below is the one of a plain run, so a run without a driver is the game alone.
class RunDriver {
public:
    virtual ~RunDriver() = default;

    // Its command-line options, next to the game's.
    virtual void AddOptions(CLI::App& /*cli*/) {}
    // After parsing: checks its options against the game's and may set the game's (a fixed seed,
    // platform settings). An error to print when the command line does not hold together.
    virtual std::optional<std::string> CheckOptions(AppOptions& /*options*/) { return std::nullopt; }

    // Before anything is opened; an exit code to stop with at once.
    virtual std::optional<int> Prepare() { return std::nullopt; }
    // Fixed frames and the silent clock-driven music: pictures of the same moment however slowly
    // they are drawn.
    virtual bool Captures() const { return false; }
    // It plays by itself: headless, nobody needs the frames built for the null renderer.
    virtual bool Plays() const { return false; }
    // Fixed frames that wait for a scene file to be read, so frame N is the same everywhere.
    virtual bool Scripted() const { return false; }
    // The world, its devices and the services are up.
    virtual void Attach(engine::Engine& /*world*/, Backends& /*backends*/) {}
    // After the first scene: an exit code when it runs the whole session itself (no frame loop).
    virtual std::optional<int> RunInstead(engine::Engine& /*world*/, Backends& /*backends*/) { return std::nullopt; }
    // The level of --level is chosen; its scene is built next.
    virtual void BeforeLevel(engine::Engine& /*world*/) {}
    // Before each frame; an exit code when the run is over.
    virtual std::optional<int> BeforeFrame() { return std::nullopt; }
    virtual void AfterFrame(double /*unscaledDelta*/) {}
    // The game quit by itself (its quit dialog, the window): the exit code.
    virtual int GameQuit() { return 0; }
    // The frame loop is over with `exitCode`: the run's exit code.
    virtual int Finish(int exitCode) { return exitCode; }
};

} // namespace app
