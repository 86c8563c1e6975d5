/*
 * Turns image files into GL textures and remembers the result by path, so a repeated Load returns
 * the stored entry without touching the disk. A 1x1 white texture, made in the constructor, stands
 * in for files that fail to load. A current GL context is needed throughout.
 */
#include "engine/render/GlTextureCache.h"

#include <epoxy/gl.h>

#include "engine/core/Log.h"

namespace engine {

GlTextureCache::GlTextureCache() {
    Image white;
    white.width = white.height = 1;
    white.rgba = {255, 255, 255, 255};
    white_ = Upload(white, false);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [path, info] : byPath_) {
        // Failed paths share white_, which is deleted once after the loop.
        if (info.id != white_) glDeleteTextures(1, &info.id);
    }
    glDeleteTextures(1, &white_);
}

unsigned GlTextureCache::Upload(const Image& image, bool smooth) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Has to follow the upload: the mipmap filter needs the smaller levels, and without them the
    // texture is incomplete.
    if (smooth) glGenerateMipmap(GL_TEXTURE_2D);
    return id;
}

TextureInfo GlTextureCache::Load(const std::string& path) {
    if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
    Image image;
    TextureInfo info{white_, 1, 1};
    std::string error;
    if (Image::LoadFile(path, image, &error)) {
        info = {Upload(image, true), image.width, image.height};
    } else {
        Log::Warning("Texture: cannot load " + path + " (" + error + "), using white");
    }
    // Failures are stored too, so a bad path warns once and is not retried.
    byPath_.emplace(path, info);
    return info;
}

} // namespace engine
