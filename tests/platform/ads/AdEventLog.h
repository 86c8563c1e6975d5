/*
 * Records ad events as short strings in arrival order, so a test can compare a whole run with one
 * vector. Attach fills the handler slots of an interstitial or a rewarded video with lambdas that
 * push into seen. Those lambdas hold this, so the log must stay alive and unmoved while the ad can
 * raise events.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardBasedVideoAd.h"

namespace platformtest {

// Collects the names of the events as the handlers see them.
struct AdEventLog {
    std::vector<std::string> seen;

    void Attach(platform::InterstitialAd& ad) {
        ad.Events().onAdLoaded = [this] { seen.push_back("loaded"); };
        ad.Events().onAdFailedToLoad = [this](const std::string& m) { seen.push_back("failed:" + m); };
        ad.Events().onAdOpening = [this] { seen.push_back("opening"); };
        ad.Events().onAdClosed = [this] { seen.push_back("closed"); };
        ad.Events().onAdLeavingApplication = [this] { seen.push_back("left"); };
    }
    void Attach(platform::RewardBasedVideoAd& ad) {
        ad.Events().onAdLoaded = [this] { seen.push_back("loaded"); };
        ad.Events().onAdFailedToLoad = [this](const std::string& m) { seen.push_back("failed:" + m); };
        ad.Events().onAdOpening = [this] { seen.push_back("opening"); };
        ad.Events().onAdStarted = [this] { seen.push_back("started"); };
        // The reward's type is logged without its amount: 5 coins gives "rewarded:coins".
        ad.Events().onAdRewarded = [this](const platform::AdReward& r) { seen.push_back("rewarded:" + r.type); };
        ad.Events().onAdClosed = [this] { seen.push_back("closed"); };
        ad.Events().onAdLeavingApplication = [this] { seen.push_back("left"); };
    }
};

} // namespace platformtest
