#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderFrame.h"

struct _TTF_Font;

namespace engine {

// A glyph's place after layout: pen position on the line's top edge, in pixels.
struct PlacedGlyph {
    char32_t codepoint = 0;
    int pixelSize = 0;
    float x = 0.0f;
    float y = 0.0f;
};

// Alpha coverage of one glyph; (0,0) of the bitmap sits at pen + (offsetX, offsetY).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int offsetX = 0;
    int offsetY = 0;
    std::vector<std::uint8_t> alpha;
};

// One TrueType face at any pixel size (SDL_ttf/FreeType). Text comes in already shaped, so
// code points are laid out left to right, with kerning, alignment and word wrap.
class Font {
public:
    // fontconfig's match for DejaVu Sans, else the usual Debian path; empty when neither exists.
    static std::string FindDefaultPath();
    // Null (and a log line) when the file cannot be opened; the caller draws no text then.
    static std::unique_ptr<Font> Open(const std::string& path);
    static std::unique_ptr<Font> OpenDefault();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    static int PixelSize(float fontSize);
    int LineHeight(int pixelSize);
    float Advance(char32_t cp, int pixelSize);
    bool HasGlyph(char32_t cp);

    // Width of the widest line and height of all lines; maxWidth > 0 wraps like Layout.
    glm::vec2 Measure(std::string_view utf8, float fontSize, float maxWidth = 0.0f);
    // Appends the visible glyphs of the text placed inside rect.
    void Layout(std::string_view utf8, float fontSize, const UiRect& rect, TextAlignH h, TextAlignV v, bool wrap,
                std::vector<PlacedGlyph>& out);
    bool Rasterize(char32_t cp, int pixelSize, GlyphBitmap& out);
    const std::string& Path() const { return path_; }

private:
    struct Line {
        std::size_t begin, end; // code point range, trailing spaces excluded
        float width;
    };
    explicit Font(std::string path);
    _TTF_Font* AtSize(int pixelSize);
    char32_t Displayable(char32_t cp);
    void BreakLines(int pixelSize, float maxWidth);

    std::string path_;
    std::unordered_map<int, _TTF_Font*> sizes_;
    std::unordered_map<std::uint64_t, float> advances_;
    std::unordered_map<char32_t, bool> provided_;
    // Scratch reused by every layout so steady frames do not allocate.
    std::vector<char32_t> codepoints_;
    std::vector<Line> lines_;
};

} // namespace engine
