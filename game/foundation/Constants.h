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
    // Seconds before the first interstitial, then between interstitials.
    int firstAdDelay = 120;
    int secondAdDelay = 60;
    // Seconds per recharged cube.
    int cubeRechargeDelay = 60;
    static void Bind(engine::TypeBuilder<Constants>& type);
};

} // namespace game
