#pragma once
#include "engine/scene/FieldCodec.h"
#include "engine/sound/AudioClip.h"

namespace engine {

// Audio clips are written in scenes as asset file paths ("music/piano.ogg"); a missing file
// leaves a silent clip and a warning, not a failed load.
template <>
struct FieldCodec<AudioClipPtr> {
    static void Read(const nlohmann::json& j, AudioClipPtr& out, LoadContext& ctx, const std::string& path);
    static nlohmann::json Write(const AudioClipPtr& clip, SaveContext&) {
        return clip ? nlohmann::json(clip->assetPath) : nlohmann::json(nullptr);
    }
};

} // namespace engine
