/*
 * Gives the game static access to its shared managers. Scene data fills the references under the
 * names bound at the end, and the getters read them from the single instance through one helper.
 * Four getters return GameManager or SoundManager as a narrower interface, so their callers depend
 * only on the part they use.
 */
#include "game/foundation/Toolbox.h"

#include "engine/core/StaticResets.h"
#include "engine/core/TypeBuilder.h"
#include "game/flow/GameManager.h"
#include "game/foundation/Constants.h"
#include "game/foundation/UserPrefs.h"
#include "game/localization/LanguageHandler.h"
#include "game/monetization/FBManager.h"
#include "game/play/run/GameplayScript.h"
#include "game/play/run/HUDEventListner.h"
#include "game/play/sound/SoundManager.h"

// The registry's wiring names every manager, so it sits above all of game's folders, beside the
// list of all components.

namespace game {

// The object has to survive scene changes, because the managers are reached through it from any
// scene.
void Toolbox::Awake() { engine().DontDestroyOnLoad(&gameObject()); }

namespace {
// The argument is a pointer to a member, so box->*field picks one reference of the instance:
// &Toolbox::userPrefs gives a UserPrefs*. The result is null without an instance or with an empty
// reference, so callers check it, as Click does.
template <class T>
T* Field(engine::Ref<T> Toolbox::*field) {
    Toolbox* box = Toolbox::Instance();
    return box ? (box->*field).Get() : nullptr;
}
} // namespace

UserPrefs* Toolbox::Prefs() { return Field(&Toolbox::userPrefs); }
GameManager* Toolbox::Flow() { return Field(&Toolbox::gameManager); }
SoundManager* Toolbox::Sound() { return Field(&Toolbox::soundManager); }
Constants* Toolbox::Settings() { return Field(&Toolbox::constants); }
LanguageHandler* Toolbox::Texts() { return Field(&Toolbox::languageHandler); }
GameplayScript* Toolbox::RunState() { return Field(&Toolbox::gamePlayScript); }
HUDEventListner* Toolbox::Hud() { return Field(&Toolbox::hudListner); }
FBManager* Toolbox::Facebook() { return Field(&Toolbox::facebookManager); }
// Converting a null GameManager* to a base class gives null again, so the interface getters need
// the same check as the plain ones. The conversion needs the full class, hence the include.
TimeStamps* Toolbox::Stamps() { return Flow(); }
RunFlow* Toolbox::FlowForRun() { return Flow(); }
BackgroundMusic* Toolbox::Music() { return Sound(); }
SaveNotice* Toolbox::SaveNotices() { return Flow(); }

void Toolbox::Click() {
    if (SoundManager* sound = Sound()) sound->Play_ButtonClick();
}

void Toolbox::Bind(engine::TypeBuilder<Toolbox>& type) {
    type.Field("hudListner", &Toolbox::hudListner)
        .Field("gamePlayScript", &Toolbox::gamePlayScript)
        .Field("soundManager", &Toolbox::soundManager)
        .Field("userPrefs", &Toolbox::userPrefs)
        .Field("gameManager", &Toolbox::gameManager)
        .Field("constants", &Toolbox::constants)
        .Field("languageHandler", &Toolbox::languageHandler)
        .Field("facebookManager", &Toolbox::facebookManager);
    // The instance is static state of the Singleton base, so its reset is added along with the
    // binding.
    engine::StaticResets::Add(&Singleton<Toolbox>::ResetStatics);
}

} // namespace game
