#pragma once
#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"

namespace testsupport {

// Runs frames as if the disk and the parser were infinitely fast: after each frame, a background
// scene load still parsing on its worker thread is waited for (at most 20 s), so how many frames
// a load takes does not depend on how busy the machine is.
inline void RunFrames(engine::Engine& world, int frames, double dt) {
    for (int i = 0; i < frames; ++i) {
        world.Frame(dt);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (world.sceneManager().IsParsing() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace testsupport
