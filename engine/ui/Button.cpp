/*
 * Runs a press: scene bindings first, then code listeners, both in list order.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

void Button::Press() {
    if (!interactable || !isActiveAndEnabled()) return;
    const std::string who = "Button " + gameObject().name();
    // Invoke's result is ignored, so a binding that fails does not keep the later ones from
    // running.
    for (size_t i = 0; i < onClick.size(); ++i) onClick[i].Invoke(who);
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]();
}

void Button::Bind(TypeBuilder<Button>& type) {
    type.Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Method("Press", &Button::Press);
}

} // namespace engine
