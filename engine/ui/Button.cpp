/*
 * Carries out a press by running the scene bindings and then the code listeners.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine {

void Button::Press() {
    if (!interactable || !isActiveAndEnabled()) return;
    // Passed to each binding so that its warnings name this button.
    const std::string who = "Button " + gameObject().name();
    for (size_t i = 0; i < onClick.size(); ++i) onClick[i].Invoke(who);
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]();
}

} // namespace engine
