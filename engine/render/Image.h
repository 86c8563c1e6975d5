#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// RGBA8 pixels, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool Empty() const { return width <= 0 || height <= 0 || rgba.empty(); }
    const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }

    // Writes a PNG through SDL_image; false (and a log line) when it cannot.
    bool SavePng(const std::string& path) const;
    // Reads any format SDL_image knows into RGBA8. On failure: false, and the reason goes to
    // *error when given, to the log otherwise.
    static bool LoadFile(const std::string& path, Image& out, std::string* error = nullptr);
};

} // namespace engine
