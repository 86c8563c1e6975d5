#pragma once
#include "engine/core/Component.h"

namespace game {

// Lets the world-space tweens move interface elements: laid out by its rectangle, an element's
// transform says nothing of where it is drawn. Publishing, the element writes its rectangle's
// centre (canvas units, as laid out before a right-to-left mirror) into its transform's position, so a tween can aim at
// it; following, the element moves its rectangle to wherever a tween has put its transform. The menu's tab highlight
// follows, the tab icons publish.
class RectPositionLink : public engine::Component {
public:
    bool follow = false;

    // Starts with the transform on the rectangle, so nothing jumps before the first move.
    void Awake() override;
    void LateUpdate() override;

    static void Bind(engine::TypeBuilder<RectPositionLink>& type);

private:
    void Publish();
};

} // namespace game
