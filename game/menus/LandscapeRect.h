#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace game {

// A second placement of an interface element for a canvas wider than it is tall: the scene's
// RectTransform values hold in portrait, these in landscape. The element switches whenever the
// window turns.
class LandscapeRect : public engine::Component {
public:
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 anchoredPosition{0, 0};
    engine::Vector2 sizeDelta{100, 100};

    // Keeps the portrait values and applies the placement of the current shape.
    void Awake() override;
    void LateUpdate() override { Apply(); }

    static void Bind(engine::TypeBuilder<LandscapeRect>& type);

private:
    struct Placement {
        engine::Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };
    void Apply();

    Placement portrait_{};
    int applied_ = -1; // 0 portrait, 1 landscape
};

} // namespace game
