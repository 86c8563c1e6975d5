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

// One TrueType face at any pixel size (SDL_ttf/FreeType). Text comes in already shaped, in
// visual order, so code points are laid out left to right, with kerning, alignment and word
// wrap. A line whose first strong letter from the right is Arabic reads right to left: it is
// wrapped from its right end, so its first words stay on the top line and each wrapped line
// keeps its words in reading order.
class Font {
public:
    // fontconfig's match for DejaVu Sans (or its bold face), else the usual Debian path; empty
    // when neither exists.
    static std::string FindDefaultPath(bool bold = false);
    // Null (and a log line) when the file cannot be opened; the caller draws no text then.
    static std::unique_ptr<Font> Open(const std::string& path);
    static std::unique_ptr<Font> OpenDefault(bool bold = false);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    static int PixelSize(float fontSize);
    int LineHeight(int pixelSize);
    float Advance(char32_t cp, int pixelSize);
    bool HasGlyph(char32_t cp);

    // Width of the widest line and height of all lines; maxWidth > 0 wraps like Layout.
    glm::vec2 Measure(std::string_view utf8, float fontSize, float maxWidth = 0.0f);
    // The largest pixel size from fontSize down to minFontSize at which the text fits the
    // rectangle (wrapped to its width when wrap is set); minFontSize when none does.
    int FitPixelSize(std::string_view utf8, float fontSize, float minFontSize, const UiRect& rect, bool wrap);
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
    // One hard line [begin, end) cut into lines no wider than maxWidth (0: not cut).
    void BreakLeftToRight(std::size_t begin, std::size_t end, int pixelSize, float maxWidth);
    void BreakRightToLeft(std::size_t begin, std::size_t end, int pixelSize, float maxWidth);
    // Appends the line [begin, end) with the spaces at either end left out.
    void AddLine(std::size_t begin, std::size_t end, int pixelSize);
    bool ReadsRightToLeft(std::size_t begin, std::size_t end) const;

    std::string path_;
    std::unordered_map<int, _TTF_Font*> sizes_;
    std::unordered_map<std::uint64_t, float> advances_;
    std::unordered_map<char32_t, bool> provided_;
    // Scratch reused by every layout so steady frames do not allocate.
    std::vector<char32_t> codepoints_;
    std::vector<Line> lines_;
    bool brokeWord_ = false; // the last BreakLines cut a word too long for its line
};

} // namespace engine
