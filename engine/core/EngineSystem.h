#pragma once

namespace engine {

class Engine;

// A subsystem hooked into the frame loop (user interface input, rendering, audio).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // After input events are applied, before the physics steps.
    virtual void OnInput(Engine&) {}
    // After LateUpdate.
    virtual void OnRender(Engine&) {}
    // After deferred destruction, at the very end of the frame.
    virtual void OnFrameEnd(Engine&) {}
};

} // namespace engine
