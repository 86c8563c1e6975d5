/*
 * Lays out one sheet with three bands: large tinted icons on a dark and a light panel, white icons
 * on coloured discs, and small white icons on dark. Build sizes the sheet from the icon count,
 * paints the backgrounds, then stamps each icon four times. The backgrounds must come first, since
 * discs and stamps blend with the pixels already there and leave their uncovered parts untouched.
 */
#include "tools/icons/ContactSheet.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace icons {
namespace {

struct Rgb {
    float r, g, b;
};

constexpr int kCell = 112;
constexpr int kSmallCell = 56;
constexpr int kColumns = 8;
constexpr Rgb kDark{0.11f, 0.12f, 0.17f};
constexpr Rgb kLight{0.93f, 0.94f, 0.96f};
constexpr std::array<Rgb, 5> kBrightTints = {
    {{1, 1, 1}, {1, 0.77f, 0.21f}, {0.35f, 0.78f, 1}, {1, 0.44f, 0.51f}, {0.43f, 0.9f, 0.63f}}};
constexpr std::array<Rgb, 5> kDeepTints = {
    {{0.16f, 0.18f, 0.24f}, {0.85f, 0.42f, 0.08f}, {0.1f, 0.45f, 0.8f}, {0.62f, 0.2f, 0.66f}, {0.1f, 0.55f, 0.3f}}};

// Blends as if the sheet pixel were already opaque, and clips whatever falls outside the sheet, so
// callers may draw over its borders. With alpha 1 the old colour drops out entirely.
void Put(RgbaImage& sheet, int x, int y, Rgb colour, float alpha) {
    if (x < 0 || y < 0 || x >= sheet.width || y >= sheet.height || alpha <= 0) return;
    std::uint8_t* px = sheet.At(x, y);
    const float c[3] = {colour.r, colour.g, colour.b};
    for (int k = 0; k < 3; ++k) {
        const float v = static_cast<float>(px[k]) / 255.0f * (1 - alpha) + c[k] * alpha;
        px[k] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    }
    px[3] = 255;
}

void FillRect(RgbaImage& sheet, int x0, int y0, int w, int h, Rgb colour) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) Put(sheet, x, y, colour, 1);
}

void FillDisc(RgbaImage& sheet, float cx, float cy, float radius, Rgb colour) {
    // The extra pixel on each side leaves room for the soft edge, which reaches half a pixel past
    // the radius.
    for (int y = static_cast<int>(cy - radius) - 1; y <= static_cast<int>(cy + radius) + 1; ++y) {
        for (int x = static_cast<int>(cx - radius) - 1; x <= static_cast<int>(cx + radius) + 1; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy) - radius;
            Put(sheet, x, y, colour, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
    }
}

// Draws the icon shrunk to fit a box of the given side centred on (cx, cy), multiplied by the tint.
void Stamp(RgbaImage& sheet, const RgbaImage& icon, float cx, float cy, int side, Rgb tint) {
    // The longer side sets the scale, so the proportions hold: a 256x128 icon with side 96 has
    // scale 0.375 and covers 96x48 sheet pixels.
    const float scale = static_cast<float>(side) / static_cast<float>(std::max(icon.width, icon.height));
    const int w = static_cast<int>(std::lround(icon.width * scale));
    const int h = static_cast<int>(std::lround(icon.height * scale));
    const int x0 = static_cast<int>(std::lround(cx - w / 2.0f)), y0 = static_cast<int>(std::lround(cy - h / 2.0f));
    constexpr int kTaps = 4; // samples per axis within each sheet pixel
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float grey = 0, alpha = 0;
            for (int sy = 0; sy < kTaps; ++sy) {
                for (int sx = 0; sx < kTaps; ++sx) {
                    // Maps the sample back to icon pixels. The rounded size can be slightly larger
                    // than the exact one, so the index is held to the last column.
                    const int ix = std::min(icon.width - 1, static_cast<int>((x + (sx + 0.5f) / kTaps) / scale));
                    const int iy = std::min(icon.height - 1, static_cast<int>((y + (sy + 0.5f) / kTaps) / scale));
                    const std::uint8_t* px = icon.At(ix, iy);
                    const float a = px[3] / 255.0f;
                    // Only the first channel is read, so the icon is taken to be grey. Weighting
                    // by alpha keeps the colour of clear pixels out of the average, and dividing
                    // by the alpha sum below restores the straight grey.
                    grey += px[0] / 255.0f * a;
                    alpha += a;
                }
            }
            if (alpha <= 0) continue;
            const float g = grey / alpha;
            Put(sheet, x0 + x, y0 + y, {tint.r * g, tint.g * g, tint.b * g}, alpha / (kTaps * kTaps));
        }
    }
}

// Rounds up, so 9 icons in 8 columns take 2 rows, while an empty set takes none.
int Rows(size_t count, int columns) { return static_cast<int>((count + columns - 1) / columns); }

} // namespace

RgbaImage ContactSheet::Build(const std::vector<RgbaImage>& icons) {
    const int panel = kColumns * kCell;
    const int iconRows = Rows(icons.size(), kColumns);
    const int buttonColumns = 2 * kColumns;
    const int buttonRows = Rows(icons.size(), buttonColumns);
    const int smallColumns = 2 * panel / kSmallCell;
    const int smallRows = Rows(icons.size(), smallColumns);
    // Both are the y positions where the second and third bands start. With 20 icons the bands
    // have 3, 2 and 1 rows, so top is 336, middle is 560 and the sheet is 1792x616.
    const int top = iconRows * kCell, middle = top + buttonRows * kCell;
    RgbaImage sheet(2 * panel, middle + smallRows * kSmallCell);

    FillRect(sheet, 0, 0, panel, top, kDark);
    FillRect(sheet, panel, 0, panel, top, kLight);
    FillRect(sheet, 0, top, 2 * panel, buttonRows * kCell, kLight);
    FillRect(sheet, 0, middle, 2 * panel, smallRows * kSmallCell, kDark);
    for (size_t i = 0; i < icons.size(); ++i) {
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        const float cx = (col + 0.5f) * kCell, cy = (row + 0.5f) * kCell;
        Stamp(sheet, icons[i], cx, cy, kCell - 16, kBrightTints[i % kBrightTints.size()]);
        Stamp(sheet, icons[i], panel + cx, cy, kCell - 16, kDeepTints[i % kDeepTints.size()]);

        const int bcol = static_cast<int>(i) % buttonColumns, brow = static_cast<int>(i) / buttonColumns;
        const float bx = (bcol + 0.5f) * kCell, by = top + (brow + 0.5f) * kCell;
        // Cycles through tints 1 to 4, leaving out the dark grey at index 0.
        FillDisc(sheet, bx, by, kCell / 2.0f - 6, kDeepTints[1 + i % (kDeepTints.size() - 1)]);
        // The side is 70 pixels, so even the corners of a square icon, about 49.5 from the centre,
        // stay within the disc's radius of 50.
        Stamp(sheet, icons[i], bx, by, kCell * 5 / 8, {1, 1, 1});

        const int scol = static_cast<int>(i) % smallColumns, srow = static_cast<int>(i) / smallColumns;
        Stamp(sheet, icons[i], (scol + 0.5f) * kSmallCell, middle + (srow + 0.5f) * kSmallCell, kSmallCell - 16,
              {1, 1, 1});
    }
    return sheet;
}

} // namespace icons
