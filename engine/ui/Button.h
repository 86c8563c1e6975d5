#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/ButtonBinding.h"

namespace engine {

// A tap target: a press (down and up on it) calls its scene bindings, then code listeners.
class Button : public Component {
public:
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    // What a press does; ignored while not interactable or not active.
    void Press();

    static void Bind(TypeBuilder<Button>& type);

    bool interactable = true;
    std::vector<ButtonBinding> onClick;

private:
    std::vector<std::function<void()>> listeners_;
};

} // namespace engine
