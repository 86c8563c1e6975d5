/*
 * Converts between window pixels (y down) and canvas units (y up). Every conversion goes through
 * scaleFactor, which is worked out from the current window size on each call, so a resize needs no
 * update step.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

float Canvas::scaleFactor() const {
    const Application& app = const_cast<Canvas*>(this)->engine().application();
    const float w = static_cast<float>(app.screenWidth()), h = static_cast<float>(app.screenHeight());
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // Blending logarithms makes double and half cancel out. A 1440x1280 window at reference
    // 720x1280 and match 0.5 gives logs 1 and 0, blended 0.5, so about 1.41 pixels per canvas
    // unit.
    const float logW = std::log2(w / referenceResolution.x);
    const float logH = std::log2(h / referenceResolution.y);
    return std::exp2(logW + (logH - logW) * matchWidthOrHeight);
}

UiBox Canvas::rect() const {
    const Application& app = const_cast<Canvas*>(this)->engine().application();
    const float s = scaleFactor();
    return {0, 0, static_cast<float>(app.screenWidth()) / s, static_cast<float>(app.screenHeight()) / s};
}

Vector2 Canvas::ScreenToCanvas(const Vector2& pixels) const {
    const Application& app = const_cast<Canvas*>(this)->engine().application();
    const float s = scaleFactor();
    return {pixels.x / s, (static_cast<float>(app.screenHeight()) - pixels.y) / s};
}

UiBox Canvas::CanvasToScreen(const UiBox& box) const {
    const float s = scaleFactor();
    const float h = rect().height;
    // The box's top edge becomes its y: on a canvas 1280 high at scale 1, y 100 with height 50
    // gives 1130.
    return {box.x * s, (h - (box.y + box.height)) * s, box.width * s, box.height * s};
}

void Canvas::Bind(TypeBuilder<Canvas>& type) {
    type.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

} // namespace engine
