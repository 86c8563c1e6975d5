/*
 * Runs the flow between scenes: it loads menu and levels behind a loading popup, opens the other
 * popups, waits before the result screens and passes the cube recharge on to RechargeTimer. Loads
 * and result waits are coroutines, and a scene change first stops the waits still pending. The
 * static flag doNotShowPopup links the result calls: a reported result sets it, and
 * Set_DefaultValues has to clear it before the next run can report a fail. The scene to load comes
 * from the active song or, without one, from the profile's current level.
 */
#include "game/flow/GameManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/SceneManager.h"
#include "game/foundation/GameServices.h"
#include "game/foundation/SongRules.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/play/run/GameplayScript.h"
#include "game/play/sound/SoundManager.h"
#include "platform/PlatformServices.h"

namespace game {

using Popup = PopupCatalogue::Popup;

// Both flags are static, so a new GameManager would not put them back by itself.
void GameManager::ResetStatics() {
    islevelScene = false;
    doNotShowPopup = false;
}

// ---------------------------------------------------------------- scene flow

void GameManager::Set_DefaultValues() {
    engine().time().SetTimeScale(1);
    // While this flag is set LevelFailWithDelay returns at once, so a run started without clearing
    // it would never show its fail screen.
    doNotShowPopup = false;
}

// An active song decides the scene before the profile is asked. A missing profile counts as level
// -1 and so ends in the same error as a level out of range. With nine scenes, levels 0 to 8 pass,
// while -1 and 9 are logged and give an empty name, which both loading paths take as "do not
// load".
std::string GameManager::CurrentGameScene() const {
    if (SongRules::Active()) return SongRules::Current().scene;
    UserPrefs* prefs = Toolbox::Prefs();
    const int level = prefs ? prefs->currentLevel : -1;
    // The range tests come first because || stops at the first true one, so gameScenes[level] is
    // read only with a valid index. The cast keeps the comparison signed.
    if (level < 0 || level >= static_cast<int>(gameScenes.size()) || gameScenes[level].empty()) {
        engine::Log::Error("No game scene for level " + std::to_string(level));
        return {};
    }
    return gameScenes[level];
}

void GameManager::Load_MenuScene() {
    // Back in the menu, the next level chosen is one of the nine again.
    SongRules::Stop();
    StartCoroutine(LoadMenuScene());
}

void GameManager::Load_GameScene() { StartCoroutine(LoadGameScene()); }

engine::Routine GameManager::LoadMenuScene() { return LoadSceneBehindLoading(menuScene); }

// The scene name is worked out here, before the coroutine starts, so a later change of the current
// level does not affect a load already under way.
engine::Routine GameManager::LoadGameScene() { return LoadSceneBehindLoading(CurrentGameScene()); }

void GameManager::Direct_LoadGameScene() {
    const std::string scene = CurrentGameScene();
    // Tested before anything is stopped, so an unknown level leaves the run's music and result
    // waits as they are.
    if (scene.empty()) return;
    StopResultDelays();
    // The reloaded level starts its track on the first tap; the old run's track must not play
    // on under it (the loading path stops it the same way).
    if (SoundManager* sound = Toolbox::Sound()) sound->Stop_BGSound();
    engine().sceneManager().LoadScene(scene);
}

// The name is taken by value because the coroutine goes on over several frames, when the caller's
// string may be gone.
engine::Routine GameManager::LoadSceneBehindLoading(std::string scene) {
    // An unknown level stays where it is rather than showing a loading screen that never ends.
    if (scene.empty()) co_return;
    // A result wait from the scene being left must not open its popup over the next one.
    StopResultDelays();
    // Opened before the load starts, so the popup is there to show progress from the beginning.
    // This call also stops the level music.
    Instantiate_Loading();
    auto op = engine().sceneManager().LoadSceneAsync(scene);
    // The member lets the popup read the progress, while the local op keeps the operation alive:
    // LateUpdate may clear async before this routine resumes, and op->failed() is still needed
    // then.
    async = op;
    co_await op;
    if (op->failed()) {
        engine::Log::Error("Scene " + scene + " could not be loaded, staying in " +
                           engine().sceneManager().activeSceneName());
        // After a failed load the old scene stays, and the popup would cover it for good if it
        // were not destroyed here. The reference is empty when the popup could not be made or is
        // already gone.
        if (loadingPopup_) engine().Destroy(loadingPopup_.Get());
    }
}

void GameManager::LateUpdate() {
    // Done in LateUpdate so that an Update in the same frame can still see the finished progress.
    // The test is for exactly 1.0f: a load that stopped just below it would not be cleared here.
    if (async && async->progress() == 1.0f) async.reset();
}

void GameManager::LevelCompleteWithDelay() {
    if (GameplayScript* run = Toolbox::RunState()) run->DisableHud();
    // Set at once, not when the popup opens, so a fail reported during the wait (2 seconds by
    // default) is dropped.
    doNotShowPopup = true;
    resultDelays_.push_back(StartCoroutine(ShowAfter(levelCompleteDelay, true)));
}

void GameManager::LevelFailWithDelay() {
    // Once a result has been reported, later fails are ignored: a cube that dies twice, or dies
    // after the finish, starts no further wait.
    if (doNotShowPopup) return;
    if (GameplayScript* run = Toolbox::RunState()) run->DisableHud();
    doNotShowPopup = true;
    resultDelays_.push_back(StartCoroutine(ShowAfter(levelFailDelay, false)));
}

// Only the kind of result is fixed when the wait starts. Whether a fail opens the level-fail or
// the try-again popup is decided from islevelScene when the wait ends.
engine::Routine GameManager::ShowAfter(float delay, bool complete) {
    co_await engine::WaitForSeconds{delay};
    if (complete)
        Instantiate_LevelCompleteMenu();
    else
        Instantiate_LevelFailMenu();
}

void GameManager::StopResultDelays() {
    // Handles stay in the list after their wait has run out, so some of these routines may have
    // ended already. Clearing the list keeps the next call from meeting them again.
    for (engine::RoutineHandle handle : resultDelays_) StopCoroutine(handle);
    resultDelays_.clear();
}

// ---------------------------------------------------------------- popups

engine::GameObject* GameManager::Open(Popup popup) { return PopupCatalogue::Open(engine(), popup, isPortrait); }

void GameManager::Instantiate_PauseMenu() { Open(Popup::PauseMenu); }

engine::GameObject* GameManager::OpenSaveFailedNotice() { return Open(Popup::SaveFailed); }

void GameManager::Instantiate_LowCoins() { Open(Popup::LowCoins); }

void GameManager::Instantiate_Sure(engine::GameObject* obj) {
    // Stored before the popup opens, so its components can find the asking object from the moment
    // they are made. A second call replaces the first object.
    callingSureMenuGameobject = obj;
    Open(Popup::Sure);
}

void GameManager::Instantiate_SelectCharacterMenu() { Open(Popup::CharacterSelection); }

void GameManager::Instantiate_OptionsMenu() { Open(Popup::Options); }

void GameManager::Instantiate_CalibrationMenu() { Open(Popup::Calibration); }

void GameManager::Instantiate_LevelLockedMenu() { Open(Popup::LevelLocked); }

void GameManager::Instantiate_Loading() {
    if (SoundManager* sound = Toolbox::Sound()) sound->Stop_BGSound();
    // Kept so that LoadSceneBehindLoading can remove the popup when the load fails.
    loadingPopup_ = Open(Popup::Loading);
}

void GameManager::Instantiate_LevelCompleteMenu() { Open(Popup::LevelComplete); }

void GameManager::Instantiate_LevelFailMenu() {
    if (!islevelScene) {
        Instantiate_TryAgainMenu();
        return;
    }
    Open(Popup::LevelFail);
}

void GameManager::Instantiate_TryAgainMenu() { Open(Popup::TryAgain); }

// Opens the level-fail popup whatever islevelScene says, and neither checks nor sets
// doNotShowPopup.
void GameManager::instantiateLevelFailWithoutDelay() { Open(Popup::LevelFail); }

// ---------------------------------------------------------------- cube recharge

void GameManager::StartRecharge() { recharge_.Start(); }

// RechargeTimer is built with this object, whose public fields canRecharge, rechargeStartedSeconds
// and temptime hold the recharge state. The functions here only forward to it, which gives scenes
// method names to call.
void GameManager::Update() { recharge_.Tick(engine().time().deltaTime()); }

void GameManager::CubeRecharged() { recharge_.Grant(); }

void GameManager::CheckStartRecharge() { recharge_.CatchUp(); }

void GameManager::SaveRechargeDATETIME() { recharge_.Store(); }

void GameManager::PlayNotificationAfterTime(int t) { recharge_.ScheduleReminder(t); }

void GameManager::OnApplicationFocus(bool focused) {
    if (!focused) {
        // A mobile system may end an app in the background without a quit call, so the loss of
        // focus is the dependable moment to store the state.
        SaveRechargeDATETIME();
        return;
    }
    // The player is back, so waiting reminders have lost their purpose. They are cancelled before
    // the catch-up, so that nothing it might schedule is swept away with them. Without platform
    // services, or without notifications among them, this step is skipped and the catch-up still
    // runs.
    if (platform::PlatformServices* services = GameServices::Get(); services && services->notifications)
        services->notifications->CancelAll();
    CheckStartRecharge();
}

void GameManager::OnApplicationQuit() { SaveRechargeDATETIME(); }

void GameManager::Bind(engine::TypeBuilder<GameManager>& type) {
    // The strings are what scene data uses, so they must stay the same even if a member is
    // renamed. Instantiate_Sure and OpenSaveFailedNotice are left out and can be called from C++
    // only, as are the load operation and the asking object, which exist only at run time.
    type.Field("menuScene", &GameManager::menuScene)
        .Field("gameScenes", &GameManager::gameScenes)
        .Field("isPortrait", &GameManager::isPortrait)
        .Field("levelCompleteDelay", &GameManager::levelCompleteDelay)
        .Field("levelFailDelay", &GameManager::levelFailDelay)
        .Field("canRecharge", &GameManager::canRecharge)
        .Field("rechargeStartedSeconds", &GameManager::rechargeStartedSeconds)
        .Field("temptime", &GameManager::temptime)
        .Method("Set_DefaultValues", &GameManager::Set_DefaultValues)
        .Method("Load_MenuScene", &GameManager::Load_MenuScene)
        .Method("Load_GameScene", &GameManager::Load_GameScene)
        .Method("Direct_LoadGameScene", &GameManager::Direct_LoadGameScene)
        .Method("LoadMenuScene", &GameManager::LoadMenuScene)
        .Method("LoadGameScene", &GameManager::LoadGameScene)
        .Method("LevelCompleteWithDelay", &GameManager::LevelCompleteWithDelay)
        .Method("LevelFailWithDelay", &GameManager::LevelFailWithDelay)
        .Method("Instantiate_PauseMenu", &GameManager::Instantiate_PauseMenu)
        .Method("Instantiate_LowCoins", &GameManager::Instantiate_LowCoins)
        .Method("Instantiate_SelectCharacterMenu", &GameManager::Instantiate_SelectCharacterMenu)
        .Method("Instantiate_OptionsMenu", &GameManager::Instantiate_OptionsMenu)
        .Method("Instantiate_CalibrationMenu", &GameManager::Instantiate_CalibrationMenu)
        .Method("Instantiate_LevelLockedMenu", &GameManager::Instantiate_LevelLockedMenu)
        .Method("Instantiate_Loading", &GameManager::Instantiate_Loading)
        .Method("Instantiate_LevelCompleteMenu", &GameManager::Instantiate_LevelCompleteMenu)
        .Method("Instantiate_LevelFailMenu", &GameManager::Instantiate_LevelFailMenu)
        .Method("Instantiate_TryAgainMenu", &GameManager::Instantiate_TryAgainMenu)
        .Method("instantiateLevelFailWithoutDelay", &GameManager::instantiateLevelFailWithoutDelay)
        .Method("StartRecharge", &GameManager::StartRecharge)
        .Method("CubeRecharged", &GameManager::CubeRecharged)
        .Method("CheckStartRecharge", &GameManager::CheckStartRecharge)
        .Method("SaveRechargeDATETIME", &GameManager::SaveRechargeDATETIME)
        .Method("PlayNotificationAfterTime", &GameManager::PlayNotificationAfterTime);
    engine::StaticResets::Add(&GameManager::ResetStatics);
}

} // namespace game
