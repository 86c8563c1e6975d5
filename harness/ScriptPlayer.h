#pragma once
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MathTypes.h"
#include "tools/common/InputScript.h"

namespace engine {
class Engine;
class GameObject;
class Renderer;
} // namespace engine

namespace harness {

using tools::InputScript;
using tools::ScriptCommand;

// Plays an input script into the real game, between its frames: before a frame it runs the
// commands that need no frame (expectations, the clock, dumps, screenshots of the last frame) and
// queues the input of the next one; after it, it counts the frames and seconds of a wait. A failed
// command ends the run with the script's line and what was seen instead.
class ScriptPlayer {
public:
    // Exit code of a run whose script failed.
    static constexpr int kFailed = 4;

    // `logs` has listened since the start of the program; `canDraw` tells whether frames are
    // rendered (a window), which screenshots need.
    ScriptPlayer(InputScript script, const engine::LogCapture& logs, engine::Engine& world, engine::Renderer& renderer,
                 bool canDraw);

    void BeforeFrame();
    void AfterFrame(double unscaledDelta);
    bool finished() const { return finished_; }
    // The game has quit on its own: passes when the next command is quit, fails otherwise.
    int GameQuit();
    // 0 after quit; kFailed otherwise.
    int exitCode() const { return exitCode_; }

private:
    // Runs one command that takes no frame; false when it failed (the run is then over).
    bool RunInstant(const ScriptCommand& c);
    bool Press(const ScriptCommand& c);
    bool ExpectText(const ScriptCommand& c);
    bool DumpProfile(const ScriptCommand& c);
    bool Screenshot(const ScriptCommand& c);
    bool SetClock(const ScriptCommand& c);
    bool Autoplay(const ScriptCommand& c);
    bool Logged(const std::string& text) const;
    // The object at a path, active or not, that is not on its way out; null when there is none.
    engine::GameObject* Lookup(const std::string& path) const;
    engine::Vector2 Middle() const;
    void Tap(const engine::Vector2& at);
    bool Fail(const ScriptCommand& c, const std::string& what);
    void Pass();

    InputScript script_;
    const engine::LogCapture& logs_;
    engine::Engine& world_;
    engine::Renderer& renderer_;
    bool canDraw_;
    size_t next_ = 0;
    int framesLeft_ = 0;
    double secondsLeft_ = 0;
    bool waitingSeconds_ = false;
    const ScriptCommand* awaitedLog_ = nullptr; // the wait-log being waited out, if any
    engine::Key heldKey_ = engine::Key::Other;
    bool finished_ = false;
    int exitCode_ = kFailed;
};

} // namespace harness
