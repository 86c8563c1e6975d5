#pragma once
#include <functional>
#include <vector>

#include "engine/ui/ButtonBinding.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

// An invisible target that calls its bindings the moment a pointer goes down on it; stretched
// over its canvas it takes every tap nothing else above it took.
class TapArea : public Graphic, public IPointerDownHandler {
public:
    TapArea() { color = {0, 0, 0, 0}; }
    void OnPointerDown(const PointerEventData& e) override;
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

    static void Bind(TypeBuilder<TapArea>& type);

    std::vector<ButtonBinding> onTap;

private:
    std::vector<std::function<void()>> listeners_;
};

} // namespace engine
