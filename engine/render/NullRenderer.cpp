/*
 * Fills the statistics and keeps a texture table without touching any graphics device.
 */
#include "engine/render/NullRenderer.h"

#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

void NullRenderer::Render(const RenderFrame& frame) {
    stats_.drawCalls = 0;
    stats_.shadowDrawCalls = 0;
    stats_.triangles = 0;
    stats_.meshInstances = static_cast<int>(frame.meshes.size());
    stats_.uiElements = static_cast<int>(frame.ui.size());
    ++stats_.frames;
}

bool NullRenderer::ReadPixels(Image& out) {
    // There is no image to read, so out is emptied and failure reported.
    out = Image{};
    return false;
}

TextureInfo NullRenderer::LoadTexture(const std::string& path) {
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second;
    // The error_code overload reports problems without throwing. A missing file still gets an id
    // and is cached, so the warning appears once per path.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) Log::Warning("Texture: missing file " + path + ", using white");
    // Sizes are not read headless: every texture counts as 1x1.
    TextureInfo info{static_cast<TextureId>(textures_.size() + 1), 1, 1};
    textures_.emplace(path, info);
    return info;
}

} // namespace engine
