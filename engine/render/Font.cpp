/*
 * Turns UTF-8 text into placed glyphs and glyph bitmaps with SDL_ttf, from a font file found
 * through fontconfig or at a fixed path. Measure and Layout both decode into codepoints_ and let
 * BreakLines fill lines_; these are shared scratch, so a call overwrites what the last one left
 * and two must not run at once. Opened sizes, glyph coverage and advances are cached when first
 * asked for.
 */
#include "engine/render/Font.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/render/Utf8.h"

extern char** environ;

namespace engine {
namespace {

constexpr const char* kKnownDejaVuPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kKnownDejaVuBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Runs fc-match without a shell and returns what it printed.
std::string AskFontconfig(const char* pattern) {
    // Gives an empty string when the pipe or the spawn fails or fc-match exits with an error.
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 1, 0); // O_WRONLY
    std::string family(pattern);
    char arg0[] = "fc-match", arg1[] = "-f", arg2[] = "%{file}";
    char* argv[] = {arg0, arg1, arg2, family.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "fc-match", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must close, or the read loop would never see the end of
    // the output.
    close(fds[1]);
    std::string result;
    if (rc == 0) {
        char buffer[512];
        ssize_t n;
        while ((n = read(fds[0], buffer, sizeof buffer)) > 0) result.append(buffer, static_cast<std::size_t>(n));
        int status = 0;
        // Waited for after the output is drained, so a full pipe cannot block the child, and no
        // zombie is left.
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) result.clear();
    }
    close(fds[0]);
    return result;
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x00A0; }

// Letters of the right-to-left scripts (Arabic with its presentation forms, Hebrew).
bool IsRightToLeftLetter(char32_t c) {
    return (c >= 0x05D0 && c <= 0x05EA) || (c >= 0x0620 && c <= 0x064A) || (c >= 0x066E && c <= 0x06D3) ||
           c == 0x06D5 || (c >= 0x06EE && c <= 0x06EF) || (c >= 0x06FA && c <= 0x06FF) ||
           (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFC);
}

// Letters of the left-to-right scripts the game's languages use (Latin, Greek, Cyrillic).
bool IsLeftToRightLetter(char32_t c) {
    return (c < 0x80 && ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'))) ||
           (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7) || (c >= 0x0370 && c <= 0x052F);
}
} // namespace

// fc-match names its closest font even when the asked one is missing, so its answer may be another
// face. The fixed path is tried when that gives no regular file. Passing ec keeps the file checks
// from throwing.
std::string Font::FindDefaultPath(bool bold) {
    std::error_code ec;
    std::string found = AskFontconfig(bold ? "DejaVu Sans:bold" : "DejaVu Sans");
    if (!found.empty() && std::filesystem::is_regular_file(found, ec)) return found;
    const char* known = bold ? kKnownDejaVuBoldPath : kKnownDejaVuPath;
    if (std::filesystem::is_regular_file(known, ec)) return known;
    if (bold)
        Log::Warning("Font: DejaVu Sans Bold not found; bold texts use the regular face");
    else
        Log::Error("Font: DejaVu Sans not found (fontconfig and " + std::string(kKnownDejaVuPath) + ")");
    return {};
}

std::unique_ptr<Font> Font::OpenDefault(bool bold) {
    const std::string path = FindDefaultPath(bold);
    if (path.empty()) return nullptr;
    return Open(path);
}

std::unique_ptr<Font> Font::Open(const std::string& path) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("Font: cannot start FreeType: ") + TTF_GetError());
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font(path)); // from here the destructor balances TTF_Init
    if (!font->AtSize(24)) {
        Log::Error("Font: cannot open " + path + ": " + TTF_GetError());
        return nullptr;
    }
    return font;
}

Font::Font(std::string path) : path_(std::move(path)) {}

Font::~Font() {
    for (auto& [size, f] : sizes_) {
        if (f) TTF_CloseFont(f);
    }
    TTF_Quit();
}

// Rounds to whole pixels and clamps: 13.5 gives 14, 300 gives 256, 0 gives 4.
int Font::PixelSize(float fontSize) { return std::clamp(static_cast<int>(std::lround(fontSize)), 4, 256); }

// A failed open is cached as null too, so it is not retried; callers must handle null.
TTF_Font* Font::AtSize(int pixelSize) {
    auto it = sizes_.find(pixelSize);
    if (it != sizes_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path_.c_str(), pixelSize);
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    sizes_.emplace(pixelSize, f);
    return f;
}

int Font::LineHeight(int pixelSize) {
    TTF_Font* f = AtSize(pixelSize);
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

bool Font::HasGlyph(char32_t cp) {
    auto it = provided_.find(cp);
    if (it != provided_.end()) return it->second;
    TTF_Font* f = AtSize(24);
    // Coverage does not depend on size, so one size answers for all.
    const bool has = f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp)) != 0;
    provided_.emplace(cp, has);
    return has;
}

// A code point the face lacks shows as U+FFFD (or '?'), never as nothing.
char32_t Font::Displayable(char32_t cp) {
    if (HasGlyph(cp)) return cp;
    return HasGlyph(0xFFFD) ? 0xFFFD : U'?';
}

float Font::Advance(char32_t cp, int pixelSize) {
    // The size fills the high half and the code point the low, so pairs cannot collide: size 24
    // with 'A' (0x41) gives 0x1800000041.
    const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | cp;
    auto it = advances_.find(key);
    if (it != advances_.end()) return it->second;
    float advance = 0.0f;
    int minx, maxx, miny, maxy, adv;
    // Measures the glyph that will be shown, so a replaced code point has the replacement's width.
    // On failure 0 is cached.
    if (TTF_Font* f = AtSize(pixelSize);
        f && TTF_GlyphMetrics32(f, static_cast<Uint32>(Displayable(cp)), &minx, &maxx, &miny, &maxy, &adv) == 0) {
        advance = static_cast<float>(adv);
    }
    advances_.emplace(key, advance);
    return advance;
}

// The first letter with a direction decides; digits, spaces and signs are passed over, and a line
// without such letters reads left to right. In "abc 12" the 2, the 1 and the space are skipped and
// c settles it.
bool Font::ReadsRightToLeft(std::size_t begin, std::size_t end) const {
    // The text is in visual order: a right-to-left line starts at its right end.
    for (std::size_t i = end; i-- > begin;) {
        if (IsRightToLeftLetter(codepoints_[i])) return true;
        if (IsLeftToRightLetter(codepoints_[i])) return false;
    }
    return false;
}

// Trailing spaces are dropped so they do not push centred or right-aligned text aside. An empty
// range still adds a line of width 0, which is how blank lines keep their height. Kerning and
// advances are summed as in Layout, so the width matches what is drawn.
void Font::AddLine(std::size_t begin, std::size_t end, int pixelSize) {
    TTF_Font* f = AtSize(pixelSize);
    const auto& cps = codepoints_;
    while (end > begin && IsSpace(cps[end - 1])) --end;
    float w = 0.0f;
    for (std::size_t k = begin; k < end; ++k) {
        if (k > begin && f) w += static_cast<float>(TTF_GetFontKerningSizeGlyphs32(f, cps[k - 1], cps[k]));
        w += Advance(cps[k], pixelSize);
    }
    lines_.push_back({begin, end, w});
}

// Walks forward adding advances, and on overflow cuts at the last space. With glyphs 10 wide and
// maxWidth 50, "ab cdef" overflows at e (60), cuts at the space and leaves "ab" and "cdef". A
// maxWidth of 0 turns wrapping off.
void Font::BreakLeftToRight(std::size_t begin, std::size_t end, int pixelSize, float maxWidth) {
    const auto& cps = codepoints_;
    std::size_t start = begin, lastSpace = SIZE_MAX;
    float width = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
        const char32_t c = cps[i];
        if (IsSpace(c)) lastSpace = i;
        width += Advance(c, pixelSize);
        // i > start leaves at least one code point on a line, so a width narrower than a glyph
        // still moves forward. Spaces do not trigger a break, as AddLine trims them.
        if (maxWidth > 0.0f && width > maxWidth && !IsSpace(c) && i > start) {
            // Break at the last space of the line, or inside a word too long for any line.
            const std::size_t cut = (lastSpace != SIZE_MAX && lastSpace > start) ? lastSpace : i;
            if (cut == i) brokeWord_ = true;
            AddLine(start, cut, pixelSize);
            start = cut == i ? i : cut + 1;
            while (start < i && IsSpace(cps[start])) ++start;
            lastSpace = SIZE_MAX;
            width = 0.0f;
            // The cut may lie behind i, so the new line already holds start to i and its width is
            // summed afresh.
            for (std::size_t k = start; k <= i; ++k) width += Advance(cps[k], pixelSize);
        }
    }
    AddLine(start, end, pixelSize);
}

// The mirror of BreakLeftToRight: lines fill from the right end, the top line first.
void Font::BreakRightToLeft(std::size_t begin, std::size_t end, int pixelSize, float maxWidth) {
    // With glyphs 10 wide and maxWidth 50, "fedc ba" overflows at e, cuts at the space and gives
    // "ba" first, then "fedc".
    const auto& cps = codepoints_;
    std::size_t stop = end, lastSpace = SIZE_MAX;
    float width = 0.0f;
    for (std::size_t i = end; i-- > begin;) {
        const char32_t c = cps[i];
        if (IsSpace(c)) lastSpace = i;
        width += Advance(c, pixelSize);
        if (maxWidth > 0.0f && width > maxWidth && !IsSpace(c) && i + 1 < stop) {
            const std::size_t cut = (lastSpace != SIZE_MAX && lastSpace + 1 < stop) ? lastSpace : i;
            if (cut == i) brokeWord_ = true;
            // AddLine trims just the right end, so spaces at the left are skipped here.
            std::size_t first = cut + 1;
            while (first < stop && IsSpace(cps[first])) ++first;
            AddLine(first, stop, pixelSize);
            // When a word is cut, code point i opens the next line, so stop lies just after it.
            stop = cut == i ? i + 1 : cut;
            while (stop > i + 1 && IsSpace(cps[stop - 1])) --stop;
            lastSpace = SIZE_MAX;
            width = 0.0f;
            for (std::size_t k = i; k < stop; ++k) width += Advance(cps[k], pixelSize);
        }
    }
    std::size_t first = begin;
    while (first < stop && IsSpace(cps[first])) ++first;
    AddLine(first, stop, pixelSize);
}

void Font::BreakLines(int pixelSize, float maxWidth) {
    lines_.clear();
    brokeWord_ = false;
    const auto& cps = codepoints_;
    std::size_t start = 0;
    // Runs one past the end so the last line is closed without a newline; "a\n" gives two lines,
    // the second empty. Each line of the source picks its own direction.
    for (std::size_t i = 0; i <= cps.size(); ++i) {
        if (i < cps.size() && cps[i] != U'\n') continue;
        if (ReadsRightToLeft(start, i))
            BreakRightToLeft(start, i, pixelSize, maxWidth);
        else
            BreakLeftToRight(start, i, pixelSize, maxWidth);
        start = i + 1;
    }
}

glm::vec2 Font::Measure(std::string_view utf8, float fontSize, float maxWidth) {
    const int px = PixelSize(fontSize);
    Utf8::Decode(utf8, codepoints_);
    // Cleared here too, since empty text returns before BreakLines and FitPixelSize reads the flag
    // afterwards.
    brokeWord_ = false;
    if (codepoints_.empty()) return {0.0f, 0.0f};
    BreakLines(px, maxWidth);
    float widest = 0.0f;
    for (const Line& l : lines_) widest = std::max(widest, l.width);
    return {widest, static_cast<float>(LineHeight(px)) * static_cast<float>(lines_.size())};
}

// Tries the full size, then a binary search that counts on smaller sizes fitting whenever a larger
// one does. From 10 to 20 with 15 the largest that fits: 20 fails, 14 fits, 17 fails, 15 fits, 16
// fails, so 15. The smallest is returned even if it does not fit.
int Font::FitPixelSize(std::string_view utf8, float fontSize, float minFontSize, const UiRect& rect, bool wrap) {
    const int largest = PixelSize(fontSize);
    const int smallest = std::min(largest, PixelSize(minFontSize));
    // Wrapped text fits when no word had to be cut in two.
    const auto fits = [&](int px) {
        const glm::vec2 size = Measure(utf8, static_cast<float>(px), wrap ? rect.width : 0.0f);
        return size.x <= rect.width + 0.5f && size.y <= rect.height + 0.5f && !brokeWord_;
    };
    if (fits(largest)) return largest;
    int low = smallest, high = largest - 1, best = smallest;
    while (low <= high) {
        const int middle = (low + high) / 2;
        if (fits(middle)) {
            best = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return best;
}

// Appends to out without clearing it, so several texts can share one list.
void Font::Layout(std::string_view utf8, float fontSize, const UiRect& rect, TextAlignH h, TextAlignV v, bool wrap,
                  std::vector<PlacedGlyph>& out) {
    const int px = PixelSize(fontSize);
    Utf8::Decode(utf8, codepoints_);
    if (codepoints_.empty()) return;
    BreakLines(px, wrap ? rect.width : 0.0f);
    TTF_Font* f = AtSize(px);
    const float lineHeight = static_cast<float>(LineHeight(px));
    const float total = lineHeight * static_cast<float>(lines_.size());
    float y = rect.y;
    // Two lines of 20 in a rect 100 high leave 60, so the text starts 30 down; text taller than
    // the rect starts above it.
    if (v == TextAlignV::Middle) y = rect.y + (rect.height - total) * 0.5f;
    if (v == TextAlignV::Bottom) y = rect.y + rect.height - total;
    for (const Line& line : lines_) {
        float x = rect.x;
        if (h == TextAlignH::Centre) x = rect.x + (rect.width - line.width) * 0.5f;
        if (h == TextAlignH::Right) x = rect.x + rect.width - line.width;
        // Advances and kerning are whole pixels, so rounding the line's start puts each glyph on a
        // whole pixel.
        x = std::round(x);
        for (std::size_t k = line.begin; k < line.end; ++k) {
            const char32_t c = codepoints_[k];
            if (k > line.begin && f) x += static_cast<float>(TTF_GetFontKerningSizeGlyphs32(f, codepoints_[k - 1], c));
            // Spaces move the pen without a glyph. The stored code point is already Displayable,
            // as Rasterize does no replacing itself.
            if (!IsSpace(c)) out.push_back({Displayable(c), px, x, std::round(y)});
            x += Advance(c, px);
        }
        y += lineHeight;
    }
}

// Draws the glyph in white and keeps just its alpha. When it returns false, out is unchanged.
bool Font::Rasterize(char32_t cp, int pixelSize, GlyphBitmap& out) {
    TTF_Font* f = AtSize(pixelSize);
    if (!f) return false;
    int minx = 0, maxx, miny, maxy, adv;
    TTF_GlyphMetrics32(f, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv);
    SDL_Surface* s = TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
    if (!s) return false;
    // Conversion fixes the layout at 32 bits with alpha in the top byte, which the shift by 24
    // relies on.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return false;
    out.width = argb->w;
    out.height = argb->h;
    // The rendered cell starts at the glyph's left bearing when that is negative, at the pen
    // otherwise; its top is the line's top.
    out.offsetX = std::min(0, minx);
    out.offsetY = 0;
    out.alpha.resize(static_cast<std::size_t>(out.width) * out.height);
    SDL_LockSurface(argb);
    for (int y = 0; y < out.height; ++y) {
        // Rows are pitch bytes apart, which can exceed four times the width.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < out.width; ++x)
            out.alpha[static_cast<std::size_t>(y) * out.width + x] = static_cast<std::uint8_t>(row[x] >> 24);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return true;
}

} // namespace engine
