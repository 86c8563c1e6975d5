/*
 * Switches an element between two placements as its canvas changes shape, writing to the
 * RectTransform only when the shape differs from the last one applied.
 */
#include "game/menus/LandscapeRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

void LandscapeRect::Awake() {
    // Must run before Apply, which may overwrite these values with the landscape ones at once.
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>())
        portrait_ = {rect->anchorMin, rect->anchorMax, rect->pivot, rect->anchoredPosition, rect->sizeDelta};
    Apply();
}

void LandscapeRect::Apply() {
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    // Leaves applied_ untouched, so the next LateUpdate tries again.
    if (!canvas) return;
    const engine::UiBox screen = canvas->rect();
    // A square canvas counts as portrait: 800 by 800 gives 0, 801 by 800 gives 1.
    const int shape = screen.width > screen.height ? 1 : 0;
    // As applied_ starts at -1, the first call that finds a canvas gets past this test.
    if (shape == applied_) return;
    applied_ = shape;
    const Placement p = shape ? Placement{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta} : portrait_;
    rect->anchorMin = p.anchorMin;
    rect->anchorMax = p.anchorMax;
    rect->pivot = p.pivot;
    rect->anchoredPosition = p.anchoredPosition;
    rect->sizeDelta = p.sizeDelta;
}

void LandscapeRect::Bind(engine::TypeBuilder<LandscapeRect>& type) {
    type.Field("anchorMin", &LandscapeRect::anchorMin)
        .Field("anchorMax", &LandscapeRect::anchorMax)
        .Field("pivot", &LandscapeRect::pivot)
        .Field("anchoredPosition", &LandscapeRect::anchoredPosition)
        .Field("sizeDelta", &LandscapeRect::sizeDelta);
}

} // namespace game
