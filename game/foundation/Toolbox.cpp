/*
 * Keeps the registry object alive across scene loads and binds its manager references by name, so
 * the scene that holds it can wire them.
 */
#include "game/foundation/Toolbox.h"

#include "engine/core/StaticResets.h"
#include "engine/core/TypeBuilder.h"
#include "game/flow/GameManager.h"
#include "game/foundation/Constants.h"
#include "game/foundation/UserPrefs.h"
#include "game/localization/LanguageHandler.h"
#include "game/play/run/GameplayScript.h"
#include "game/play/run/HUDEventListner.h"
#include "game/play/sound/SoundManager.h"

namespace game {

void Toolbox::Awake() {
    engine().DontDestroyOnLoad(&gameObject());
}

void Toolbox::Bind(engine::TypeBuilder<Toolbox>& type) {
    type.Field("hudListner", &Toolbox::hudListner)
        .Field("gamePlayScript", &Toolbox::gamePlayScript)
        .Field("soundManager", &Toolbox::soundManager)
        .Field("userPrefs", &Toolbox::userPrefs)
        .Field("gameManager", &Toolbox::gameManager)
        .Field("constants", &Toolbox::constants)
        .Field("languageHandler", &Toolbox::languageHandler);
    // The instance and quitting flag belong to the Singleton<Toolbox> instantiation, so they need
    // their own reset: a quitting flag left set would keep Instance() returning null.
    engine::StaticResets::Add(&Singleton<Toolbox>::ResetStatics);
}

} // namespace game
