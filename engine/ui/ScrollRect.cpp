/*
 * Scrolls a strip sideways by shifting the content's anchored position. A drag moves it directly
 * and leaves the speed of the latest move behind; after release LateUpdate coasts on that speed
 * while it decays. Both paths end in Clamp, which reads the normalized position and writes it back
 * once it has left 0 to 1.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

float ScrollRect::horizontalNormalizedPosition() const {
    if (!content) return 0;
    const UiBox view =
        gameObject().GetComponent<RectTransform>() ? gameObject().GetComponent<RectTransform>()->layoutRect() : UiBox{};
    const UiBox box = content->layoutRect();
    const float span = box.width - view.width;
    if (span <= 0) return 0;
    // With the view at x 0 and 400 wide, and content at x -150 and 1000 wide, span is 600 and the
    // result 0.25.
    return (view.x - box.x) / span;
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    if (!content) return;
    const RectTransform* own = gameObject().GetComponent<RectTransform>();
    const UiBox view = own ? own->layoutRect() : UiBox{};
    const UiBox box = content->layoutRect();
    const float span = box.width - view.width;
    if (span <= 0) return;
    const float targetX = view.x - value * span;
    content->anchoredPosition.x += targetX - box.x;
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    dragging_ = true;
    velocity_ = {0, 0};
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!content || !horizontal) return;
    // A mirrored strip moves its content the other way in its own fields, so it follows the finger.
    const float dx = content->mirrored() ? -e.delta.x : e.delta.x;
    content->anchoredPosition.x += dx;
    const float dt = engine().time().unscaledDeltaTime();
    if (dt > 0) velocity_ = {dx / dt, 0};
    Clamp();
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    if (dragging_ || !content || !inertia) return;
    const float dt = engine().time().unscaledDeltaTime();
    // Decay by a factor alone would not reach zero, so speeds under 1 unit per second stop here.
    if (std::abs(velocity_.x) < 1.0f || dt <= 0) {
        velocity_ = {0, 0};
        return;
    }
    content->anchoredPosition.x += velocity_.x * dt;
    // The power of dt keeps the decay independent of frame length: at a rate of 0.135, 1000 falls
    // to 135 after one second, however that second is divided.
    velocity_ *= std::pow(decelerationRate, dt);
    Clamp();
}

void ScrollRect::Clamp() {
    const float n = horizontalNormalizedPosition();
    if (n < 0 || n > 1) {
        SetHorizontalNormalizedPosition(n < 0 ? 0.0f : 1.0f);
        velocity_ = {0, 0};
    }
}

void ScrollRect::Bind(TypeBuilder<ScrollRect>& type) {
    type.Field("content", &ScrollRect::content)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate);
}

} // namespace engine
