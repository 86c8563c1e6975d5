#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/GameFixture.h"
#include "game/flow/FlowTest.h"
#include "game/flow/LevelStarter.h"
#include "game/play/run/GameplayScript.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

class LevelStarterTest : public flowtest::FlowTest {};

// `trellune --level N` from the registry scene: the level becomes the profile's current one and
// its scene is built at once, as the level selection would have it.
TEST_F(LevelStarterTest, StartsEachLevelOfTheFlowFromTheFirstScene) {
    for (const int level : {1, 2}) {
        SCOPED_TRACE(level);
        Restart();
        const std::string scene = flow->gameScenes[static_cast<size_t>(level - 1)];
        LogCapture logs;
        ASSERT_TRUE(game::LevelStarter::Start(*world, level));
        EXPECT_EQ(prefs->currentLevel, level - 1);
        EXPECT_EQ(world->sceneManager().activeSceneName(), scene);
        EXPECT_TRUE(logs.Contains(LogLevel::Info, "Level " + std::to_string(level) + ": " + scene));
        Frames(2);
        EXPECT_NE(Find<game::GameplayScript>(), nullptr);
    }
}

TEST_F(LevelStarterTest, StoresTheQualityAskedForAndOtherwiseLeavesIt) {
    prefs->graphicQuality = 1;
    ASSERT_TRUE(game::LevelStarter::Start(*world, 1));
    EXPECT_EQ(prefs->graphicQuality, 1);
    ASSERT_TRUE(game::LevelStarter::Start(*world, 1, 3));
    EXPECT_EQ(prefs->graphicQuality, 3);
}

// A helper that must see the level from its first frame is put in place after the level is
// chosen and before its scene is built.
TEST_F(LevelStarterTest, BeforeLoadRunsBetweenTheChoiceAndTheLevelScene) {
    const std::string first = world->sceneManager().activeSceneName();
    int calls = 0;
    ASSERT_TRUE(game::LevelStarter::Start(*world, 2, -1, [&] {
        ++calls;
        EXPECT_EQ(prefs->currentLevel, 1);
        EXPECT_EQ(world->sceneManager().activeSceneName(), first);
    }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(world->sceneManager().activeSceneName(), flow->gameScenes[1]);
}

TEST_F(LevelStarterTest, RefusesALevelOutsideTheFlowsScenes) {
    const std::string first = world->sceneManager().activeSceneName();
    prefs->currentLevel = 0;
    prefs->graphicQuality = 1;
    for (const int level : {0, -1, 3}) {
        SCOPED_TRACE(level);
        LogCapture logs;
        bool called = false;
        EXPECT_FALSE(game::LevelStarter::Start(*world, level, 2, [&] { called = true; }));
        EXPECT_TRUE(
            logs.Contains(LogLevel::Error, "--level " + std::to_string(level) + ": there are 2 levels (1 to 2)"));
        EXPECT_FALSE(called);
        EXPECT_EQ(prefs->currentLevel, 0);
        EXPECT_EQ(prefs->graphicQuality, 1);
        EXPECT_EQ(world->sceneManager().activeSceneName(), first);
    }
}

TEST_F(LevelStarterTest, FailsWhenTheLevelSceneDoesNotLoad) {
    flow->gameScenes[1] = "no_such_level";
    EXPECT_FALSE(game::LevelStarter::Start(*world, 2));
}

// Without the registry there is no profile to write the level into.
class LevelStarterWithoutRegistryTest : public gametest::GameTest {};

TEST_F(LevelStarterWithoutRegistryTest, FailsWithALogLine) {
    LogCapture logs;
    EXPECT_FALSE(game::LevelStarter::Start(*world, 1));
    EXPECT_TRUE(
        logs.Contains(LogLevel::Error, "--level: the first scene has no registry with UserPrefs and GameManager"));
}

} // namespace
