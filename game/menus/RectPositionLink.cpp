/*
 * Copies a position between an element's rectangle and its transform: to the transform on waking,
 * then in every LateUpdate in the direction `follow` picks.
 */
#include "game/menus/RectPositionLink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace game {

void RectPositionLink::Awake() { Publish(); }

void RectPositionLink::Publish() {
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
        const engine::Vector2 centre = rect->layoutRect().center();
        transform().SetPosition({centre.x, centre.y, 0});
    }
}

void RectPositionLink::LateUpdate() {
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    if (!follow) {
        Publish();
        return;
    }
    const engine::Vector3 at = transform().position();
    const engine::Vector2 centre = rect->layoutRect().center();
    // Adds the difference, because the anchored position has another origin: centre (100, 40) and
    // transform (130, 40) move it by (30, 0).
    rect->anchoredPosition += engine::Vector2{at.x - centre.x, at.y - centre.y};
}

void RectPositionLink::Bind(engine::TypeBuilder<RectPositionLink>& type) {
    type.Field("follow", &RectPositionLink::follow);
}

} // namespace game
