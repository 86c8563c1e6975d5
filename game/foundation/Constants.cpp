/*
 * Publishes the settings to the engine's type system, pairing a name with the member that holds
 * the value. No values are set here: the defaults are the member initialisers in the header.
 */
#include "game/foundation/Constants.h"

#include "engine/core/TypeBuilder.h"
namespace game {

void Constants::Bind(engine::TypeBuilder<Constants>& type) {
    // The string and the member pointer are tied only by this pair. The compiler does not notice a
    // string that has drifted from its member, so a rename has to change both.
    type.Field("xmlLink", &Constants::xmlLink)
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

} // namespace game
