/*
 * Checks the cubes offers, a panel hosted by the menu, fail and complete screens: a video at index
 * 0, gold packages at 1 and 2, and a share at 3. Tests that press an offer open a host, tap the
 * offer by its path and read the screen's probe, which records the gold and cubes passed to it and
 * the notice it was asked to show. Profile values that decide which offers appear are set before
 * the host opens.
 */
#include "game/flow/GameManager.h"
#include "game/monetization/MonetizationTest.h"
#include "game/progression/CubesMenuEventListner.h"

namespace {

using engine::LogLevel;

class CubesMenuEventListnerTest : public montest::MonetizationTest {};

TEST_F(CubesMenuEventListnerTest, VideoOfferIsShownBelowThirtyCubes) {
    // 29 and 30 sit on either side of the limit: 29 still gets the video offer, 30 does not.
    for (int cubes : {0, 29, 30, 45}) {
        SCOPED_TRACE(cubes);
        Restart();
        prefs->totalCubes = cubes;
        OpenHost("Menu");
        EXPECT_EQ(OfferShown("Menu/Cubes", 0), cubes < 30);
        EXPECT_TRUE(OfferShown("Menu/Cubes", 1));
        EXPECT_TRUE(OfferShown("Menu/Cubes", 3)) << "the share gate starts in the past";
    }
}

TEST_F(CubesMenuEventListnerTest, PackagesAreChargedAndCreditedOnTheOwningScreen) {
    struct Case {
        const char* screen;
        int offer;
        int coins;
        int paid; // gold taken, and cubes given, when the purchase goes through
        int cubes;
    };
    // The template's prices: 100 gold for 10 cubes, 180 for 20.
    for (const Case& c : {Case{"Menu", 2, 180, 180, 20}, Case{"Fail", 2, 180, 180, 20},
                          Case{"Complete", 1, 100, 100, 10}, Case{"Menu", 2, 179, 0, 0}, Case{"Fail", 1, 99, 0, 0}}) {
        SCOPED_TRACE(std::string(c.screen) + " offer " + std::to_string(c.offer) + " with " + std::to_string(c.coins));
        Restart();
        OpenHost(c.screen, "Cubes");
        prefs->totalCoins = c.coins;
        prefs->totalCubes = 5;
        Tap(std::string(c.screen) + "/Cubes/Panel/Offer" + std::to_string(c.offer));
        flowtest::TotalsProbe* owner = Probe(c.screen);
        // The probe holds signed changes, not totals: 180 gold for 20 cubes leaves -180 and 20
        // here, while the profile goes from 180 to 0. One gold short, 179 or 99, must change
        // neither and open the gold offers.
        EXPECT_EQ(owner->coins, -c.paid);
        EXPECT_EQ(owner->cubes, c.cubes);
        EXPECT_EQ(prefs->totalCoins, c.coins - c.paid);
        EXPECT_EQ(owner->shown, c.paid ? "" : "gold offers");
        EXPECT_EQ(services->preferences->GetInt("TotalCoins", -1), c.coins - c.paid) << "saved after the press";
    }
}

TEST_F(CubesMenuEventListnerTest, OfflineVideoAndShareTakeTheConnectionPath) {
    for (int offer : {0, 3}) {
        SCOPED_TRACE(offer);
        Restart();
        prefs->totalCubes = 3;
        OpenHost("Fail", "Cubes");
        // The connection drops after the host is open, so the press itself has to notice it, for
        // the video and the share alike.
        SetOnline(false);
        engine::LogCapture logs;
        Tap("Fail/Cubes/Panel/Offer" + std::to_string(offer));
        EXPECT_TRUE(logs.Contains(LogLevel::Info, "Error. Check internet connection!"));
        EXPECT_EQ(Probe("Fail")->shown, "no connection");
        EXPECT_TRUE(social().SharedUrls().empty());
        EXPECT_EQ(services->preferences->GetInt("TotalCubes", -1), 3) << "the profile is saved";
    }
}

TEST_F(CubesMenuEventListnerTest, VideoOfferShowsTheNoVideoNoticeWithoutAVideo) {
    OpenHost("Complete");
    Tap("Complete/Cubes/Panel/Offer0");
    EXPECT_EQ(Probe("Complete")->shown, "no video");
    EXPECT_EQ(adMob().Rewarded().ShowCount(), 0);
}

// Every video offer, cubes and gold, tells the player when no video can play, also when one is
// loaded but kept for later levels; when the network whose turn it is has none, the other plays.
TEST_F(CubesMenuEventListnerTest, VideoOffersSayWhenNoVideoCanPlay) {
    struct Case {
        const char* label;
        const char* offer;
        int level;
        bool adMob;
        bool vidora;
        bool vidoraTurn;
        bool plays;
    };
    for (const Case& c : {Case{"nothing loaded", "Cubes/Panel/Offer0", 2, false, false, false, false},
                          Case{"first level, AdMob only", "Cubes/Panel/Offer0", 0, true, false, false, false},
                          Case{"first level, AdMob only", "Gold/Panel/Offer0", 0, true, false, false, false},
                          Case{"first level, AdMob only", "Gold/Panel/Offer1", 0, true, false, false, false},
                          Case{"Vidora's turn, AdMob only", "Gold/Panel/Offer1", 2, true, false, true, true},
                          Case{"AdMob's turn, Vidora only", "Cubes/Panel/Offer0", 2, false, true, false, true}}) {
        SCOPED_TRACE(std::string(c.label) + ", " + c.offer);
        Restart();
        prefs->currentLevel = c.level;
        prefs->totalCubes = 5;
        prefs->totalCoins = 0;
        game::AdsManager* ads = AdsReady();
        adMob().Rewarded().SetLoaded(c.adMob);
        vidora().SetReady(ads->vidora_RAD_ID, c.vidora);
        // True means AdMob showed the last rewarded video, so the turn passes to Vidora.
        ads->adMob_RAdShown = c.vidoraTurn;
        // Takes the part before the first slash, so Gold/Panel/Offer1 opens the Gold page that the
        // offer is on.
        OpenHost("Complete", std::string(c.offer).substr(0, std::string(c.offer).find('/')));
        // A marker set just before the press. A press that plays a video replaces it, as the next
        // test shows with 0, so a surviving 7 means no reward was prepared.
        game::AdsManager::rewardNum = 7;
        Tap(std::string("Complete/") + c.offer);
        // Both networks are counted together, so a fallback that started a video on each would
        // give 2 and fail.
        const int shows = adMob().Rewarded().ShowCount() + static_cast<int>(vidora().ShownPlacements().size());
        EXPECT_EQ(shows, c.plays ? 1 : 0);
        EXPECT_EQ(Probe("Complete")->shown, c.plays ? "" : "no video");
        if (!c.plays) {
            EXPECT_EQ(game::AdsManager::rewardNum, 7) << "no reward code for a video that never played";
        }
    }
}

TEST_F(CubesMenuEventListnerTest, WatchedVideoPaysTenCubesAndRechecksTheOffer) {
    // Level 0 would hold back the loaded video, as the table above shows, so a later level is
    // needed for one to play.
    prefs->currentLevel = 2;
    AdsReady();
    prefs->totalCubes = 25;
    OpenHost("Menu");
    game::AdsManager::rewardNum = 7;
    Tap("Menu/Cubes/Panel/Offer0");
    EXPECT_EQ(game::AdsManager::rewardNum, 0);
    ASSERT_EQ(adMob().Rewarded().ShowCount(), 1);
    // The reward follows completion, not the press. The 25 cubes grow by 10 and pass the limit of
    // 30, so the open menu must drop the video offer without being reopened.
    adMob().Rewarded().CompleteVideo();
    Frames(1);
    EXPECT_EQ(Probe("Menu")->cubes, 10);
    EXPECT_FALSE(OfferShown("Menu/Cubes", 0)) << "35 cubes: the video offer goes";
}

TEST_F(CubesMenuEventListnerTest, PaidShareHidesTheShareOfferForOneDay) {
    OpenHost("Menu");
    Tap("Menu/Cubes/Panel/Offer3");
    Frames(1);
    ASSERT_EQ(social().SharedUrls().size(), 1u);
    EXPECT_EQ(Probe("Menu")->cubes, 30);
    EXPECT_FALSE(OfferShown("Menu/Cubes", 3));
    const platform::DateTime dayLater = clock().Now().AddDays(1);
    EXPECT_EQ(flow->fbShareTime, dayLater);
    EXPECT_EQ(StoredText("FbShareTime"), dayLater.ToStorageText());
    // The share gate is read when the menu starts: a new menu a moment before the day is up
    // still hides it, one just after shows it again.
    for (double hours : {23.99, 24.01}) {
        // The clock is set, not waited for: 23.99 hours is 36 seconds before the day is up and
        // 24.01 is 36 seconds after.
        clock().Set(dayLater.AddSeconds((hours - 24) * 3600));
        OpenHost("Menu");
        EXPECT_EQ(OfferShown("Menu/Cubes", 3), hours > 24) << hours;
    }
}

// The result screens' no-video Back returns to the offer menu that started last in them.
TEST_F(CubesMenuEventListnerTest, ResultScreensRememberWhichOffersWereOpened) {
    OpenHost("Complete"); // only its cubes offers are open at first
    EXPECT_EQ(Probe("Complete")->offerMenu, "cubes");
    // Switching the page on starts its offer menu, which makes it the latest one and replaces the
    // name kept from opening.
    SetPageActive("Complete", "Gold", true);
    EXPECT_EQ(Probe("Complete")->offerMenu, "gold");
    OpenHost("Fail"); // only its gold offers are open at first
    EXPECT_EQ(Probe("Fail")->offerMenu, "gold");
    SetPageActive("Fail", "Cubes", true);
    EXPECT_EQ(Probe("Fail")->offerMenu, "cubes");
    OpenHost("Menu");
    EXPECT_EQ(Probe("Menu")->offerMenu, "") << "the main menu keeps no offer menu";
}

} // namespace
