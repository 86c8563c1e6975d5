#include "engine/sound/AudioClipCodec.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace engine {

void FieldCodec<AudioClipPtr>::Read(const nlohmann::json& j, AudioClipPtr& out, LoadContext& ctx,
                                    const std::string& path) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_string()) codec::Fail(ctx, path, "expected an audio file path");
    auto clip = std::make_shared<AudioClip>();
    clip->assetPath = j.get<std::string>();
    clip->file = ctx.engine().resources().ResolveAsset(clip->assetPath);
    if (clip->file.empty()) Log::Warning(ctx.file() + ": " + path + ": audio file \"" + clip->assetPath + "\" not found");
    out = std::move(clip);
}

} // namespace engine
