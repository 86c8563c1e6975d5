#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Font.h"

namespace engine {

// Where a glyph sits in the atlas (pixels) and how it is offset from the pen.
struct AtlasGlyph {
    int x = 0, y = 0, width = 0, height = 0;
    int offsetX = 0, offsetY = 0;
};

// Single-channel coverage atlas filled on demand, shelf by shelf, for a regular and an optional
// bold face. A 4x4 opaque block at the origin lets untextured UI rectangles share the text
// texture, so panels and labels batch.
class GlyphAtlas {
public:
    explicit GlyphAtlas(Font& font, int initialSize = 1024, int maxSize = 4096, Font* bold = nullptr);

    // Rasterises the glyph the first time; null when the face cannot draw it. Without a bold
    // face, bold glyphs come from the regular one.
    const AtlasGlyph* Get(char32_t cp, int pixelSize, bool bold = false);
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    // Bumped on every change, so the GPU copy knows when to upload.
    std::uint64_t Version() const { return version_; }
    // Centre of the opaque block, in atlas pixels.
    static constexpr float kSolidU = 2.0f, kSolidV = 2.0f;
    std::size_t GlyphCount() const { return glyphs_.size(); }

private:
    bool Place(int w, int h, int& x, int& y);
    void Reset(int size);

    Font& font_;
    Font* bold_ = nullptr;
    int width_ = 0, height_ = 0, maxSize_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    std::unordered_map<std::uint64_t, bool> missing_;
    GlyphBitmap scratch_;
    std::uint64_t version_ = 1;
};

} // namespace engine
