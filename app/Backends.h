#pragma once
#include <memory>

#include "app/AppOptions.h"
#include "engine/audio/AudioDevice.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace engine {
class Engine;
}

namespace app {

class RunDriver;

// The window, the renderer and the audio device the options ask for: a window, GL and the mixer
// unless headless or there is no display. Opened on construction; Attach hands them to the engine.
class Backends {
public:
    // `driver` (the harness, if any) may ask for captured frames, or play by itself.
    Backends(const AppOptions& options, const RunDriver* driver = nullptr);
    Backends(const Backends&) = delete;
    Backends& operator=(const Backends&) = delete;

    // The null renderer stands in for a missing GL one; the frames are drawn unless a headless
    // autoplay or script would only be slowed down by them.
    void Attach(engine::Engine& world, const AppOptions& options);
    void Detach(engine::Engine& world);
    // Off: the frames run the same but nothing is drawn, and the last drawn frame stays readable
    // (the harness skips the frames it does not picture).
    void SetDrawing(engine::Engine& world, bool draw);
    // Closes the devices, last of all: after the world and the services are gone.
    void Close();

    engine::Window* window() const { return window_.get(); }
    engine::Renderer& renderer() const { return *renderer_; }
    // Captured frames (the harness's autoplayed screenshots, its gallery): fixed frames and the
    // silent clock-driven music, so a picture shows the same moment as the headless run however
    // slowly the frames are drawn.
    bool capture() const { return capture_; }

private:
    void OpenWindow(const AppOptions& options);
    void OpenAudio();
    // The audio settings (audio.latency_ms, audio.compensation) onto the device the world uses.
    static void ApplyAudioSettings(engine::AudioDevice& device, const AppOptions& options);

    bool capture_ = false;
    bool driverPlays_ = false; // the harness plays by itself
    bool frameClock_ = false;  // game time follows the frames alone, never the music device
    bool drawFrames_ = false;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::AudioDevice> audio_;
    std::unique_ptr<engine::RenderSystem> renderSystem_;
};

} // namespace app
