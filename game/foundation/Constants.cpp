/*
 * Keeps the delay settings usable whatever was written to their fields. The fields hold the raw
 * values, and each delay accessor passes its own through Bounded with a range and a memory of the
 * last value warned about. Correction happens on reading, so a field changed later is checked at
 * its next use and is itself never altered.
 */
#include "game/foundation/Constants.h"

#include <climits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"

namespace game {

// The two ends differ: a value below min gives the fallback, not min, while one above max gives
// max. For the recharge, 0 becomes 60 and 100000 becomes 86400.
int Constants::Bounded(int value, const DelayRange& range, int& warned) {
    if (value >= range.min && value <= range.max) return value;
    const int used = value < range.min ? range.fallback : range.max;
    // Only the last bad value is remembered, so repeated reads log once and a different bad value
    // logs again. The memories start at the defaults, which are in range and so never hide a first
    // warning.
    if (warned != value) {
        warned = value;
        engine::Log::Warning("Constants: " + std::string(range.key) + " " + std::to_string(value) +
                             " is out of range " + std::to_string(range.min) + ".." + std::to_string(range.max) +
                             "; waiting " + std::to_string(used) + " s");
    }
    return used;
}

// No wait (0 s) is a setting of its own for the interstitials; a negative one is not.
int Constants::FirstAdDelay() const {
    // With INT_MAX as the upper end only negatives are replaced: -5 waits 120 s, 0 stays 0.
    return Bounded(firstAdDelay, {"FIRST_DELAY", 0, INT_MAX, kFirstAdDelay}, warnedFirst_);
}
int Constants::SecondAdDelay() const {
    return Bounded(secondAdDelay, {"SECOND_DELAY", 0, INT_MAX, kSecondAdDelay}, warnedSecond_);
}
// A cube takes at least a second: without a wait every missing cube would come back at once.
int Constants::CubeRechargeDelay() const {
    return Bounded(cubeRechargeDelay, {"CUBES_DELAY", 1, kMaxRechargeDelay, kCubeRechargeDelay}, warnedRecharge_);
}

// The delays are bound as raw fields, so values set by name bypass the ranges; code that waits
// should call the accessors instead.
void Constants::Bind(engine::TypeBuilder<Constants>& type) {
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
