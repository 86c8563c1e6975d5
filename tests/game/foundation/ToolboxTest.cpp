/*
 * Tests how the single Toolbox is found, created, refused after its destruction, and filled with
 * references by the objects of a scene. The tests load small scenes with none, one or two of them,
 * call Instance() and check both the pointer and the log. The log matters because it tells a first
 * lookup from a repeated one, and an object found in the scene from one created on demand.
 */
#include "game/GameFixture.h"
#include "game/foundation/Toolbox.h"
#include "game/monetization/AdsManager.h"
#include "game/play/run/GameplayScript.h"
#include "game/play/run/HUDEventListner.h"

namespace {

using engine::LogLevel;

// The texts are compared as they stand, odd spelling included, so they must change together with
// the messages in the code under test.
const char* const kDestroyed =
    "[Singleton] Instance 'Toolbox' already destroyed on application quit. Won't create again - returning null.";
const char* const kTooMany =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning the scene "
    "might fix it.";

class ToolboxTest : public gametest::GameTest {};

TEST_F(ToolboxTest, FindsTheOneInTheSceneOnceAndKeepsIt) {
    ASSERT_TRUE(Load("play_one_toolbox"));
    engine::LogCapture logs;
    game::Toolbox* box = game::Toolbox::Instance();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->gameObject().name(), "Box");
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "[Singleton] Using instance already created: Box"));
    // Clearing the log lets the next check show that a second call returns the kept pointer
    // without a new search being logged.
    logs.Clear();
    EXPECT_EQ(game::Toolbox::Instance(), box);
    EXPECT_TRUE(logs.Entries().empty());
    ASSERT_TRUE(Load("play_empty"));
    EXPECT_EQ(game::Toolbox::Instance(), box) << "the registry persists across scene loads";
}

TEST_F(ToolboxTest, CreatesAnEmptyPersistentOneWhenTheSceneHasNone) {
    ASSERT_TRUE(Load("play_empty"));
    engine::LogCapture logs;
    game::Toolbox* box = game::Toolbox::Instance();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->gameObject().name(), "(singleton) Toolbox");
    EXPECT_TRUE(box->gameObject().isPersistent());
    EXPECT_TRUE(logs.Contains(LogLevel::Info,
                              "[Singleton] An instance of Toolbox is needed in the scene, so '(singleton) Toolbox' was "
                              "created to persist across scene loads."));
    // An object created on demand has nobody to fill its references, so code that reads them must
    // expect them to be empty.
    EXPECT_FALSE(box->userPrefs);
    EXPECT_FALSE(box->gameManager);
    EXPECT_FALSE(box->hudListner);
    ASSERT_TRUE(Load("play_empty"));
    EXPECT_EQ(game::Toolbox::Instance(), box);
}

TEST_F(ToolboxTest, TwoInTheSceneIsAnErrorAndTheFirstFoundIsUsed) {
    ASSERT_TRUE(Load("play_two_toolboxes"));
    engine::LogCapture logs;
    game::Toolbox* box = game::Toolbox::Instance();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, kTooMany));
    // The second one is reported but left in place, so both are still found after the call.
    EXPECT_EQ(world->FindObjectsOfType<game::Toolbox>().size(), 2u) << "nothing is destroyed";
}

TEST_F(ToolboxTest, AfterDestructionEveryReadWarnsAndReturnsNothingEvenWithANewOne) {
    ASSERT_TRUE(Load("play_one_toolbox"));
    game::Toolbox* box = game::Toolbox::Instance();
    world->Destroy(&box->gameObject());
    // A frame passes after Destroy so that the object is really gone before Instance() is asked
    // again.
    Frames(1);
    engine::LogCapture logs;
    EXPECT_EQ(game::Toolbox::Instance(), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, kDestroyed));
    ASSERT_TRUE(Load("play_one_toolbox"));
    EXPECT_EQ(game::Toolbox::Instance(), nullptr);
    // The capture spans both calls, one before and one after the scene with a new Toolbox was
    // loaded, so two warnings mean that each call gave its own.
    EXPECT_EQ(logs.Count(LogLevel::Warning, kDestroyed), 2);
}

TEST_F(ToolboxTest, TheRegistryAndTheAdManagerKeepSeparateState) {
    ASSERT_TRUE(Load("play_one_toolbox"));
    game::AdsManager* ads = game::AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->gameObject().name(), "(singleton) AdsManager");
    // Destroying one singleton must mark only its own type as gone. If the mark were shared, the
    // Toolbox lookup at the end would return null although the scene holds one.
    world->Destroy(&ads->gameObject());
    Frames(1);
    engine::LogCapture logs;
    EXPECT_EQ(game::AdsManager::Instance(), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning,
                              "[Singleton] Instance 'AdsManager' already destroyed on application "
                              "quit. Won't create again - returning null."));
    game::Toolbox* box = game::Toolbox::Instance();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->gameObject().name(), "Box");
}

TEST_F(ToolboxTest, EachEnabledHudAndRunStateTakesTheRegistrySlot) {
    // The registry scene comes first and its Toolbox outlives the loads that follow; the later
    // scenes bring the HUD and the run that enter themselves in it.
    ASSERT_TRUE(Load("play_registry"));
    ASSERT_TRUE(Load("play_run"));
    Frames(1);
    game::Toolbox* box = game::Toolbox::Instance();
    ASSERT_TRUE(box->userPrefs && box->soundManager && box->gameManager && box->constants);
    // These are references and not plain pointers, so they turn false when the old level's objects
    // are destroyed and can still be tested after the next load.
    const engine::Ref<game::HUDEventListner> firstHud = box->hudListner;
    const engine::Ref<game::GameplayScript> firstRun = box->gamePlayScript;
    ASSERT_TRUE(firstHud && firstRun);
    ASSERT_TRUE(Load("play_obstacle"));
    EXPECT_FALSE(firstHud) << "the old level is gone";
    EXPECT_FALSE(firstRun);
    ASSERT_TRUE(box->hudListner && box->gamePlayScript) << "the new level's took the slots";
    EXPECT_TRUE(box->hudListner->isActiveAndEnabled());
    EXPECT_EQ(box->gamePlayScript->gameObject().name(), "Level");
}

} // namespace
