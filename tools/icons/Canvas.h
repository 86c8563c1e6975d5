#pragma once
#include <functional>
#include <vector>

#include "tools/icons/RgbaImage.h"
#include "tools/icons/Shape.h"

namespace icons {

// An icon being painted: grey levels over transparency, in layers, each edge anti-aliased from the
// shape's distance in pixels. The design space is 128 units on the shorter side, origin in the middle.
class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Pixels per icon unit.
    float Scale() const { return scale_; }

    // Paints the shape in a grey level (1 is white) over what is there.
    void Fill(const Shape& shape, float grey = 1.0f, float opacity = 1.0f);
    // Clears what lies under the shape back to transparency.
    void Cut(const Shape& shape);
    // Recolours what is already painted under the shape without changing its opacity: facets and
    // shading whose edges fall on the outline stay free of fringes.
    void Shade(const Shape& shape, float grey);
    // Paints with an opacity chosen from the distance to the edge in units: soft glows and shadows.
    void FillProfile(const Shape& shape, const std::function<float(float)>& opacityAtDistance, float grey = 1.0f);

    // Straight alpha; fully clear pixels take their neighbours' colour so filtering shows no dark fringe.
    RgbaImage ToImage() const;

private:
    enum class Mode { Over, Erase, Recolour };
    void Paint(const Shape& shape, const std::function<float(float)>& coverageAtDistance, float grey, Mode mode);
    std::function<float(float)> EdgeCoverage(float opacity) const;
    Vec2 PixelCentre(int x, int y) const;

    int width_;
    int height_;
    float scale_;
    std::vector<float> grey_; // premultiplied by alpha
    std::vector<float> alpha_;
};

} // namespace icons
