/*
 * Paints layers of shapes into two float planes, grey and alpha, and turns them into 8-bit pixels
 * at the end. Filling, cutting and shading differ just in the mode and the distance-to-coverage
 * function they hand to Paint. The order of calls matters, because each layer blends with what the
 * earlier ones left.
 */
#include "tools/icons/Canvas.h"

#include <algorithm>
#include <cmath>

namespace icons {
namespace {

constexpr float kDesignSide = 128.0f;

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

} // namespace

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      scale_(static_cast<float>(std::min(width, height)) / kDesignSide),
      grey_(static_cast<size_t>(width) * height, 0.0f),
      alpha_(static_cast<size_t>(width) * height, 0.0f) {}

// The added half samples the middle of the pixel. A 256x128 canvas has scale 1, so its first
// column lies at x = -127.5 and its first row at y = -63.5.
Vec2 Canvas::PixelCentre(int x, int y) const {
    return {(static_cast<float>(x) + 0.5f - static_cast<float>(width_) / 2) / scale_,
            (static_cast<float>(y) + 0.5f - static_cast<float>(height_) / 2) / scale_};
}

// Negative distances are inside. Coverage is half on the edge itself and reaches 1 or 0 half a
// pixel to either side.
std::function<float(float)> Canvas::EdgeCoverage(float opacity) const {
    const float scale = scale_;
    // A pixel is covered by how much of its width lies inside the edge.
    return [scale, opacity](float d) { return std::clamp(0.5f - d * scale, 0.0f, 1.0f) * opacity; };
}

void Canvas::Fill(const Shape& shape, float grey, float opacity) {
    Paint(shape, EdgeCoverage(opacity), grey, Mode::Over);
}

void Canvas::Cut(const Shape& shape) { Paint(shape, EdgeCoverage(1), 0.0f, Mode::Erase); }

void Canvas::Shade(const Shape& shape, float grey) { Paint(shape, EdgeCoverage(1), grey, Mode::Recolour); }

void Canvas::FillProfile(const Shape& shape, const std::function<float(float)>& opacityAtDistance, float grey) {
    Paint(shape, opacityAtDistance, grey, Mode::Over);
}

void Canvas::Paint(const Shape& shape, const std::function<float(float)>& coverageAtDistance, float grey, Mode mode) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const float c = std::clamp(coverageAtDistance(shape(PixelCentre(x, y))), 0.0f, 1.0f);
            if (c <= 0.0f) continue;
            const size_t i = static_cast<size_t>(y) * width_ + x;
            switch (mode) {
            // Grey 1 at coverage 0.5 over an empty pixel stores 0.5 in both planes, and ToImage
            // divides them back to grey 1.
            case Mode::Over:
                grey_[i] = grey * c + grey_[i] * (1.0f - c);
                alpha_[i] = c + alpha_[i] * (1.0f - c);
                break;
            case Mode::Erase:
                grey_[i] *= 1.0f - c;
                alpha_[i] *= 1.0f - c;
                break;
            case Mode::Recolour: // in premultiplied terms: mix towards grey at the same alpha
                grey_[i] = grey_[i] * (1.0f - c) + grey * alpha_[i] * c;
                break;
            }
        }
    }
}

RgbaImage Canvas::ToImage() const {
    RgbaImage image(width_, height_);
    std::vector<float> level(grey_.size(), -1.0f); // straight grey, -1 where nothing shows
    for (size_t i = 0; i < grey_.size(); ++i) {
        // Testing the rounded byte treats a barely covered pixel as clear and keeps the division
        // away from zero alpha.
        if (ToByte(alpha_[i]) > 0) level[i] = grey_[i] / alpha_[i];
    }
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const size_t i = static_cast<size_t>(y) * width_ + x;
            float g = level[i];
            // Neighbours come from level, which this loop never writes, so colour spreads by one
            // pixel at most and the scan order has no effect. With no visible neighbour the pixel
            // becomes white.
            if (g < 0) {
                float sum = 0;
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                        const float v = level[static_cast<size_t>(ny) * width_ + nx];
                        if (v >= 0) sum += v, ++n;
                    }
                }
                g = n > 0 ? sum / static_cast<float>(n) : 1.0f;
            }
            std::uint8_t* px = image.At(x, y);
            px[0] = px[1] = px[2] = ToByte(g);
            px[3] = ToByte(alpha_[i]);
        }
    }
    return image;
}

} // namespace icons
