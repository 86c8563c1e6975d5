#include "engine/sound/AudioListener.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
namespace {

// The listeners between their OnEnable and OnDisable, of every engine: a scene has one or two,
// so the check on each change need not look through every object of a level.
std::mutex gMutex;
std::vector<const AudioListener*> gEnabled;

void Forget(const AudioListener* listener) {
    std::lock_guard lock(gMutex);
    std::erase(gEnabled, listener);
}

} // namespace

AudioListener::~AudioListener() { Forget(this); }

float AudioListener::volume(Engine& engine) { return engine.audio().MasterVolume(); }

void AudioListener::SetVolume(Engine& engine, float v) { engine.audio().SetMasterVolume(v < 0 ? 0 : (v > 1 ? 1 : v)); }

void AudioListener::OnEnable() {
    {
        std::lock_guard lock(gMutex);
        if (std::find(gEnabled.begin(), gEnabled.end(), this) == gEnabled.end()) gEnabled.push_back(this);
    }
    Refresh(engine(), nullptr);
}

void AudioListener::OnDisable() {
    Forget(this);
    Refresh(engine(), this);
}

void AudioListener::Refresh(Engine& engine, const AudioListener* leaving) {
    bool any = false;
    {
        std::lock_guard lock(gMutex);
        for (const AudioListener* l : gEnabled)
            if (l != leaving && &l->engine() == &engine && l->isActiveAndEnabled() &&
                !l->gameObject().isDestroyQueued())
                any = true;
    }
    engine.audio().SetMuted(!any);
}

// Nothing for scene files: the one volume over every source is set by code.
void AudioListener::Bind(TypeBuilder<AudioListener>&) {}

} // namespace engine
