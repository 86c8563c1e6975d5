#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A screen overlay laid out at a reference resolution and scaled to the window; canvases with a
// higher sorting order draw on top and take pointers first.
class Canvas : public Component {
public:
    // Canvas units per window pixel, from the window size and the reference resolution.
    float scaleFactor() const;
    UiBox rect() const; // the whole canvas in canvas units
    Vector2 ScreenToCanvas(const Vector2& pixels) const;
    UiBox CanvasToScreen(const UiBox& box) const; // window pixels, y down

    static void Bind(TypeBuilder<Canvas>& type);

    Vector2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 0.5f; // 0 = width decides, 1 = height
    int sortingOrder = 0;
};

} // namespace engine
