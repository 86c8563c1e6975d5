#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "game/foundation/PracticeRules.h"
#include "game/menus/MenuHandler.h"
#include "game/play/cube/PlayerMovement.h"
#include "game/progression/PracticeMenu.h"
#include "game/progression/PracticeSession.h"
#include "game/progression/ScrollRectSnap.h"
#include "game/timing/TimingRun.h"

namespace {

using Stored = std::map<std::string, platform::MemoryPreferencesStore::Value, std::less<>>;

// The shipped menu over the four-turn level: a player with some progress, a few cubes and gold
// practises the level from the level selection.
class PracticeTest : public timingtest::TimingRunTest {
protected:
    void Prefill() override {
        store().SetInt("GDPRConsent", 1);
        store().SetInt("TotalCubes", cubes);
        store().SetInt("TotalCoins", 250);
        store().SetInt("levelsStarsEnv1_1", 1);
        store().SetInt("LevelsPercentage_1", 20);
        store().SetInt("PlayerOffset", 35);
        // The level last played is the second; the player scrolls back to the first to practise it.
        store().SetInt("Env1Level_2", 1);
        store().SetInt("CurrentLevel", 1);
    }
    void OpenMenu(bool backToFirst = true) {
        ASSERT_TRUE(Load("Menu"));
        Step(80); // the strip settles on the current level within its first second
        auto* strip = Find<game::ScrollRectSnap>();
        ASSERT_EQ(strip->minButtonNum, 1);
        if (!backToFirst) return;
        strip->panel->anchoredPosition.x = 0; // dragged back to the first level
        Step(60);
        ASSERT_EQ(strip->minButtonNum, 0);
    }
    // Practice, then the start point; waits for the level to be placed.
    void Practise(const char* from) {
        Press("Menu/MainMenu/Content/LevelSelection/Practice");
        Press(std::string("Menu/MainMenu/PracticePanel/Card/") + from);
        ASSERT_TRUE(WaitForLevel());
    }
    bool WaitForLevel() {
        for (int i = 0; i < 300; ++i) {
            game::GameplayScript* run = game::Toolbox::RunState();
            if (run && run->player && run->player->activeInHierarchy() && !world->Find("Loading")) {
                Step(2);
                return true;
            }
            Step();
        }
        return false;
    }
    engine::Vector3 Cube() const { return game::Toolbox::RunState()->player->transform().position(); }

    int cubes = 3;
};

TEST_F(PracticeTest, TheEntryFollowsTheCentredLevelAndOnlyAnUnlockedOneIsPractised) {
    OpenMenu();
    EXPECT_TRUE(Line("Menu/MainMenu/Content/LevelSelection/Practice/Label"));
    EXPECT_EQ(Line("Menu/MainMenu/Content/LevelSelection/Practice/Label"), "Practice");
    // Level 3 is locked: with it at the centre there is nothing to practise.
    Find<game::ScrollRectSnap>()->panel->anchoredPosition.x = -2 * Find<game::ScrollRectSnap>()->bttnDistance;
    Step(60);
    EXPECT_EQ(Find<game::ScrollRectSnap>()->minButtonNum, 2);
    EXPECT_FALSE(Line("Menu/MainMenu/Content/LevelSelection/Practice/Label"));
}

// Each start point places the cube where the run would be at that music time, with the progress
// and the music to match, and a death there costs nothing and stores nothing.
TEST_F(PracticeTest, APracticeFromEachStartCostsNothingAndStoresNothing) {
    struct Case {
        const char* button;
        int progress;
        double music;         // where the music starts: at the checkpoint, or just past a turn
        engine::Vector3 cube; // on the track at that time
    };
    const Case cases[] = {
        {"FromStart", 0, 0.0, {0, 0.75, 0}},
        {"From50", 50, 3.45, {-28.8f, 0.75f, -12.6f}}, // 3 s is 0.4 s before the third turn
        {"From75", 75, 4.5, {-30.0f, 0.75f, -24.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        OpenMenu();
        const Stored before = store().Entries();
        Practise(c.button);
        game::GameplayScript* run = game::Toolbox::RunState();
        EXPECT_TRUE(game::PracticeRules::Active());
        EXPECT_EQ(prefs->currentLevel, 0);
        EXPECT_EQ(store().GetInt("CurrentLevel", -1), 1) << "the level saved at the level's start";
        EXPECT_EQ(run->currentProgress, c.progress);
        EXPECT_NEAR(Cube().x, c.cube.x, 0.05);
        EXPECT_NEAR(Cube().z, c.cube.z, 0.05);
        EXPECT_NEAR(Cube().y, c.cube.y, 0.3);
        EXPECT_EQ(run->livesAvailable, 4);
        Tap();
        EXPECT_NEAR(Music(), c.music, 0.03);
        // No more taps: the cube runs off at the next corner, or past the last one to the end.
        const std::string result = c.progress == 75 ? "LevelComplete" : "LevelFail";
        ASSERT_TRUE(WaitFor(result));
        Step();
        EXPECT_EQ(prefs->totalCubes, cubes) << "a practice death costs no cube";
        EXPECT_EQ(Line(result + "/Result/Card/Practice"), "Practice: nothing paid, nothing lost");
        if (result == "LevelFail") {
            EXPECT_EQ(Line("LevelFail/Result/Card/Timing"), "Missed the turn");
            EXPECT_FALSE(world->Find("LevelFail")->transform().Find("Result/Card/Revive")->gameObject().activeSelf())
                << "no revive in a practice";
        }
        Press(result + "/Result/Card/Home");
        for (int i = 0; i < 300 && !Find<game::MenuHandler>(); ++i) Step();
        Step(5);
        EXPECT_FALSE(game::PracticeRules::Active());
        EXPECT_EQ(prefs->currentLevel, 1);
        EXPECT_EQ(store().Entries(), before);
    }
}

// Played to the end, a practice pays no gold, keeps no crowns or progress and unlocks nothing;
// Restart practises again from the same point, without a cube.
TEST_F(PracticeTest, ACompletedPracticePaysNothingAndRestartPractisesAgainWithoutCubes) {
    cubes = 0;
    Restart();
    OpenMenu(false); // the second level, the one last played
    const Stored before = store().Entries();
    Practise("From75");
    game::Toolbox::RunState()->curLevelDiamondsAchieved = 3;
    Tap();
    ASSERT_TRUE(WaitFor("LevelComplete"));
    Step(120);
    EXPECT_EQ(prefs->totalCoins, 250);
    EXPECT_EQ(prefs->levelsUnlockedEnv1[2], 0);
    EXPECT_EQ(prefs->levelsStarsEnv1[1], 0);
    EXPECT_EQ(prefs->levelsPercentage[1], 0);
    EXPECT_EQ(Line("LevelComplete/Result/Card/Award/Value"), "0");
    EXPECT_EQ(Line("LevelComplete/Result/Card/Practice"), "Practice: nothing paid, nothing lost");
    EXPECT_FALSE(Line("LevelComplete/Result/Card/CalibrationHint"));
    EXPECT_FALSE(world->Find("LevelComplete")->transform().Find("Result/Card/Next")->gameObject().activeSelf());
    EXPECT_EQ(store().Entries(), before);

    // A failed practice restarts for free, even with no cube left.
    Restart();
    OpenMenu();
    Practise("From50");
    Tap();
    ASSERT_TRUE(WaitFor("LevelFail"));
    Step();
    Press("LevelFail/Result/Card/Restart");
    ASSERT_TRUE(WaitForLevel());
    EXPECT_TRUE(game::PracticeRules::Active());
    EXPECT_EQ(game::Toolbox::RunState()->currentProgress, 50);
    EXPECT_EQ(prefs->totalCubes, 0);
}

} // namespace
