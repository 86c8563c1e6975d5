/*
 * Checks which ad requests go out when a level starts, with the network reachable or not and under
 * each consent value. Reachability is fixed while the services are configured, so every test
 * begins with the local Restart, which rebuilds the fixture and loads the registry scene. Requests
 * then come from loading a level or from direct calls on the manager, and are read back from the
 * scripted AdMob double and the log.
 */
#include "game/GameFixture.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/monetization/AdsManager.h"
#include "platform/ads/ScriptedAdMobSdk.h"

namespace {

using engine::LogLevel;

class AdsManagerRequestTest : public gametest::GameTest {
protected:
    void Configure(platform::PlatformServices::Settings& settings) override { settings["reachability"] = reach; }
    platform::ScriptedAdMobSdk& adMob() const { return dynamic_cast<platform::ScriptedAdMobSdk&>(*services->adMob); }
    // The new value must be stored between TearDown and SetUp, since Configure reads it while the
    // services are being built.
    void Restart(const char* reachability) {
        TearDown();
        reach = reachability;
        SetUp();
        ASSERT_TRUE(Load("play_registry"));
    }
    std::string reach = "local";
};

TEST_F(AdsManagerRequestTest, LevelStartRequestsAnInterstitialWithTheConsentMarker) {
    struct Case {
        int consent;
        bool npa;
    };
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.consent);
        Restart("local");
        // Consent is set once the registry exists but before the level loads, because loading the
        // level is what sends the request.
        game::Toolbox::Instance()->userPrefs->gdprConsent = c.consent;
        engine::LogCapture logs;
        ASSERT_TRUE(Load("play_run"));
        Frames(2);
        EXPECT_TRUE(logs.Contains(LogLevel::Info, "REQUESTING IAD"));
        ASSERT_EQ(adMob().Interstitials().size(), 1u);
        const auto& requests = adMob().Interstitials()[0]->Requests();
        ASSERT_EQ(requests.size(), 1u);
        // Consent 0 and 1 send no marker; only 2 does.
        EXPECT_EQ(requests[0].Extras().count("npa") == 1, c.npa);
        if (c.npa) {
            EXPECT_EQ(requests[0].Extras().at("npa"), "1");
        }
        // No fill in this double: the failure handler reports it.
        EXPECT_TRUE(logs.Contains(LogLevel::Info, "HandleFailedToReceiveAd event received with message: No fill"));
        // Before the ad set-up there is no rewarded-video object to load.
        EXPECT_TRUE(logs.Contains(LogLevel::Info, "REQUESTING RAD"));
        EXPECT_TRUE(logs.Contains(LogLevel::Info, "AdsManager: no rewarded video before the ad set-up"));
    }
}

TEST_F(AdsManagerRequestTest, AnotherRequestReplacesAndDestroysTheInterstitial) {
    Restart("carrier");
    game::AdsManager* ads = game::AdsManager::Instance();
    ads->Request_Admob_IAD();
    ads->Request_Admob_IAD();
    ASSERT_EQ(adMob().Interstitials().size(), 2u);
    // The double lists interstitials in order of creation, so entry 0 is the replaced one and
    // entry 1 the one the manager holds.
    EXPECT_EQ(ads->iAd, adMob().Interstitials()[1]);
    EXPECT_FALSE(adMob().Interstitials()[0]->IsLoaded());
}

TEST_F(AdsManagerRequestTest, NothingIsRequestedOffline) {
    Restart("none");
    engine::LogCapture logs;
    ASSERT_TRUE(Load("play_run"));
    Frames(2);
    EXPECT_TRUE(adMob().Interstitials().empty());
    EXPECT_FALSE(logs.Contains(LogLevel::Info, "REQUESTING IAD"));
    EXPECT_TRUE(game::AdsManager::Instance()->Request_Admob_RAD()) << "offline is not a failure, just nothing";
}

} // namespace
