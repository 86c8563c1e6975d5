#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace platformtest {

// The overlays are real UI: tapped through the engine's input like any screen.
class EngineOverlayTest : public ::testing::Test {
protected:
    void Tap(float x, float y) {
        world.input().QueuePointer({engine::PointerPhase::Down, 0, {x, y}});
        world.Frame(1.0 / 60);
        world.input().QueuePointer({engine::PointerPhase::Up, 0, {x, y}});
        world.Frame(1.0 / 60);
    }
    engine::Engine world;
};

} // namespace platformtest
