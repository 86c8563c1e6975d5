/*
 * Converts between the path string in a scene and a shared clip, with null standing for no clip in
 * both directions. Reading only resolves the path on disk; the sound itself is loaded later, by
 * AudioClip::Resolve.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Resources.h"
#include "engine/sound/AudioClip.h"

namespace engine {
namespace {

using nlohmann::json;

void Read(const JsonValue& j, void* value, LoadContext& ctx, const std::string& path) {
    auto& out = *static_cast<AudioClipPtr*>(value);
    if (j.isNull()) {
        out = nullptr;
        return;
    }
    if (!j.isString()) codec::Fail(ctx, path, "expected an audio file path");
    auto clip = std::make_shared<AudioClip>();
    clip->assetPath = j.str();
    clip->file = ctx.engine().resources().ResolveAsset(clip->assetPath);
    if (clip->file.empty())
        Log::Warning(ctx.file() + ": " + path + ": audio file \"" + clip->assetPath + "\" not found");
    out = std::move(clip);
}

json Write(const void* value, SaveContext&) {
    const auto& clip = *static_cast<const AudioClipPtr*>(value);
    // Writes the path as the scene gave it, not the resolved file, so a reference to a missing
    // file survives a save.
    return clip ? json(clip->assetPath) : json(nullptr);
}

} // namespace

const FieldCodec& FieldCodecFor<AudioClipPtr>::Get() {
    static const FieldCodec codec{Read, Write};
    return codec;
}

} // namespace engine
