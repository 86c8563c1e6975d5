/*
 * Runs the ad manager against doubles of two ad networks and checks when ads appear, which network
 * serves them and what a watched video pays. Interstitial tests move the frame clock to either
 * side of a delay. Rewarded tests open a result screen, put a code in the static rewardNum, call
 * Show_RAD and then act as the network by finishing, failing or repeating the video; the credit is
 * read from the screen's probe a frame later. The flag adMob_RAdShown holds the turn: false for
 * AdMob, true for Vidora. Table-driven tests call Restart for each case, so balances, turns and
 * cooldowns do not carry over.
 */
#include <climits>

#include "game/monetization/MonetizationTest.h"
#include "game/play/run/GameplayScript.h"

namespace {

using engine::LogLevel;

class AdsManagerTest : public montest::MonetizationTest {
protected:
    game::AdsManager* ads() { return game::AdsManager::Instance(); }
    // Runs the game clock to `seconds` since the engine started, in quarter-second frames.
    void ClockTo(double seconds) {
        while (world->time().timeAsDouble() + 0.125 < seconds) Frames(1, 0.25);
    }
    // The double keeps a list of interstitial objects and a later request may add to it, so shows
    // are summed over the list and not read from the newest one.
    int InterstitialShows() {
        int shows = 0;
        for (const auto& ad : adMob().Interstitials()) shows += ad->ShowCount();
        return shows;
    }
};

TEST_F(AdsManagerTest, NoInterstitialBeforeTheFirstDelay) {
    ads()->Init();
    ads()->Request_Admob_IAD();
    // ClockTo moves in quarter-second frames and stops within an eighth of a second of its target,
    // so the checks at 119 and 121 fall clearly on either side of the two-minute mark.
    ClockTo(119);
    engine::LogCapture logs;
    ads()->Show_AdMob_IAd();
    EXPECT_EQ(InterstitialShows(), 0);
    // No "not loaded" line means the call was turned away by the delay, before it looked at the
    // ad. The same call at 121 gets past the delay and does log it.
    EXPECT_FALSE(logs.Contains(LogLevel::Info, "ADMOB IAD NOT LOADED"));
    EXPECT_TRUE(ads()->firstAd) << "an early ask starts no cooldown";
    ClockTo(121);
    ads()->Show_AdMob_IAd();
    EXPECT_EQ(InterstitialShows(), 0) << "this double's interstitials do not fill";
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "ADMOB IAD NOT LOADED"));
}

// After any attempt, loaded or not, none is made for secondAdDelay seconds of frame time.
TEST_F(AdsManagerTest, EveryAttemptStartsTheCooldown) {
    for (bool loaded : {true, false}) {
        SCOPED_TRACE(loaded);
        Restart();
        // Fill is chosen before the request below, since the request is what meets it.
        adMob().SetInterstitialFill(loaded);
        ads()->Init();
        ClockTo(121);
        ads()->Request_Admob_IAD();
        Frames(1);
        engine::LogCapture logs;
        ads()->Show_IAD();
        EXPECT_EQ(InterstitialShows(), loaded ? 1 : 0);
        EXPECT_EQ(logs.Contains(LogLevel::Info, "SHOWING  ADMOB IAD"), loaded);
        EXPECT_EQ(logs.Contains(LogLevel::Info, "ADMOB IAD NOT LOADED"), !loaded);
        // A fresh ad is requested so that, with fill on, the silence at 151 comes from the
        // cooldown and not from having nothing to show.
        ads()->Request_Admob_IAD();
        ClockTo(151);
        logs.Clear();
        ads()->Show_AdMob_IAd(); // 30 s later: nothing at all
        EXPECT_EQ(InterstitialShows(), loaded ? 1 : 0);
        EXPECT_TRUE(logs.Entries().empty());
        // The first attempt came just after 121, so 151 is about 30 s into the 60 s cooldown and
        // 182 is just past its end. The failed attempt of the second case has to wait as long as
        // the successful one.
        ClockTo(182);
        ads()->Show_AdMob_IAd();
        EXPECT_EQ(InterstitialShows(), loaded ? 2 : 0);
    }
}

// A negative first delay or cooldown would let interstitials through at once: the built-in
// delays are waited instead, and each setting is named once, though the gate reads it every frame.
// No wait at all is a setting of its own.
TEST_F(AdsManagerTest, NegativeAdDelaysWaitTheBuiltInOnes) {
    struct Case {
        int first;
        int second;
        double firstShown; // game clock of the first interstitial
        double cooldown;   // seconds until the next one
    };
    // With -5 and -1 the built-in 120 s and 60 s apply, so the first ad is due by 121 and the next
    // 60 s later. INT_MIN checks the far end of the range. Zero is valid and means no wait, and 30
    // and 10 are used as given.
    for (const Case c :
         {Case{-5, -1, 121, 60}, Case{INT_MIN, INT_MIN, 121, 60}, Case{0, 0, 0.5, 0.5}, Case{30, 10, 31, 10}}) {
        SCOPED_TRACE(std::to_string(c.first) + " " + std::to_string(c.second));
        Restart();
        box->constants->firstAdDelay = c.first;
        box->constants->secondAdDelay = c.second;
        adMob().SetInterstitialFill(true);
        engine::LogCapture logs;
        ads()->Init();
        ads()->Request_Admob_IAD();
        // For the zero case the target is -0.5, so no frame runs and the call comes straight after
        // the request; even then nothing is shown yet.
        ClockTo(c.firstShown - 1);
        ads()->Show_IAD();
        EXPECT_EQ(InterstitialShows(), 0);
        ClockTo(c.firstShown);
        ads()->Show_IAD();
        ASSERT_EQ(InterstitialShows(), 1);
        // The cooldown is measured from the actual clock at the show, because ClockTo can land an
        // eighth of a second off. The half-second margins on both sides below are wider than that.
        const double shownAt = world->time().timeAsDouble();
        ads()->Request_Admob_IAD();
        ClockTo(shownAt + c.cooldown - 0.5);
        ads()->Show_IAD();
        EXPECT_EQ(InterstitialShows(), 1);
        ClockTo(shownAt + c.cooldown + 0.5);
        ads()->Show_IAD();
        EXPECT_EQ(InterstitialShows(), 2);
        // Builds the exact warning for one setting and counts it, so a repeat from a later call
        // would fail as surely as a warning that was not given.
        const auto warned = [&](const char* key, int value, int waited) {
            return logs.Count(LogLevel::Warning, "Constants: " + std::string(key) + " " + std::to_string(value) +
                                                     " is out of range 0..2147483647; waiting " +
                                                     std::to_string(waited) + " s");
        };
        // A value of 0 or more must give no warning, so the cases with 0, 30 and 10 expect a count
        // of 0.
        EXPECT_EQ(warned("FIRST_DELAY", c.first, 120), c.first < 0 ? 1 : 0);
        EXPECT_EQ(warned("SECOND_DELAY", c.second, 60), c.second < 0 ? 1 : 0);
    }
}

// Extras are compared as whole maps: consent 2 must give exactly npa=1, while 0 and 1 must give no
// extras at all, not npa with another value. The rule holds for interstitial and rewarded requests
// alike.
TEST_F(AdsManagerTest, RequestsCarryTheNonPersonalizedMarkerOnlyUnderConsentTwo) {
    for (int consent : {0, 1, 2}) {
        SCOPED_TRACE(consent);
        Restart();
        prefs->gdprConsent = consent;
        ads()->Init();
        ads()->RequestAdmobAds();
        const auto& interstitial = adMob().Interstitials().back()->Requests();
        const auto& rewarded = adMob().Rewarded().Requests();
        ASSERT_EQ(interstitial.size(), 1u);
        ASSERT_EQ(rewarded.size(), 1u);
        const std::map<std::string, std::string> expected =
            consent == 2 ? std::map<std::string, std::string>{{"npa", "1"}} : std::map<std::string, std::string>{};
        EXPECT_EQ(interstitial[0].Extras(), expected);
        EXPECT_EQ(rewarded[0].Extras(), expected);
    }
}

TEST_F(AdsManagerTest, RewardedRequestsAlternateBetweenTheNetworks) {
    prefs->currentLevel = 1;
    AdsReady();
    std::vector<std::string> served;
    for (int i = 0; i < 3; ++i) {
        // AdMob is made ready in every round, so a round that goes to Vidora does so because of
        // the turn and not for want of an AdMob video.
        adMob().Rewarded().SetLoaded(true);
        const int before = adMob().Rewarded().ShowCount();
        ads()->Show_RAD();
        // A round in which AdMob's count did not rise is put down to Vidora; the placement count
        // below confirms that Vidora really showed one.
        served.push_back(adMob().Rewarded().ShowCount() > before ? "AdMob" : "Vidora");
    }
    EXPECT_EQ(served, (std::vector<std::string>{"AdMob", "Vidora", "AdMob"}));
    EXPECT_EQ(vidora().ShownPlacements().size(), 1u);
    EXPECT_TRUE(ads()->adMob_RAdShown) << "Vidora has the next turn";
}

// On level 0 AdMob is passed over and logged as not loaded, and the video comes from Vidora under
// its rewarded placement. The other tests that want AdMob set a higher level for this reason.
TEST_F(AdsManagerTest, FirstLevelPlayersGetTheirVideosFromVidora) {
    prefs->currentLevel = 0;
    AdsReady();
    engine::LogCapture logs;
    ads()->Show_RAD();
    EXPECT_EQ(adMob().Rewarded().ShowCount(), 0);
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "RAD NOT LOADED"));
    EXPECT_EQ(vidora().ShownPlacements(), std::vector<std::string>{ads()->vidora_RAD_ID});
}

TEST_F(AdsManagerTest, SkippedPaysNothingAndFailedTriesAdMobWithTheSameCode) {
    prefs->currentLevel = 4;
    AdsReady();
    OpenHost("Menu");
    ads()->adMob_RAdShown = true; // Vidora's turn
    game::AdsManager::rewardNum = 2;
    engine::LogCapture logs;
    ads()->Show_RAD();
    vidora().Finish(platform::ShowResult::Skipped);
    Frames(1);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Video was skipped - Do NOT reward the player"));
    EXPECT_EQ(Probe("Menu")->coins, 0);
    // The turn is set back to Vidora, since the first Show_RAD may have passed it on.
    ads()->adMob_RAdShown = true;
    ads()->Show_RAD();
    vidora().Finish(platform::ShowResult::Failed);
    Frames(1);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Video failed to show"));
    // The failed Vidora video leads to an AdMob one without another Show_RAD. The code is still 2,
    // so completing it pays 250, while the skipped video before it paid nothing.
    ASSERT_EQ(adMob().Rewarded().ShowCount(), 1);
    adMob().Rewarded().CompleteVideo();
    Frames(1);
    EXPECT_EQ(Probe("Menu")->coins, 250);
}

TEST_F(AdsManagerTest, TwoFailingNetworksEndWithNothingShown) {
    prefs->currentLevel = 4;
    AdsReady();
    adMob().Rewarded().SetLoaded(false);
    engine::LogCapture logs;
    ads()->Show_RAD(); // AdMob's turn: not loaded, so Vidora
    // More failures are delivered than there are videos to fail. The first two end the two Vidora
    // shows; the other three must neither start another show nor log the final error again.
    for (int i = 0; i < 5; ++i) {
        vidora().Finish(platform::ShowResult::Failed);
        Frames(1);
    }
    EXPECT_EQ(vidora().ShownPlacements().size(), 2u) << "first try and one hand-back";
    EXPECT_EQ(adMob().Rewarded().ShowCount(), 0);
    EXPECT_EQ(logs.Count(LogLevel::Error, "No rewarded video could be shown on either network"), 1);
}

// Codes 0 to 2 credit whichever result screen is live, in the order main menu, level complete,
// level fail, and the log names it.
TEST_F(AdsManagerTest, EveryRewardCodeOnEachResultScreen) {
    struct Case {
        const char* screen;
        int code;
        int cubes;
        int coins;
        std::vector<std::string> logs;
    };
    // Code 1 logs just its button line, without naming the screen, so there the probe alone shows
    // who was paid. Codes 7 and -1 stand for no reward: nothing is credited or logged.
    const std::vector<Case> cases = {
        {"Menu", 0, 10, 0, {"Rewarded = 10 Cubes (Main Menu)"}},
        {"Complete", 0, 10, 0, {"Rewarded = 10 Cubes (LC Menu)"}},
        {"Fail", 0, 10, 0, {"Rewarded = 10 Cubes (LF Menu)"}},
        {"Menu", 1, 0, 50, {"Gold BTN 1"}},
        {"Complete", 1, 0, 50, {"Gold BTN 1"}},
        {"Fail", 1, 0, 50, {"Gold BTN 1"}},
        {"Menu", 2, 0, 250, {"Gold BTN 2", "Rewarded = 250 GOLD (Main Menu)"}},
        {"Complete", 2, 0, 250, {"Gold BTN 2", "Rewarded = 250 GOLD (LC Menu)"}},
        {"Fail", 2, 0, 250, {"Gold BTN 2", "Rewarded = 250 GOLD (LF Menu)"}},
        {"Menu", 7, 0, 0, {}},
        {"Fail", -1, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " code " + std::to_string(c.code));
        Restart();
        prefs->currentLevel = 2;
        AdsReady();
        OpenHost(c.screen);
        game::AdsManager::rewardNum = c.code;
        engine::LogCapture logs;
        ads()->Show_RAD();
        adMob().Rewarded().CompleteVideo({"coins", 5});
        Frames(1);
        EXPECT_EQ(Probe(c.screen)->cubes, c.cubes);
        EXPECT_EQ(Probe(c.screen)->coins, c.coins);
        // Other log lines are left out, and the rest are compared as a list, so their order and
        // number count too.
        std::vector<std::string> written;
        for (const engine::LogEntry& e : logs.Entries())
            if (e.text.rfind("Rewarded =", 0) == 0 || e.text.rfind("Gold BTN", 0) == 0) written.push_back(e.text);
        EXPECT_EQ(written, c.logs);
        // The network reports 5 coins, which is logged but not paid: the amount comes from
        // rewardNum.
        EXPECT_TRUE(logs.Contains(LogLevel::Info, "HandleRewardBasedVideoRewarded event received for 5 coins"));
        // Because the code stays set after a reward and is static, each test that needs a reward
        // must set its own.
        EXPECT_EQ(game::AdsManager::rewardNum, c.code) << "the code is kept";
    }
}

// With several result screens live the reward goes to the first in the order main menu, level
// complete, level fail, however they were opened.
TEST_F(AdsManagerTest, ARewardGoesToTheFirstLiveScreenInTheOrderMenuCompleteFail) {
    struct Case {
        std::vector<const char*> live; // in the order opened
        const char* credited;
        const char* log;
    };
    const Case cases[] = {
        {{"Fail", "Complete"}, "Complete", "Rewarded = 250 GOLD (LC Menu)"},
        {{"Complete", "Fail"}, "Complete", "Rewarded = 250 GOLD (LC Menu)"},
        {{"Fail", "Complete", "Menu"}, "Menu", "Rewarded = 250 GOLD (Main Menu)"},
        {{"Fail", "Menu"}, "Menu", "Rewarded = 250 GOLD (Main Menu)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.credited + std::string(" of ") + std::to_string(c.live.size()));
        Restart();
        prefs->currentLevel = 2;
        AdsReady();
        OpenHost(c.live[0]);
        // The first screen is opened by OpenHost and the rest are switched on in list order, so
        // the same set can be live after different opening orders.
        for (size_t i = 1; i < c.live.size(); ++i) Root(c.live[i])->SetActive(true);
        Frames(1);
        game::AdsManager::rewardNum = 2;
        engine::LogCapture logs;
        ads()->Show_RAD();
        adMob().Rewarded().CompleteVideo();
        Frames(1);
        for (const char* screen : c.live)
            EXPECT_EQ(Probe(screen)->coins, std::string(screen) == c.credited ? 250 : 0) << screen;
        EXPECT_TRUE(logs.Contains(LogLevel::Info, c.log));
    }
}

// After the reward, the offers page of that currency decides again whether its video offer
// stays: the cubes page after code 0, the gold page after code 1; code 2 leaves the gold page as
// it was.
TEST_F(AdsManagerTest, TheVideoOfferIsDecidedAgainAfterCodesZeroAndOneOnly) {
    struct Case {
        int code;
        const char* page;
        int before; // cubes for the cubes page, gold for the gold page, once the page has started
        bool shown; // offer 0 after the reward
    };
    // Code 0 takes 25 cubes to 35 and code 1 takes 260 gold to 310, and both hide the offer. Code
    // 2 also ends at 310 gold, from 60, yet the offer stays, which shows that the page was not
    // asked again.
    for (const Case c : {Case{0, "Cubes", 25, false}, Case{1, "Gold", 260, false}, Case{2, "Gold", 60, true}}) {
        SCOPED_TRACE(c.code);
        Restart();
        prefs->currentLevel = 2;
        AdsReady();
        OpenHost("Menu", c.page);
        const std::string page = std::string("Menu/") + c.page;
        // The offer must be visible before the balance is changed. The new balance is written
        // after the page has started, so the page takes notice of it only when it decides again.
        ASSERT_TRUE(OfferShown(page, 0));
        (c.code == 0 ? prefs->totalCubes : prefs->totalCoins) = c.before;
        game::AdsManager::rewardNum = c.code;
        ads()->Show_RAD();
        adMob().Rewarded().CompleteVideo();
        Frames(1);
        EXPECT_EQ(c.code == 0 ? prefs->totalCubes : prefs->totalCoins, c.before + (c.code == 0   ? 10
                                                                                   : c.code == 1 ? 50
                                                                                                 : 250));
        EXPECT_EQ(OfferShown(page, 0), c.shown);
    }
}

TEST_F(AdsManagerTest, ReviveCodeRevivesTheRun) {
    EnterLevel(0);
    game::GameplayScript* run = game::Toolbox::RunState();
    ASSERT_NE(run, nullptr);
    const int lives = run->livesAvailable;
    game::AdsManager::rewardNum = 3;
    // RewardPlayer is called directly, with no video, to check code 3 by itself: the revive uses
    // up one life.
    ads()->RewardPlayer();
    EXPECT_EQ(run->livesAvailable, lives - 1);
}

// Init runs a second time, as the two game ids recorded by Vidora confirm. If the second run
// hooked up the reward handler again, one video would pay 100 instead of 50.
TEST_F(AdsManagerTest, OneWatchedVideoPaysOnceAfterTwoSetUps) {
    prefs->currentLevel = 2;
    AdsReady();
    ads()->Init(); // a second settings attempt
    OpenHost("Menu");
    game::AdsManager::rewardNum = 1;
    adMob().Rewarded().SetLoaded(true);
    ads()->adMob_RAdShown = false;
    ads()->Show_RAD();
    adMob().Rewarded().CompleteVideo();
    Frames(1);
    EXPECT_EQ(Probe("Menu")->coins, 50);
    EXPECT_EQ(vidora().GameIds().size(), 2u);
}

// Networks repeat their callbacks (retries, a resume after a pause): each shown video pays once,
// and a reward event with no video shown pays nothing.
TEST_F(AdsManagerTest, EachShownVideoPaysOnceHoweverOftenItsRewardArrives) {
    // The warning is the text expected for surplus events; null means that no warning of any kind
    // may be logged.
    struct Case {
        const char* name;
        bool vidora; // the video comes from Vidora, else from AdMob
        bool shown;  // a video was shown before the events
        int events;  // reward events delivered
        int code;
        int coins; // paid in the end
        const char* warning;
    };
    const char* kAdMobStray =
        "AdMob reward with no AdMob video waiting for one (repeated or never shown); nothing paid";
    const char* kVidoraRepeat = "Vidora result for a video that has already ended; ignored";
    const Case cases[] = {
        {"AdMob twice", false, true, 2, 1, 50, kAdMobStray},
        {"AdMob once", false, true, 1, 1, 50, nullptr},
        {"AdMob unshown", false, false, 1, 2, 0, kAdMobStray},
        {"Vidora twice", true, true, 2, 1, 50, kVidoraRepeat},
        {"Vidora three times", true, true, 3, 2, 250, kVidoraRepeat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        prefs->currentLevel = 2;
        AdsReady();
        OpenHost("Menu");
        game::AdsManager::rewardNum = c.code;
        // This also picks the network for the show below: true sends Show_RAD to Vidora, false to
        // AdMob.
        ads()->adMob_RAdShown = c.vidora; // whose turn it is
        if (c.shown) ads()->Show_RAD();
        Frames(1);
        engine::LogCapture logs;
        for (int i = 0; i < c.events; ++i) {
            // AdMob events are emitted without regard to a show. For Vidora the first event
            // finishes the open video and later ones repeat its result, because Finish needs a
            // show that is still open.
            if (!c.vidora)
                adMob().Rewarded().EmitRewarded({"coins", 1});
            else if (i == 0)
                ASSERT_TRUE(vidora().Finish(platform::ShowResult::Finished));
            else
                vidora().Repeat(platform::ShowResult::Finished);
            Frames(1);
        }
        EXPECT_EQ(Probe("Menu")->coins, c.coins);
        // One event is used up by the shown video and the others each warn: Vidora three times
        // gives 3 - 1 = 2 warnings, and AdMob unshown gives 1 - 0 = 1.
        if (c.warning)
            EXPECT_EQ(logs.Count(LogLevel::Warning, c.warning), c.events - (c.shown ? 1 : 0));
        else
            for (const engine::LogEntry& e : logs.Entries()) EXPECT_NE(e.level, LogLevel::Warning) << e.text;
        // The next shown video pays again.
        ads()->adMob_RAdShown = false;
        adMob().Rewarded().SetLoaded(true);
        ads()->Show_RAD();
        adMob().Rewarded().CompleteVideo();
        Frames(1);
        // A stray event must not block or prepay the next video: AdMob unshown goes from 0 to 250,
        // and Vidora three times from 250 to 500.
        EXPECT_EQ(Probe("Menu")->coins, c.coins + (c.code == 1 ? 50 : 250));
    }
}

// A Vidora result with no Vidora video on screen, or for a show that a newer one replaced, does
// nothing: no reward and no hand-over to AdMob.
TEST_F(AdsManagerTest, AVidoraResultOnlyCountsForTheVideoOnScreen) {
    prefs->currentLevel = 2;
    AdsReady();
    OpenHost("Menu");
    game::AdsManager::rewardNum = 2;
    engine::LogCapture logs;
    // Both results arrive before any show. Finished must not pay and Failed must not start an
    // AdMob video, so two warnings and no AdMob show are expected.
    ads()->HandleShowResult(platform::ShowResult::Finished);
    ads()->HandleShowResult(platform::ShowResult::Failed);
    EXPECT_EQ(logs.Count(LogLevel::Warning, "Vidora result with no Vidora video on screen; ignored"), 2);
    EXPECT_EQ(adMob().Rewarded().ShowCount(), 0);
    ads()->adMob_RAdShown = true;
    ads()->Show_RAD(); // Vidora, whose result is late
    ads()->adMob_RAdShown = false;
    adMob().Rewarded().SetLoaded(true);
    ads()->Show_RAD(); // then AdMob
    // The double still holds the Vidora show and delivers its result, but the AdMob show has
    // replaced it in the manager, so nothing is paid.
    ASSERT_TRUE(vidora().Finish(platform::ShowResult::Finished));
    Frames(1);
    EXPECT_EQ(Probe("Menu")->coins, 0);
    EXPECT_EQ(logs.Count(LogLevel::Warning, "Vidora result for a video that has already ended; ignored"), 1);
    // The late result must leave the waiting AdMob video untouched, so completing that one still
    // pays its 250.
    adMob().Rewarded().CompleteVideo();
    Frames(1);
    EXPECT_EQ(Probe("Menu")->coins, 250);
}

TEST_F(AdsManagerTest, ARepeatedReviveRewardRevivesOnce) {
    EnterLevel(0);
    prefs->currentLevel = 1; // AdMob serves from the second level on
    AdsReady();
    game::GameplayScript* run = game::Toolbox::RunState();
    ASSERT_NE(run, nullptr);
    const int lives = run->livesAvailable;
    game::AdsManager::rewardNum = 3;
    ads()->adMob_RAdShown = false;
    ads()->Show_RAD();
    ASSERT_EQ(adMob().Rewarded().ShowCount(), 1);
    // Both events arrive in the same frame, before the manager's frame work can run between them.
    // Just the first may count, so one life goes and not two.
    adMob().Rewarded().EmitRewarded({"coins", 1});
    adMob().Rewarded().EmitRewarded({"coins", 1});
    Frames(1);
    EXPECT_EQ(run->livesAvailable, lives - 1);
}

TEST_F(AdsManagerTest, OfflineNothingIsRequestedShownOrAvailable) {
    AdsReady();
    // The connection is dropped after the ads have been set up, so it is the offline state that
    // holds everything back and not a lack of preparation.
    SetOnline(false);
    EXPECT_FALSE(ads()->IsAnyRewardedVideoAvailable());
    ads()->Show_RAD();
    ads()->Show_Vidora_IAd();
    EXPECT_EQ(adMob().Rewarded().ShowCount(), 0);
    EXPECT_TRUE(vidora().ShownPlacements().empty());
    // Show_Vidora_IAd is checked through this separate count, as the placement list above covers
    // the rewarded videos.
    EXPECT_EQ(vidora().DefaultShowCount(), 0);
}

} // namespace
