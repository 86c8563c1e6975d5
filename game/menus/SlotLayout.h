#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Keeps a row or a column closed up when the screen hides some of its elements (an offer used up,
// Next on the last level): the shown elements take the places the template gave the first ones,
// in order. With `centre` the places shift so the shown elements sit in the middle of the set.
// Each element keeps its own size and pivot; the places are its anchors and position.
// A backdrop (a card behind a column, stretched over the set's rectangle) has its bottom raised by
// the room of the hidden places, so the card ends below the last element shown.
class SlotLayout : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> elements;
    bool centre = false;
    engine::Ref<engine::GameObject> backdrop;

    void LateUpdate() override { Apply(); }

    static void Bind(engine::TypeBuilder<SlotLayout>& type);

private:
    struct Place {
        engine::Vector2 anchorMin, anchorMax, anchoredPosition;
    };
    // The template's places, taken the first time the layout runs (before it has moved anything).
    void TakePlaces();
    void Apply();

    std::vector<Place> places_;
    float backdropBottom_ = 0; // the backdrop's template bottom anchor
    bool taken_ = false;
};

} // namespace game
