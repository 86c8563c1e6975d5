/*
 * Closes the low-coins notice when its button is pressed, after the click feedback.
 */
#include "game/flow/popups/LowCoinsEventListner.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "game/foundation/Toolbox.h"
#include "game/play/sound/SoundManager.h"

namespace game {

void LowCoinsEventListner::Press_Close() {
    Toolbox::Click();
    // Removes the popup's whole object, so the next request creates a new one.
    engine().Destroy(&gameObject());
}

void LowCoinsEventListner::Bind(engine::TypeBuilder<LowCoinsEventListner>& type) {
    type.Method("Press_Close", &LowCoinsEventListner::Press_Close);
}

} // namespace game
