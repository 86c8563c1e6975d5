/*
 * A plain pixel buffer: the sized constructor zeroes it, so a new image is fully transparent.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace icons {

// Straight-alpha RGBA8 pixels, rows top to bottom.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    RgbaImage() = default;
    RgbaImage(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}

    // Points at the red byte of a pixel; the caller keeps x and y in range.
    std::uint8_t* At(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

} // namespace icons
