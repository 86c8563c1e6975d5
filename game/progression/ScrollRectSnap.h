#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace game {

// The level strip's snapping: for its first second the strip hurries to the current level;
// afterwards the button nearest the centre marker is the snap target, its level's music plays
// (switching whenever another button becomes the nearest, also while dragging), and when the
// finger is off the strip eases towards it. Sits on the strip's scroll object, whose drag begin
// and end it takes.
class ScrollRectSnap : public engine::Component, public engine::IBeginDragHandler, public engine::IEndDragHandler {
public:
    engine::Ref<engine::RectTransform> panel;
    // The level buttons in strip order, evenly spaced, button 0 centred at panel x = 0.
    std::vector<engine::Ref<engine::Button>> bttn;
    engine::Ref<engine::RectTransform> center;
    std::vector<float> distance;
    bool dragging = false;
    int bttnDistance = 0;
    int minButtonNum = 0;
    int lastMinButton = -1;
    float time = 1;

    void Start() override;
    void Update() override;

    void StartDrag() { dragging = true; }
    void EndDrag() { dragging = false; }
    void OnBeginDrag(const engine::PointerEventData&) override { StartDrag(); }
    void OnEndDrag(const engine::PointerEventData&) override { EndDrag(); }

    static void Bind(engine::TypeBuilder<ScrollRectSnap>& type);

private:
    // Eases the panel's x towards the place that centres button `index`.
    void MoveTowards(int index, float factor);
    static float CentreX(const engine::RectTransform& rect) { return rect.rect().center().x; }
};

} // namespace game
