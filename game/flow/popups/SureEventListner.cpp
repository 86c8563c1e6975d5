/*
 * Answers the yes/no popup: both buttons play the click and destroy the popup's object, and Yes
 * first sends the unlock message to the object recorded in the game manager. That record has to be
 * set before Yes is pressed, because this component does not remember its asker.
 */
#include "game/flow/popups/SureEventListner.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/flow/GameManager.h"
#include "game/foundation/Toolbox.h"
#include "game/play/sound/SoundManager.h"

namespace game {

void SureEventListner::Press_YesButton() {
    Toolbox* box = Toolbox::Instance();
    // A missing registry, game manager or recorded object all give null here, so they share one
    // logged error.
    engine::GameObject* caller = box && box->gameManager ? box->gameManager->callingSureMenuGameobject.Get() : nullptr;
    // The asker may be gone (its page closed); then there is nothing to unlock.
    if (caller)
        caller->SendMessage("UnlockItem");
    else
        engine::Log::Error("Sure: nothing asked for the confirmation, nothing unlocked");
    Toolbox::Click();
    engine().Destroy(&gameObject());
}

void SureEventListner::Press_NoButton() {
    Toolbox::Click();
    engine().Destroy(&gameObject());
}

void SureEventListner::Bind(engine::TypeBuilder<SureEventListner>& type) {
    type.Method("Press_YesButton", &SureEventListner::Press_YesButton)
        .Method("Press_NoButton", &SureEventListner::Press_NoButton);
}

} // namespace game
