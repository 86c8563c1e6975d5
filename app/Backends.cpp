#include "app/Backends.h"

#include "engine/audio/SdlMixerAudio.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"

namespace app {

Backends::Backends(const AppOptions& o) : capture_((o.autoplay && !o.screenshot.empty()) || !o.gallery.empty()) {
    if (!o.headless) OpenWindow(o);
    if (o.headless && o.mixer) OpenAudio();
}

void Backends::OpenWindow(const AppOptions& o) {
    engine::WindowConfig wc;
    wc.width = o.width;
    wc.height = o.height;
    window_ = engine::Window::Create(wc);
    if (window_) renderer_ = engine::GlRenderer::Create(window_.get());
    if (!renderer_) {
        window_.reset();
        engine::Log::Warning("No window could be opened; running headless");
    } else if (!capture_) {
        OpenAudio();
    }
}

void Backends::OpenAudio() {
    audio_ = engine::SdlMixerAudio::Create();
    if (!audio_) engine::Log::Warning("No audio device; the game runs silent");
}

void Backends::Attach(engine::Engine& world, const AppOptions& o) {
    if (!renderer_) renderer_ = std::make_unique<engine::NullRenderer>();
    if (audio_) world.SetAudioDevice(audio_.get());
    world.application().SetScreenSize(window_ ? window_->Width() : o.width, window_ ? window_->Height() : o.height);
    renderSystem_ = std::make_unique<engine::RenderSystem>(*renderer_);
    // Without a window nothing is seen: the autoplay and input scripts skip building frames for
    // the null renderer, which costs more than the rest of a frame in a Debug build.
    drawFrames_ = window_ || (!o.autoplay && o.inputScript.empty());
    if (drawFrames_) world.AddSystem(renderSystem_.get());
}

void Backends::Detach(engine::Engine& world) {
    if (drawFrames_) world.RemoveSystem(renderSystem_.get());
}

void Backends::Close() {
    audio_.reset();
    renderer_.reset();
    window_.reset();
}

} // namespace app
