/*
 * Moves RGBA8 pixels between memory and image files by way of SDL surfaces. Each surface is freed
 * before its function returns.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

bool Image::SavePng(const std::string& path) const {
    if (Empty()) {
        Log::Error("Screenshot: nothing to save to " + path);
        return false;
    }
    // The surface borrows the pixels without copying them, so rgba must stay unchanged in size
    // until it is freed. The const_cast is there because SDL takes a mutable pointer; saving only
    // reads.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("Screenshot: cannot wrap pixels: ") + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) Log::Error("Screenshot: cannot write " + path + ": " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

bool Image::LoadFile(const std::string& path, Image& out, std::string* error) {
    auto fail = [&](const char* reason) {
        if (error)
            *error = reason;
        else
            Log::Warning("Image: cannot load " + path + ": " + reason);
        return false;
    };
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return fail(IMG_GetError());
    // RGBA32 means the bytes R, G, B, A in memory on either endianness, which matches the layout
    // of rgba.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!converted) return fail(SDL_GetError());
    // Nothing in out is touched until loading and converting have both succeeded, so a failure
    // leaves the old image intact.
    out.width = converted->w;
    out.height = converted->h;
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    SDL_LockSurface(converted);
    // Copied row by row because a surface's pitch may exceed width * 4, while rgba has no padding.
    for (int y = 0; y < out.height; ++y) {
        std::memcpy(
            &out.rgba[static_cast<std::size_t>(y) * out.width * 4],
            static_cast<const std::uint8_t*>(converted->pixels) + static_cast<std::size_t>(y) * converted->pitch,
            static_cast<std::size_t>(out.width) * 4);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}

} // namespace engine
