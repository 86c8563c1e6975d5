/*
 * Computes rectangles on demand by recursing through Place from the parent down; no box is cached,
 * so a changed field or window size shows in the next call. The drawn flag is passed up the chain,
 * so a box and its parent are both mirrored or both plain.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Canvas* RectTransform::canvas() const {
    // The search starts at this object itself, and the nearest canvas wins.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) return c;
    return nullptr;
}

UiBox RectTransform::rect() const { return Place(true).box; }

UiBox RectTransform::layoutRect() const { return Place(false).box; }

bool RectTransform::mirrored() const { return Place(false).mirrored; }

RectTransform::Placed RectTransform::Place(bool drawn) const {
    // On the canvas object the layout fields are ignored: its box is the whole canvas. This also
    // ends the recursion.
    if (Canvas* own = gameObject().GetComponent<Canvas>())
        return {own->rect(), engine().ui().rightToLeft() && !keepLeftToRight};
    Placed parent;
    const Transform* p = transform().parent();
    const RectTransform* parentRect = p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
    if (parentRect) {
        parent = parentRect->Place(drawn);
    } else if (Canvas* c = canvas()) {
        // The direct parent has no RectTransform, so the canvas serves as parent. Without a canvas
        // the parent stays an empty box at the origin.
        const auto* canvasRect = c->gameObject().GetComponent<RectTransform>();
        parent = canvasRect ? canvasRect->Place(drawn) : Placed{c->rect(), engine().ui().rightToLeft()};
    }
    const UiBox& outer = parent.box;

    const Vector2 amin{outer.x + outer.width * anchorMin.x, outer.y + outer.height * anchorMin.y};
    const Vector2 amax{outer.x + outer.width * anchorMax.x, outer.y + outer.height * anchorMax.y};
    const Vector3 scale = transform().localScale();
    // Anchors 0 to 1 in a parent 720 wide with sizeDelta -40 give a width of 680; equal anchors
    // leave sizeDelta alone.
    const Vector2 size =
        Vector2{(amax - amin).x + sizeDelta.x, (amax - amin).y + sizeDelta.y} * Vector2(scale.x, scale.y);
    const Vector2 pivotPos = amin + (amax - amin) * pivot + anchoredPosition;
    // In a parent at 0 and 720 wide, a box at x 20 and 100 wide is drawn at 600 when mirrored.
    Placed placed{{pivotPos.x - size.x * pivot.x, pivotPos.y - size.y * pivot.y, size.x, size.y},
                  parent.mirrored && !keepLeftToRight};
    // Mirrored about the parent's centre; the parent is mirrored already, so the whole tree is.
    if (drawn && placed.mirrored) placed.box.x = outer.x + outer.width - (placed.box.x - outer.x) - placed.box.width;
    return placed;
}

void RectTransform::Bind(TypeBuilder<RectTransform>& type) {
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("keepLeftToRight", &RectTransform::keepLeftToRight);
}

} // namespace engine
