#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Canvas.h"

namespace engine {

Canvas* RectTransform::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) return c;
    return nullptr;
}

UiBox RectTransform::rect() const {
    if (Canvas* own = gameObject().GetComponent<Canvas>()) return own->rect();
    UiBox parent;
    const Transform* p = transform().parent();
    const RectTransform* parentRect = p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
    if (parentRect)
        parent = parentRect->rect();
    else if (Canvas* c = canvas())
        parent = c->rect();

    const Vector2 amin{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
    const Vector2 amax{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
    const Vector3 scale = transform().localScale();
    const Vector2 size =
        Vector2{(amax - amin).x + sizeDelta.x, (amax - amin).y + sizeDelta.y} * Vector2(scale.x, scale.y);
    const Vector2 pivotPos = amin + (amax - amin) * pivot + anchoredPosition;
    return {pivotPos.x - size.x * pivot.x, pivotPos.y - size.y * pivot.y, size.x, size.y};
}

void RectTransform::Bind(TypeBuilder<RectTransform>& type) {
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

} // namespace engine
