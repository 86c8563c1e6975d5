#pragma once
#include "engine/core/Component.h"

namespace engine {

// While no listener is enabled nothing is heard. The volume is global, over every source.
class AudioListener : public Component {
public:
    ~AudioListener() override;
    static float volume(Engine& engine);
    static void SetVolume(Engine& engine, float volume);

    void OnEnable() override;
    void OnDisable() override;

    static void Bind(TypeBuilder<AudioListener>& type);

private:
    static void Refresh(Engine& engine, const AudioListener* leaving);
};

} // namespace engine
