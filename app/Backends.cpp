/*
 * Opens the window, renderer and audio device, and lends them to the engine. The constructor tries
 * the real devices; Attach fills in a null renderer where none opened, so renderer() is valid only
 * from then on. drawFrames_ records whether the render system is registered with the world, and
 * Attach, SetDrawing and Detach keep the two in step. Detach comes while the world still lives,
 * Close after it is gone.
 */
#include "app/Backends.h"

#include <cstdio>

#include "app/RunDriver.h"
#include "engine/audio/NullAudio.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "platform/SettingsReader.h"

namespace app {

Backends::Backends(const AppOptions& o, const RunDriver* driver)
    : capture_(driver && driver->Captures()),
      driverPlays_(driver && driver->Plays()),
      // A screenshot or a script is the same frame by frame in a window as headless: the music
      // device would pace the game clock by the wall clock, so the silent clock-driven music plays.
      frameClock_(capture_ || !o.screenshot.empty() || (driver && driver->Scripted())) {
    // OpenWindow opens the audio too, if a window came up and the frames do not drive the clock;
    // the next line covers the headless run with --mixer.
    if (!o.headless) OpenWindow(o);
    if (o.headless && o.mixer) OpenAudio();
}

void Backends::OpenWindow(const AppOptions& o) {
    engine::WindowConfig wc;
    wc.width = o.width;
    wc.height = o.height;
    window_ = engine::Window::Create(wc);
    if (window_) renderer_ = engine::GlRenderer::Create(window_.get());
    // Window and renderer stand or fall together: a window without GL is closed again, so a null
    // window() is how other code knows the run is headless.
    if (!renderer_) {
        window_.reset();
        engine::Log::Warning("No window could be opened; running headless");
    } else if (!frameClock_) {
        OpenAudio();
    }
}

void Backends::OpenAudio() {
    // With no device audio_ stays null, and Attach leaves the world on the one it already has.
    audio_ = engine::SdlMixerAudio::Create();
    if (!audio_) engine::Log::Warning("No audio device; the game runs silent");
}

void Backends::Attach(engine::Engine& world, const AppOptions& o) {
    if (!renderer_) renderer_ = std::make_unique<engine::NullRenderer>();
    if (audio_) world.SetAudioDevice(audio_.get());
    // Comes after SetAudioDevice, so the settings reach the device that will play.
    ApplyAudioSettings(world.audio(), o);
    world.application().SetScreenSize(window_ ? window_->Width() : o.width, window_ ? window_->Height() : o.height);
    renderSystem_ = std::make_unique<engine::RenderSystem>(*renderer_);
    // Without a window nothing is seen: the autoplay and input scripts skip building frames for
    // the null renderer, which costs more than the rest of a frame in a Debug build.
    drawFrames_ = window_ || !driverPlays_;
    if (drawFrames_) world.AddSystem(renderSystem_.get());
}

void Backends::ApplyAudioSettings(engine::AudioDevice& device, const AppOptions& o) {
    const platform::SettingsReader settings(o.settings);
    device.SetLatencyCompensation(settings.Choice("audio.compensation") == "on");
    if (auto* null = dynamic_cast<engine::NullAudio*>(&device)) {
        constexpr long kLongest = 1000;
        long ms = settings.Number("audio.latency_ms");
        // Capped before the change to seconds: 2500 is logged and becomes 1000, which is 1.0 s.
        if (ms > kLongest) {
            engine::Log::Warning("Setting audio.latency_ms=" + std::to_string(ms) + " is over " +
                                 std::to_string(kLongest) + "; using " + std::to_string(kLongest));
            ms = kLongest;
        }
        null->SetSimulatedLatency(static_cast<double>(ms) / 1000.0);
    } else if (o.settings.count("audio.latency_ms")) {
        engine::Log::Warning("Setting audio.latency_ms is for the null audio device; " + std::string(device.Name()) +
                             " reports its own latency");
    }
    char line[160];
    std::snprintf(line, sizeof line, "Audio: output latency %.1f ms, latency compensation %s",
                  device.OutputLatency() * 1000.0, device.LatencyCompensation() ? "on" : "off");
    engine::Log::Info(line);
}

void Backends::SetDrawing(engine::Engine& world, bool draw) {
    // Keeps the render system from being added twice or removed when it is not there.
    if (draw == drawFrames_) return;
    drawFrames_ = draw;
    if (draw)
        world.AddSystem(renderSystem_.get());
    else
        world.RemoveSystem(renderSystem_.get());
}

void Backends::Detach(engine::Engine& world) {
    if (drawFrames_) world.RemoveSystem(renderSystem_.get());
}

void Backends::Close() {
    // The renderer was created on the window, so it is destroyed first.
    audio_.reset();
    renderer_.reset();
    window_.reset();
}

} // namespace app
