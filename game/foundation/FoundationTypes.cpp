/*
 * Registers the foundation components with the engine's type registry: the settings, the registry
 * of shared managers and the player's profile, under string names with their fields and callable
 * methods. RegisterFoundationTypes is the entry point and leaves the long settings list to a
 * file-local helper. It also hands the registry singleton's reset to the engine's static resets.
 */
#include "engine/core/StaticResets.h"
#include "engine/core/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/flow/GameManager.h"
#include "game/foundation/Constants.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/localization/LanguageHandler.h"
#include "game/play/run/GameplayScript.h"
#include "game/play/run/HUDEventListner.h"
#include "game/play/sound/SoundManager.h"

namespace game {

namespace {

// The unnamed namespace keeps this helper private to the file, so a caller elsewhere gets the
// settings only together with the other foundation types.
void RegisterConstants(engine::TypeRegistry& types) {
    types.Register<Constants>("Constants")
        .Field("xmlLink", &Constants::xmlLink)
        .Field("AndroidFbLike", &Constants::AndroidFbLike)
        .Field("iOSFbLike", &Constants::iOSFbLike)
        .Field("NormalFbLike", &Constants::NormalFbLike)
        .Field("fbPageLink", &Constants::fbPageLink)
        .Field("fbShareLink", &Constants::fbShareLink)
        .Field("fbShareLinkiOS", &Constants::fbShareLinkiOS)
        .Field("moreGamesLink", &Constants::moreGamesLink)
        .Field("RateAndroidUrl", &Constants::RateAndroidUrl)
        .Field("RateiOSUrl", &Constants::RateiOSUrl)
        .Field("privacyPolicy", &Constants::privacyPolicy)
        .Field("termsOfServices", &Constants::termsOfServices)
        .Field("admob_IAD_ID", &Constants::admob_IAD_ID)
        .Field("admob_RAD_ID", &Constants::admob_RAD_ID)
        .Field("vidora_IAD_ID", &Constants::vidora_IAD_ID)
        .Field("vidora_RAD_ID", &Constants::vidora_RAD_ID)
        .Field("firstAdDelay", &Constants::firstAdDelay)
        .Field("secondAdDelay", &Constants::secondAdDelay)
        .Field("cubeRechargeDelay", &Constants::cubeRechargeDelay);
}

} // namespace

void RegisterFoundationTypes(engine::TypeRegistry& types) {
    RegisterConstants(types);
    types.Register<Toolbox>("Toolbox")
        .Field("hudListner", &Toolbox::hudListner)
        .Field("gamePlayScript", &Toolbox::gamePlayScript)
        .Field("soundManager", &Toolbox::soundManager)
        .Field("userPrefs", &Toolbox::userPrefs)
        .Field("gameManager", &Toolbox::gameManager)
        .Field("constants", &Toolbox::constants)
        .Field("languageHandler", &Toolbox::languageHandler);
    // The instance and the quitting flag are statics, so they outlive the engine world that held
    // the registry. Without this reset, one destroyed Toolbox would make Instance() return null
    // for the rest of the process.
    engine::StaticResets::Add(&Singleton<Toolbox>::ResetStatics);

    // Only unlockAllLevels is exposed as a field; the saved values come from the preferences store
    // through Load. The listed methods take no arguments, unlike the two level-lock methods, which
    // are not listed.
    types.Register<UserPrefs>("UserPrefs")
        .Field("unlockAllLevels", &UserPrefs::unlockAllLevels)
        .Method("Load", &UserPrefs::Load)
        .Method("Save", &UserPrefs::Save)
        .Method("SaveCoins", &UserPrefs::SaveCoins)
        .Method("SaveTime", &UserPrefs::SaveTime)
        .Method("LoadTime", &UserPrefs::LoadTime)
        .Method("SaveFbLikeTime", &UserPrefs::SaveFbLikeTime)
        .Method("SaveFbShareTime", &UserPrefs::SaveFbShareTime)
        .Method("SaveRateTime", &UserPrefs::SaveRateTime)
        .Method("LoadFbButtonTimes", &UserPrefs::LoadFbButtonTimes);
}

} // namespace game
