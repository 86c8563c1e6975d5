/*
 * Closes the level-locked notice when its button is pressed, after the click feedback.
 */
#include "game/flow/popups/LevelLockedEventListner.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "game/foundation/Toolbox.h"
#include "game/play/sound/SoundManager.h"

namespace game {

void LevelLockedEventListner::Press_CloseButton() {
    Toolbox::Click();
    // Destroys the whole popup object, not just this component.
    engine().Destroy(&gameObject());
}

void LevelLockedEventListner::Bind(engine::TypeBuilder<LevelLockedEventListner>& type) {
    type.Method("Press_CloseButton", &LevelLockedEventListner::Press_CloseButton);
}

} // namespace game
