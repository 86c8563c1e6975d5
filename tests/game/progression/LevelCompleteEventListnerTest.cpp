#include <vector>

#include "engine/sound/AudioClip.h"
#include "engine/sound/AudioListener.h"
#include "game/monetization/AdsManager.h"
#include "game/progression/ResultTest.h"

namespace {

using game::LevelCompleteEventListner;

class LevelCompleteEventListnerTest : public resulttest::ResultTest {
protected:
    static constexpr const char* kScreen = "LevelComplete/";
};

// The result is settled into the profile and saved: 100 percent even after a lower failed try,
// and the next level unlocked for good (its video unlock cleared); the last level unlocks nothing.
TEST_F(LevelCompleteEventListnerTest, AFinishedLevelStoresOneHundredAndUnlocksTheNextForGood) {
    struct Case {
        int level;
        const char* unlockedKey; // "" when nothing is unlocked
        const char* videoKey;    // "" when the next level has no video flag
    };
    for (const Case c : {Case{0, "Env1Level_2", "UnlockedByVideoLvl2"}, Case{7, "Env1Level_9", "UnlockedByVideoLvl9"},
                         Case{8, "Env1Level_10", ""}, Case{9, "", ""}}) {
        SCOPED_TRACE(c.level);
        Restart();
        Play(c.level);
        prefs->levelsPercentage[static_cast<size_t>(c.level)] = 40;
        prefs->unlockedByVideo.fill(1);
        const auto unlockedBefore = prefs->levelsUnlockedEnv1;
        LevelCompleteEventListner* screen = Complete();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(TextOf(screen->percentageAmount), "100");
        EXPECT_FLOAT_EQ(Fill(screen->progressBar), 1.0f);
        EXPECT_EQ(prefs->levelsPercentage[static_cast<size_t>(c.level)], 100);
        EXPECT_EQ(StoredInt("LevelsPercentage_" + std::to_string(c.level + 1)), 100);
        if (*c.unlockedKey) {
            EXPECT_EQ(prefs->levelsUnlockedEnv1[static_cast<size_t>(c.level + 1)], 1);
            EXPECT_EQ(StoredInt(c.unlockedKey), 1);
        } else {
            EXPECT_EQ(prefs->levelsUnlockedEnv1, unlockedBefore);
        }
        if (*c.videoKey) {
            EXPECT_EQ(StoredInt(c.videoKey), 0) << "no longer locks again after its video time";
        }
        int flagsLeft = 0;
        for (int flag : prefs->unlockedByVideo) flagsLeft += flag;
        EXPECT_EQ(flagsLeft, *c.videoKey ? 8 : 9) << "only the next level's flag is cleared";
        EXPECT_FALSE(box->hudListner->gameObject().activeSelf());
        EXPECT_TRUE(game::GameManager::doNotShowPopup);
    }
}

// The stored count is the best one (1 after 3 keeps 3); the crowns shown are this run's, one at
// 0.5, 1.0 and 1.5 s after the screen starts, each with its own sound; none and no sound for 0.
TEST_F(LevelCompleteEventListnerTest, CrownsAreTheBestKeptAndThisRunsAreRevealedOneByOne) {
    struct Case {
        int stored;
        int diamonds;
        int storedAfter;
    };
    for (const Case c : {Case{0, 0, 0}, Case{3, 1, 3}, Case{1, 3, 3}, Case{2, 2, 2}}) {
        SCOPED_TRACE(c.diamonds);
        Restart();
        Play(0);
        prefs->levelsStarsEnv1[0] = c.stored;
        sound->levelCompleteStar = {sound->buttonClick, sound->hit, sound->getItem};
        run()->curLevelDiamondsAchieved = c.diamonds;
        flow->LevelCompleteWithDelay();
        LevelCompleteEventListner* screen = nullptr;
        double startedAt = -1;
        std::vector<double> shownAt(3, -1);
        size_t effectsBefore = 0;
        for (int frame = 0; frame < 60 * 5; ++frame) {
            Frames(1);
            if (!screen && (screen = Find<LevelCompleteEventListner>())) {
                startedAt = world->time().timeAsDouble();
                effectsBefore = audio().EffectClips().size();
            }
            if (!screen) continue;
            const engine::Ref<engine::GameObject>* crowns[] = {&screen->crown1, &screen->crown2, &screen->crown3};
            for (size_t i = 0; i < 3; ++i)
                if (shownAt[i] < 0 && (*crowns[i])->activeSelf()) shownAt[i] = world->time().timeAsDouble() - startedAt;
        }
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->crownsAchieved, c.diamonds);
        EXPECT_EQ(prefs->levelsStarsEnv1[0], c.storedAfter);
        EXPECT_EQ(StoredInt("levelsStarsEnv1_1"), c.storedAfter);
        std::vector<engine::AudioClipId> stars;
        for (int i = 0; i < c.diamonds; ++i) {
            EXPECT_NEAR(shownAt[static_cast<size_t>(i)], 0.5 * (i + 1), 1.5 / 60) << "crown " << i + 1;
            stars.push_back(sound->levelCompleteStar[static_cast<size_t>(i)]->id);
        }
        for (int i = c.diamonds; i < 3; ++i) EXPECT_LT(shownAt[static_cast<size_t>(i)], 0) << "crown " << i + 1;
        const auto& heard = audio().EffectClips();
        EXPECT_EQ(std::vector<engine::AudioClipId>(heard.begin() + static_cast<long>(effectsBefore), heard.end()),
                  stars);
    }
}

// Level indices 0 to 8 pay 100 + 50 x index, shown on the screen and in the gold total; the tenth
// level pays nothing and leaves the award text as the template has it.
TEST_F(LevelCompleteEventListnerTest, TheGoldAwardGrowsWithTheLevelAndTheTotalsShowIt) {
    struct Case {
        int level;
        int coinsBefore;
        const char* award;
        int coinsAfter;
    };
    for (const Case c :
         {Case{0, 10, "100", 110}, Case{4, 0, "300", 300}, Case{8, 25, "500", 525}, Case{9, 40, "0", 40}}) {
        SCOPED_TRACE(c.level);
        Restart();
        Play(c.level);
        prefs->totalCoins = c.coinsBefore;
        prefs->totalCubes = 7;
        LevelCompleteEventListner* screen = Complete();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(TextOf(screen->goldAwardAmount), c.award);
        EXPECT_EQ(prefs->totalCoins, c.coinsAfter);
        EXPECT_EQ(TextOf(screen->goldAmount), std::to_string(c.coinsAfter));
        EXPECT_EQ(TextOf(screen->cubesAmount), "7");
        EXPECT_EQ(StoredInt("TotalCoins"), c.coinsAfter);
    }
}

// Next, by its button or the back key, leads only to a level that has a game scene: on the last
// playable level (and the tenth) it is hidden and the back key goes home instead.
TEST_F(LevelCompleteEventListnerTest, NextLeadsOnlyToALevelWithAScene) {
    struct Case {
        int level;
        bool nextShown;
        const char* afterBackKey;
        int levelAfter;
    };
    for (const Case c :
         {Case{0, true, "flow_practice", 1}, Case{1, false, "flow_menu", 1}, Case{9, false, "flow_menu", 9}}) {
        SCOPED_TRACE(c.level);
        Restart();
        Play(c.level);
        LevelCompleteEventListner* screen = Complete();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->nextButtonObj->activeSelf(), c.nextShown);
        screen->Press_Next(); // as a hidden button: nothing when there is no next level
        EXPECT_EQ(prefs->currentLevel, c.nextShown ? c.level + 1 : c.level);
        if (!c.nextShown) BackKey();
        UntilLoaded();
        EXPECT_EQ(ActiveScene(), c.afterBackKey);
        EXPECT_EQ(prefs->currentLevel, c.levelAfter);
    }
}

// Next needs no cube and spends none; a second press while the next level loads skips nothing.
TEST_F(LevelCompleteEventListnerTest, NextWithNoCubesStillLoadsAndASecondPressSkipsNothing) {
    Play(0);
    prefs->totalCubes = 0;
    ASSERT_NE(Complete(), nullptr);
    Tap(std::string(kScreen) + "Result/Card/Next");
    EXPECT_FALSE(run()->camListner->enabled()) << "the level's listener is off until the next level replaces it";
    BackKey();
    UntilLoaded();
    EXPECT_EQ(ActiveScene(), "flow_practice");
    EXPECT_EQ(prefs->currentLevel, 1);
    EXPECT_EQ(prefs->totalCubes, 0);
    EXPECT_EQ(StoredInt("CurrentLevel"), 1) << "saved when the next level starts";
}

// A rewarded video and the recharge credit the open screen at once; the profile keeps them at the
// next save, and the quit saves it.
TEST_F(LevelCompleteEventListnerTest, ARewardWhileTheScreenIsOpenShowsAtOnce) {
    game::AdsManager* ads = AdsReady();
    Play(2);
    prefs->totalCubes = 3;
    LevelCompleteEventListner* screen = Complete();
    ASSERT_NE(screen, nullptr);
    const int coins = prefs->totalCoins;
    const int stored = StoredInt("TotalCoins");
    game::AdsManager::rewardNum = 2;
    ads->Show_RAD();
    adMob().Rewarded().CompleteVideo();
    Frames(1);
    EXPECT_EQ(TextOf(screen->goldAmount), std::to_string(coins + 250));
    EXPECT_EQ(StoredInt("TotalCoins"), stored) << "not saved by the reward itself";
    flow->CubeRecharged();
    EXPECT_EQ(TextOf(screen->cubesAmount), "4");
    world->SendApplicationQuit();
    EXPECT_EQ(StoredInt("TotalCoins"), coins + 250);
    EXPECT_EQ(StoredInt("TotalCubes"), 4);
}

// Home goes to the menu and closes the screen; Share shares for nothing; the plus buttons open the
// offers, whose Back returns to the result; a purchase short of gold turns to the gold offers;
// the notices' Back buttons return to the offers (no video) or to the result (no connection).
TEST_F(LevelCompleteEventListnerTest, EveryButtonOfTheScreenDoesItsPart) {
    AdsReady();
    Play(0);
    LevelCompleteEventListner* screen = Complete();
    ASSERT_NE(screen, nullptr);
    adMob().Rewarded().SetFill(false);
    adMob().Rewarded().SetLoaded(false);
    vidora().SetReady(game::AdsManager::Instance()->vidora_RAD_ID, false);
    const std::string at = kScreen;
    Tap(at + "TopBar/Coins/Plus");
    EXPECT_TRUE(Active(screen->goldMenu));
    EXPECT_FALSE(Active(screen->levelcomplete));
    Tap(at + "GoldMenu/Back");
    EXPECT_TRUE(Active(screen->levelcomplete));
    EXPECT_FALSE(Active(screen->goldMenu));

    prefs->totalCoins = 50;
    Tap(at + "TopBar/Cubes/Plus");
    ASSERT_TRUE(Active(screen->cubesMenu));
    Tap(at + "CubesMenu/CubesOffers/Panel/Offer1"); // 100 gold, 50 held
    EXPECT_TRUE(Active(screen->goldMenu)) << "short of gold: the gold offers";
    EXPECT_FALSE(Active(screen->cubesMenu));
    EXPECT_EQ(prefs->totalCoins, 50);

    Tap(at + "GoldMenu/GoldOffers/Panel/Offer1"); // a video, and none is ready
    ASSERT_TRUE(Active(screen->noVideoMenu));
    EXPECT_FALSE(screen->isCubeMenu) << "it came from the gold offers";
    Tap(at + "NoVideo/Card/Back");
    EXPECT_TRUE(Active(screen->goldMenu));
    EXPECT_FALSE(Active(screen->noVideoMenu));

    SetOnline(false);
    Tap(at + "GoldMenu/GoldOffers/Panel/Offer1");
    ASSERT_TRUE(Active(screen->noConnectionMenu));
    Tap(at + "NoConnection/Card/Back");
    EXPECT_TRUE(Active(screen->levelcomplete));
    EXPECT_FALSE(Active(screen->noConnectionMenu));
    SetOnline(true);

    const int cubes = prefs->totalCubes;
    Tap(at + "Result/Card/Share");
    Frames(1);
    EXPECT_EQ(social().SharedUrls().size(), 1u);
    EXPECT_EQ(prefs->totalCubes, cubes) << "this share pays nothing";

    Tap(at + "Result/Card/Home");
    EXPECT_EQ(Find<LevelCompleteEventListner>(), nullptr) << "the screen closes at once";
    EXPECT_NE(Root("Loading"), nullptr);
    UntilLoaded();
    EXPECT_EQ(ActiveScene(), "flow_menu");
    EXPECT_EQ(world->time().timeScale(), 1.0f);
}

} // namespace
