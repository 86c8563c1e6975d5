#pragma once
#include <string>
#include <unordered_map>

#include "engine/render/Renderer.h"

namespace engine {

// PNG (or any SDL_image format) files as GL textures, loaded once per path. Texture ids are GL
// texture names; a missing or broken file maps to the shared white texture.
class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    TextureInfo Load(const std::string& path);
    unsigned White() const { return white_; }
    // The GL name to bind for a frame's texture id (0 = white).
    unsigned Resolve(TextureId id) const { return id ? id : white_; }
    static unsigned Upload(const Image& image, bool smooth);

private:
    unsigned white_ = 0;
    std::unordered_map<std::string, TextureInfo> byPath_;
};

} // namespace engine
