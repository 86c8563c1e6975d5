#include "engine/sound/AudioListener.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

float AudioListener::volume(Engine& engine) { return engine.audio().MasterVolume(); }

void AudioListener::SetVolume(Engine& engine, float v) { engine.audio().SetMasterVolume(v < 0 ? 0 : (v > 1 ? 1 : v)); }

void AudioListener::OnEnable() { Refresh(engine(), nullptr); }
void AudioListener::OnDisable() { Refresh(engine(), this); }

void AudioListener::Refresh(Engine& engine, const AudioListener* leaving) {
    bool any = false;
    for (AudioListener* l : engine.FindObjectsOfType<AudioListener>())
        if (l != leaving && l->isActiveAndEnabled()) any = true;
    engine.audio().SetMuted(!any);
}

} // namespace engine
