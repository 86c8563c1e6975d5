/*
 * Defers loading a clip into the audio device until its id or length is first needed.
 */
#include "engine/sound/AudioClip.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"

namespace engine {

AudioClipId AudioClip::Resolve(Engine& engine) {
    if (!loaded) {
        // Set before the load, so a file that failed is not tried again.
        loaded = true;
        id = file.empty() ? 0 : engine.audio().LoadClip(file);
    }
    return id;
}

double AudioClip::length(Engine& engine) {
    const AudioClipId clip = Resolve(engine);
    return clip ? engine.audio().ClipLength(clip) : 0.0;
}

} // namespace engine
