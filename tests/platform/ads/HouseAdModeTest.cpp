/*
 * Checks how the house ad modes look to a caller: a load that fills, fails or stays unanswered,
 * and a video that never gets ready or fails when shown. The SDKs take the mode while sharing the
 * fixture's network, whose fill rate is 1, so a missing ad comes from the mode and not from
 * chance. Time passes through Advance alone.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/ads/HouseAdMobSdk.h"
#include "platform/ads/HouseAdTest.h"
#include "platform/ads/HouseVidoraSdk.h"

namespace {

using namespace platform;

using HouseAdModeTest = platformtest::HouseAdTest;

// What one AdMob load reports under each mode, for the interstitial and the rewarded video.
TEST_F(HouseAdModeTest, AdMobLoadsFillFailOrNeverAnswerByMode) {
    struct Case {
        const char* setting;
        std::string outcome; // "loaded", the failure message, or "" for no answer at all
    };
    // An unknown setting counts as fill, which the last case pins.
    for (const Case& c : {Case{"fill", "loaded"}, Case{"nofill", "No fill"}, Case{"fail", "Network error"},
                          Case{"timeout", ""}, Case{"anything else", "loaded"}}) {
        SCOPED_TRACE(c.setting);
        // A fresh SDK per case keeps one mode's loaded ad out of the next.
        HouseAdMobSdk adMob(queue, network, HouseAdModeNamed(c.setting));
        std::vector<std::string> interstitial, rewarded;
        auto iAd = adMob.CreateInterstitial("unit");
        iAd->Events().onAdLoaded = [&] { interstitial.push_back("loaded"); };
        iAd->Events().onAdFailedToLoad = [&](const std::string& m) { interstitial.push_back(m); };
        auto rAd = adMob.RewardBasedVideo();
        rAd->Events().onAdLoaded = [&] { rewarded.push_back("loaded"); };
        rAd->Events().onAdFailedToLoad = [&](const std::string& m) { rewarded.push_back(m); };
        iAd->LoadAd({});
        rAd->LoadAd({}, "unit");
        // Twenty times the 500 ms load delay, so an empty result means no answer and not a late
        // one.
        Advance(10'000);
        queue.Drain(); // the events the fill decision queued
        const std::vector<std::string> expected =
            c.outcome.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.outcome};
        EXPECT_EQ(interstitial, expected);
        EXPECT_EQ(rewarded, expected);
        EXPECT_EQ(iAd->IsLoaded(), c.outcome == "loaded");
        EXPECT_EQ(rAd->IsLoaded(), c.outcome == "loaded");
    }
}

TEST_F(HouseAdModeTest, VidoraIsNeverReadyOrFailsItsShowsByMode) {
    for (HouseAdMode mode : {HouseAdMode::NoFill, HouseAdMode::Timeout}) {
        HouseVidoraSdk vidora(network, mode);
        vidora.Initialize("game");
        // Separate steps let a timer that is set again during one drain run in the next.
        for (int i = 0; i < 5; ++i) Advance(60'000); // well past several retries
        EXPECT_FALSE(vidora.IsReady("rewardedVideo"));
    }
    HouseVidoraSdk failing(network, HouseAdMode::Fail);
    failing.Initialize("game");
    Advance(600);
    // In Fail mode the video still loads; the failure comes at the show, through the callback.
    ASSERT_TRUE(failing.IsReady("rewardedVideo"));
    std::vector<ShowResult> results;
    failing.Show("rewardedVideo", ShowOptions{[&](ShowResult r) { results.push_back(r); }});
    queue.Drain();
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
    EXPECT_EQ(presenter.ShownCount(), 0) << "a failing show puts nothing on screen";
}

} // namespace
