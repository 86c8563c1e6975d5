#pragma once
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A horizontal strip: dragging moves `content` inside this object's rectangle, with inertia
// after release; drag begin and end reach the handlers on this object too.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // 0 = content's left edge at the viewport's left, 1 = right edges aligned (on a mirrored
    // screen: right edges at 0, left edges at 1, as the strip is laid out before the mirror).
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    const Vector2& velocity() const { return velocity_; }
    void SetVelocity(const Vector2& v) { velocity_ = v; }
    void StopMovement() { velocity_ = {0, 0}; }
    bool dragging() const { return dragging_; }

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void LateUpdate() override;

    static void Bind(TypeBuilder<ScrollRect>& type);

    Ref<RectTransform> content;
    bool horizontal = true;
    bool inertia = true;
    float decelerationRate = 0.135f; // velocity kept per second

private:
    void Clamp();
    Vector2 velocity_{0, 0};
    bool dragging_ = false;
    Vector2 lastDelta_{0, 0};
};

} // namespace engine
