/*
 * Moves the shown elements onto the places recorded from the template, again in every LateUpdate.
 * TakePlaces records once, before Apply has moved anything, and Apply computes from that record,
 * so repeated runs do not add up.
 */
#include "game/menus/SlotLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
} // namespace

void SlotLayout::TakePlaces() {
    // Set before the loop, so a failed attempt is not repeated, with its warning, on each frame.
    taken_ = true;
    for (const auto& element : elements) {
        auto* rect = element ? element->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) {
            engine::Log::Warning("SlotLayout on " + gameObject().name() +
                                 ": an element has no RectTransform; the layout is off");
            // An empty list is what makes Apply return early from then on.
            places_.clear();
            return;
        }
        places_.push_back({rect->anchorMin, rect->anchorMax, rect->anchoredPosition});
    }
    if (auto* back = backdrop ? backdrop->GetComponent<engine::RectTransform>() : nullptr)
        backdropBottom_ = back->anchorMin.y;
}

void SlotLayout::Apply() {
    if (!taken_) TakePlaces();
    if (places_.empty()) return;
    int shown = 0;
    for (const auto& element : elements) shown += element && element->activeSelf() ? 1 : 0;
    // With 4 places and 2 shown the shift is 1, giving places 1 and 2; with 3 shown it is 0.5,
    // giving 0.5, 1.5 and 2.5, halfway between neighbours.
    const float shift = centre ? (static_cast<float>(places_.size()) - static_cast<float>(shown)) * 0.5f : 0.0f;
    int index = 0;
    for (const auto& element : elements) {
        if (!element || !element->activeSelf()) continue;
        const float at = static_cast<float>(index++) + shift;
        const size_t low = static_cast<size_t>(std::floor(at));
        // The last place has no neighbour above it, so it is blended with itself.
        const size_t high = low + 1 < places_.size() ? low + 1 : low;
        const float t = at - std::floor(at);
        auto* rect = element->GetComponent<engine::RectTransform>();
        rect->anchorMin = Lerp(places_[low].anchorMin, places_[high].anchorMin, t);
        rect->anchorMax = Lerp(places_[low].anchorMax, places_[high].anchorMax, t);
        rect->anchoredPosition = Lerp(places_[low].anchoredPosition, places_[high].anchoredPosition, t);
    }
    // A column's places step down by the same amount; each hidden element gives one step back.
    auto* back = backdrop ? backdrop->GetComponent<engine::RectTransform>() : nullptr;
    if (back && places_.size() > 1) {
        const float step = places_[0].anchorMin.y - places_[1].anchorMin.y;
        const auto hidden = static_cast<float>(places_.size()) - static_cast<float>(shown);
        // With a step of 0.2, 2 hidden and a template bottom of 0.1, the bottom goes to 0.5. The
        // minimum keeps it from passing the top anchor.
        back->anchorMin.y = std::min(backdropBottom_ + step * hidden, back->anchorMax.y);
    }
}

void SlotLayout::Bind(engine::TypeBuilder<SlotLayout>& type) {
    type.Field("elements", &SlotLayout::elements)
        .Field("centre", &SlotLayout::centre)
        .Field("backdrop", &SlotLayout::backdrop);
}

} // namespace game
