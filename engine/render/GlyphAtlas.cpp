/*
 * Serves glyph bitmaps from one growing image. Get looks up a packed key; on a miss it rasterises
 * into scratch_, lets Place find room on the current shelf, copies the coverage in and bumps the
 * version. Glyphs a face cannot draw are remembered, so they are tried only once.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kPadding = 1;
// Bold takes bit 63, the size starts at bit 32 and the code point fills the low 32 bits, so 'A' at
// 16 pixels is (16 << 32) | 65.
std::uint64_t KeyOf(char32_t cp, int pixelSize, bool bold) {
    return (static_cast<std::uint64_t>(bold) << 63) | (static_cast<std::uint64_t>(pixelSize) << 32) | cp;
}
} // namespace

GlyphAtlas::GlyphAtlas(Font& font, int initialSize, int maxSize, Font* bold)
    : font_(font), bold_(bold), maxSize_(maxSize) {
    Reset(initialSize);
}

void GlyphAtlas::Reset(int size) {
    width_ = height_ = size;
    pixels_.assign(static_cast<std::size_t>(size) * size, 0);
    glyphs_.clear();
    for (int y = 0; y < 4; ++y) std::memset(&pixels_[static_cast<std::size_t>(y) * width_], 255, 4);
    // The first shelf begins right of the opaque block, at x = 5, so no glyph overwrites it.
    shelfX_ = 4 + kPadding;
    shelfY_ = 0;
    shelfHeight_ = 4;
    ++version_;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    // The width never grows, so a glyph wider than a row can never fit.
    if (w + kPadding > width_) return false;
    if (shelfX_ + w + kPadding > width_) {
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPadding > height_) {
        // From 1024 the height goes to 2048, then 4096; with a limit of 4096 the next doubling is
        // refused.
        if (height_ * 2 > maxSize_) return false;
        // Grow downwards: existing rows keep their place, so stored glyphs stay valid.
        height_ *= 2;
        pixels_.resize(static_cast<std::size_t>(width_) * height_, 0);
        return Place(w, h, x, y);
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

const AtlasGlyph* GlyphAtlas::Get(char32_t cp, int pixelSize, bool bold) {
    // Without a bold face, both requests share one key and one stored glyph.
    bold = bold && bold_;
    const std::uint64_t key = KeyOf(cp, pixelSize, bold);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    if (missing_.count(key)) return nullptr;
    if (!(bold ? *bold_ : font_).Rasterize(cp, pixelSize, scratch_)) {
        missing_.emplace(key, true);
        return nullptr;
    }
    AtlasGlyph g;
    g.width = scratch_.width;
    g.height = scratch_.height;
    g.offsetX = scratch_.offsetX;
    g.offsetY = scratch_.offsetY;
    if (!Place(g.width, g.height, g.x, g.y)) {
        // Full at the largest size: start over; glyphs of this frame are drawn again next frame.
        Log::Warning("GlyphAtlas: full at " + std::to_string(width_) + "x" + std::to_string(height_) + ", clearing");
        // Back to a square of the unchanged width, dropping any extra height.
        Reset(width_);
        if (!Place(g.width, g.height, g.x, g.y)) {
            missing_.emplace(key, true);
            return nullptr;
        }
    }
    for (int row = 0; row < g.height; ++row) {
        std::memcpy(&pixels_[static_cast<std::size_t>(g.y + row) * width_ + g.x],
                    &scratch_.alpha[static_cast<std::size_t>(row) * g.width], static_cast<std::size_t>(g.width));
    }
    ++version_;
    return &glyphs_.emplace(key, g).first->second;
}

} // namespace engine
