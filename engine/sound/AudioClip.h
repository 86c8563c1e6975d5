#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/FieldType.h"

namespace engine {

class Engine;

// A sound file named in a scene; loaded into the audio device on first use.
struct AudioClip {
    std::string assetPath; // as written in the scene
    std::string file;      // resolved on disk ("" when not found)
    AudioClipId id = 0;
    bool loaded = false;

    // Loads into the engine's audio device once; 0 when the file cannot be read.
    AudioClipId Resolve(Engine& engine);
    double length(Engine& engine);
    const std::string& name() const { return assetPath; }
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// Audio clips are written in scenes as asset file paths ("music/piano.ogg"); a missing file
// leaves a silent clip and a warning, not a failed load.
template <>
struct FieldCodecFor<AudioClipPtr> {
    static const FieldCodec& Get();
};

} // namespace engine
