#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

// The settings: links, ad identifiers and delays, with built-in defaults that the scene and
// then the remote configuration document may overwrite. Readers look them up each time.
class Constants : public engine::Component {
public:
    std::string xmlLink = "https://games.trellune.net/other/Game_Data.xml";
    std::string AndroidFbLike = "fb://page/1046218765424931";
    std::string iOSFbLike = "fb://page/?id=1046218765424931";
    std::string NormalFbLike = "http://www.facebook.com/1046218765424931";
    std::string fbPageLink = "fb://page/1046218765424931";
    std::string fbShareLink = "https://play.google.com/store/apps/details?id=net.trellune.game";
    std::string fbShareLinkiOS = "https://itunes.apple.com/app/trellune/id1425337190";
    std::string moreGamesLink = "https://play.google.com/store";
    std::string RateAndroidUrl = "market://details?id=net.trellune.game";
    std::string RateiOSUrl = "itms-apps://itunes.apple.com/app/id1425337190";
    std::string privacyPolicy = "http://games.trellune.net/other/PrivacyPolicy.html";
    std::string termsOfServices = "http://games.trellune.net/other/TOS.html";
    std::string admob_IAD_ID = "0";
    std::string admob_RAD_ID = "0";
    std::string vidora_IAD_ID = "0";
    std::string vidora_RAD_ID = "0";
    static constexpr int kFirstAdDelay = 120;
    static constexpr int kSecondAdDelay = 60;
    static constexpr int kCubeRechargeDelay = 60;
    // Seconds before the first interstitial, then between interstitials.
    int firstAdDelay = kFirstAdDelay;
    int secondAdDelay = kSecondAdDelay;
    // Seconds per recharged cube.
    int cubeRechargeDelay = kCubeRechargeDelay;

    // The delays as the game waits them. The fields take whatever the scene or the remote
    // document gives; a value that would drop a wait (a negative one, or a recharge of no time at
    // all) waits the built-in delay instead, and a recharge slower than a day per cube waits a day.
    // Each bad value is reported once, naming its setting.
    static constexpr int kMaxRechargeDelay = 24 * 60 * 60;
    int FirstAdDelay() const;
    int SecondAdDelay() const;
    int CubeRechargeDelay() const;

    static void Bind(engine::TypeBuilder<Constants>& type);

private:
    struct DelayRange {
        const char* key; // the setting's attribute in the remote document
        int min;
        int max;
        int fallback; // waited for a value below min
    };
    // `value` within the range, warning once per bad value kept in `warned`.
    static int Bounded(int value, const DelayRange& range, int& warned);

    mutable int warnedFirst_ = kFirstAdDelay;
    mutable int warnedSecond_ = kSecondAdDelay;
    mutable int warnedRecharge_ = kCubeRechargeDelay;
};

} // namespace game
