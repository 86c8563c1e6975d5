#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

class Canvas;

// A rectangle in canvas units (y up, origin bottom-left of the canvas).
struct UiBox {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(const Vector2& p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

// Rect layout: anchors in the parent rectangle, a pivot, an offset of the pivot from the anchors
// and a size added to the anchors' span. The object's local scale scales it about the pivot.
// On right-to-left screens (UiSystem::rightToLeft) each rectangle is mirrored about its parent's
// centre, so rows read from the right; anchors and positions keep their left-to-right values.
class RectTransform : public Component {
public:
    // Where this rectangle is drawn and hit on its canvas; the canvas itself when there is no
    // parent rect.
    UiBox rect() const;
    // The same before the right-to-left mirror: where the fields put it. Code that moves a
    // rectangle by comparing places with its fields (drags, links to world positions) uses this.
    UiBox layoutRect() const;
    // True when this rectangle is drawn mirrored: a right-to-left screen, and neither it nor a
    // parent keeps left to right.
    bool mirrored() const;
    Canvas* canvas() const;

    static void Bind(TypeBuilder<RectTransform>& type);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    // Left to right on every screen, with all it holds: pictures of the game world, logos.
    bool keepLeftToRight = false;

private:
    struct Placed {
        UiBox box;
        bool mirrored = false;
    };
    Placed Place(bool drawn) const;
};

} // namespace engine
