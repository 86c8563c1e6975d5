#include "game/flow/GameManager.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/StaticResets.h"
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/foundation/Constants.h"
#include "game/foundation/GameServices.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/play/run/GameplayScript.h"
#include "game/play/sound/SoundManager.h"
#include "platform/PlatformServices.h"

namespace game {

namespace {

const char* const kPopupFolder = "Prefabs/Menues/";

Toolbox* Box() { return Toolbox::Instance(); }

UserPrefs* Prefs() {
    Toolbox* box = Box();
    return box ? box->userPrefs.Get() : nullptr;
}

platform::DateTime Now() {
    platform::PlatformServices* services = GameServices::Get();
    if (!services || !services->clock) return platform::DateTime::MinValue();
    return services->clock->Now();
}

void HideHud() {
    Toolbox* box = Box();
    if (box && box->gamePlayScript) box->gamePlayScript->DisableHud();
}

// The first live screen of this type that offers the call; the result screens are looked up by
// their scene names so the recharge does not depend on their headers.
bool CallOnLiveScreen(engine::Engine& world, const char* type, const char* method, int arg) {
    for (const auto& object : world.objects()) {
        if (object->isDestroyQueued() || !object->activeInHierarchy()) continue;
        engine::Component* screen = object->GetComponent(type);
        if (screen && screen->isActiveAndEnabled() && screen->CallMethod(method, engine::Value{arg})) return true;
    }
    return false;
}

} // namespace

void GameManager::ResetStatics() {
    islevelScene = false;
    doNotShowPopup = false;
}

// ---------------------------------------------------------------- scene flow

void GameManager::Set_DefaultValues() {
    engine().time().SetTimeScale(1);
    doNotShowPopup = false;
}

std::string GameManager::CurrentGameScene() const {
    UserPrefs* prefs = Prefs();
    const int level = prefs ? prefs->currentLevel : -1;
    if (level < 0 || level >= static_cast<int>(gameScenes.size()) || gameScenes[level].empty()) {
        engine::Log::Error("No game scene for level " + std::to_string(level));
        return {};
    }
    return gameScenes[level];
}

void GameManager::Load_MenuScene() { StartCoroutine(LoadMenuScene()); }

void GameManager::Load_GameScene() { StartCoroutine(LoadGameScene()); }

engine::Routine GameManager::LoadMenuScene() { return LoadSceneBehindLoading(menuScene); }

engine::Routine GameManager::LoadGameScene() { return LoadSceneBehindLoading(CurrentGameScene()); }

void GameManager::Direct_LoadGameScene() {
    const std::string scene = CurrentGameScene();
    if (scene.empty()) return;
    StopResultDelays();
    // The reloaded level starts its track on the first tap; the old run's track must not play
    // on under it (the loading path stops it the same way).
    Toolbox* box = Box();
    if (box && box->soundManager) box->soundManager->Stop_BGSound();
    engine().sceneManager().LoadScene(scene);
}

engine::Routine GameManager::LoadSceneBehindLoading(std::string scene) {
    // An unknown level stays where it is rather than showing a loading screen that never ends.
    if (scene.empty()) co_return;
    // A result wait from the scene being left must not open its popup over the next one.
    StopResultDelays();
    Instantiate_Loading();
    auto op = engine().sceneManager().LoadSceneAsync(scene);
    async = op;
    co_await op;
    if (op->failed()) {
        engine::Log::Error("Scene " + scene + " could not be loaded, staying in " +
                           engine().sceneManager().activeSceneName());
        if (loadingPopup_) engine().Destroy(loadingPopup_.Get());
    }
}

void GameManager::LateUpdate() {
    if (async && async->progress() == 1.0f) async.reset();
}

void GameManager::LevelCompleteWithDelay() {
    HideHud();
    doNotShowPopup = true;
    resultDelays_.push_back(StartCoroutine(ShowAfter(levelCompleteDelay, true)));
}

void GameManager::LevelFailWithDelay() {
    if (doNotShowPopup) return;
    HideHud();
    doNotShowPopup = true;
    resultDelays_.push_back(StartCoroutine(ShowAfter(levelFailDelay, false)));
}

engine::Routine GameManager::ShowAfter(float delay, bool complete) {
    co_await engine::WaitForSeconds{delay};
    if (complete) Instantiate_LevelCompleteMenu();
    else Instantiate_LevelFailMenu();
}

void GameManager::StopResultDelays() {
    for (engine::RoutineHandle handle : resultDelays_) StopCoroutine(handle);
    resultDelays_.clear();
}

// ---------------------------------------------------------------- popups

engine::GameObject* GameManager::InstantiatePopup(const std::string& name) {
    const std::string path = kPopupFolder + name + (isPortrait ? "-Portrait" : "-Landscape");
    engine::TemplatePtr popup = engine().resources().LoadTemplate(path);
    if (!popup) return nullptr;  // the loader has logged the file and the reason
    return engine().Instantiate(popup);
}

void GameManager::Instantiate_PauseMenu() { InstantiatePopup("PauseMenu"); }

void GameManager::Instantiate_LowCoins() { InstantiatePopup("LowCoins"); }

void GameManager::Instantiate_Sure(engine::GameObject* obj) {
    callingSureMenuGameobject = obj;
    InstantiatePopup("Sure");
}

void GameManager::Instantiate_SelectCharacterMenu() { InstantiatePopup("CharacterSelection"); }

void GameManager::Instantiate_OptionsMenu() { InstantiatePopup("Options"); }

void GameManager::Instantiate_LevelLockedMenu() { InstantiatePopup("LevelLocked"); }

void GameManager::Instantiate_Loading() {
    Toolbox* box = Box();
    if (box && box->soundManager) box->soundManager->Stop_BGSound();
    loadingPopup_ = InstantiatePopup("Loading");
}

void GameManager::Instantiate_LevelCompleteMenu() { InstantiatePopup("LevelComplete"); }

void GameManager::Instantiate_LevelFailMenu() {
    if (!islevelScene) {
        Instantiate_TryAgainMenu();
        return;
    }
    InstantiatePopup("LevelFail");
}

void GameManager::Instantiate_TryAgainMenu() { InstantiatePopup("TryAgain"); }

void GameManager::instantiateLevelFailWithoutDelay() { InstantiatePopup("LevelFail"); }

// ---------------------------------------------------------------- cube recharge

int GameManager::RechargeDelaySeconds() const {
    Toolbox* box = Box();
    if (box && box->constants) return box->constants->cubeRechargeDelay;
    engine::Log::Error("GameManager: no settings, recharging at the built-in delay");
    return Constants{}.cubeRechargeDelay;
}

void GameManager::StartRecharge() {
    UserPrefs* prefs = Prefs();
    if (!prefs) return;
    if (prefs->totalCubes <= kFullCubes - 1 && !canRecharge) {
        rechargeTime = Now().AddSeconds(RechargeDelaySeconds());
        canRecharge = true;
    }
}

void GameManager::Update() {
    if (!canRecharge) return;
    temptime -= engine().time().deltaTime();
    if (temptime <= 0) {
        temptime = 1;
        ++rechargeStartedSeconds;
    }
    const platform::DateTime now = Now();
    if (now >= rechargeTime) {
        engine::Log::Error(">>DATETIME(NOW) > " + now.ToString());
        engine::Log::Error(">>RechargeTime > " + rechargeTime.ToString());
        canRecharge = false;
        rechargeStartedSeconds = 0;
        CubeRecharged();
    }
}

void GameManager::CubeRecharged() {
    UserPrefs* prefs = Prefs();
    if (!prefs) return;
    engine::Engine& world = engine();
    if (!CallOnLiveScreen(world, "MainMenuEventListner", "UpdateTotalCubesText", 1) &&
        !CallOnLiveScreen(world, "LevelFailEventListner", "UpdateTotalCubesText", 1) &&
        !CallOnLiveScreen(world, "LevelCompleteEventListner", "UpdateTotalCubesText", 1)) {
        ++prefs->totalCubes;
    }
    if (prefs->totalCubes <= kFullCubes - 1) StartRecharge();
    else canRecharge = false;
}

void GameManager::CheckStartRecharge() {
    UserPrefs* prefs = Prefs();
    if (!prefs) return;
    const int missing = kFullCubes - prefs->totalCubes;
    if (missing <= 0) return;
    prefs->LoadTime();
    const int delay = RechargeDelaySeconds();
    const platform::DateTime now = Now();
    for (int i = 0; i < missing; ++i) {
        if (!(now > rechargeTime)) {
            canRecharge = true;
            return;
        }
        if (prefs->totalCubes <= kFullCubes - 1) ++prefs->totalCubes;
        if (prefs->totalCubes > kFullCubes - 1) {
            canRecharge = false;
            return;
        }
        rechargeTime = rechargeTime.AddSeconds(delay);
    }
}

void GameManager::SaveRechargeDATETIME() {
    UserPrefs* prefs = Prefs();
    if (!prefs) return;
    const int missing = kFullCubes - prefs->totalCubes;
    if (canRecharge && missing > 0) {
        PlayNotificationAfterTime(RechargeDelaySeconds() * missing - rechargeStartedSeconds);
        prefs->SaveTime();
    }
    prefs->Save();
}

void GameManager::PlayNotificationAfterTime(int t) {
    platform::PlatformServices* services = GameServices::Get();
    if (!services || !services->notifications) {
        engine::Log::Error("GameManager: no notification service, reminder not scheduled");
        return;
    }
    services->notifications->CancelAll();
    platform::Notification reminder;
    reminder.id = engine().random().Range(0, 2147483647);
    reminder.delaySeconds = t;
    reminder.title = "Trellune";
    reminder.message = "Cubes has been recharged";
    reminder.ticker = "Lets Play Again";
    reminder.sound = true;
    reminder.vibrate = true;
    reminder.lights = true;
    reminder.smallIcon = platform::NotificationService::kHeartIcon;
    reminder.smallIconColor = {0.0f, 0.5f, 0.0f, 1.0f};
    reminder.largeIcon = "app_icon";
    services->notifications->Schedule(reminder);
}

void GameManager::OnApplicationFocus(bool focused) {
    if (!focused) {
        SaveRechargeDATETIME();
        return;
    }
    if (platform::PlatformServices* services = GameServices::Get(); services && services->notifications)
        services->notifications->CancelAll();
    CheckStartRecharge();
}

void GameManager::OnApplicationQuit() { SaveRechargeDATETIME(); }

void GameManager::Bind(engine::TypeBuilder<GameManager>& type) {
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
