#pragma once

namespace engine {

class Engine;

// A subsystem hooked into the frame loop (user interface input, rendering, audio).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // First in a frame, once the clock and the music have moved and before the frame's input
    // events are applied: what is queued here is read in this frame.
    virtual void OnFrameStart(Engine&) {}
    // After input events are applied, before the physics steps.
    virtual void OnInput(Engine&) {}
    // After LateUpdate.
    virtual void OnRender(Engine&) {}
    // After deferred destruction, at the very end of the frame.
    virtual void OnFrameEnd(Engine&) {}
};

} // namespace engine
