/*
 * Ties the flow manager and six popup components to the strings by which scene data names them.
 * RegisterFlowTypes is the one function visible outside; it runs two local helpers, one for
 * GameManager and one for the popups. In each chain Register opens a type and the Field and Method
 * calls after it attach member pointers to names. The manager's class-wide flags belong to no
 * instance, so their reset is handed to the engine separately.
 */
#include "engine/core/StaticResets.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/GameTypes.h"
#include "game/flow/GameManager.h"
#include "game/flow/popups/LevelLockedEventListner.h"
#include "game/flow/popups/Loading.h"
#include "game/flow/popups/LowCoinsEventListner.h"
#include "game/flow/popups/PauseMenuEventListner.h"
#include "game/flow/popups/SureEventListner.h"
#include "game/flow/popups/VideoNotAvailable.h"

namespace game {

namespace {

// The strings are the contract with scene data: renaming a C++ member leaves them as they are,
// while changing a string cuts off the data that uses it. Working state such as async, the due
// time rechargeTime and the list of result waits is not bound. Instantiate_Sure, which takes the
// asking object, is not bound either.
void RegisterGameManager(engine::TypeRegistry& types) {
    types.Register<GameManager>("GameManager")
        .Field("menuScene", &GameManager::menuScene)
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
}

void RegisterPopups(engine::TypeRegistry& types) {
    // A scene value for defaultTimeScale does not last: OnEnable overwrites it with the running
    // time scale, which OnDestroy puts back.
    types.Register<PauseMenuEventListner>("PauseMenuEventListner")
        .Field("defaultTimeScale", &PauseMenuEventListner::defaultTimeScale)
        .Method("Press_Play", &PauseMenuEventListner::Press_Play)
        .Method("Press_Home", &PauseMenuEventListner::Press_Home)
        .Method("Press_Restart", &PauseMenuEventListner::Press_Restart);
    // Loading has two references and no methods here, because it works from OnEnable and Update
    // alone; it copes with either reference being unset.
    types.Register<Loading>("Loading")
        .Field("loadingBar", &Loading::loadingBar)
        .Field("loadingText", &Loading::loadingText);
    // The spelling "Listner" is part of the registered name, so it must stay the same here and in
    // the data.
    types.Register<LevelLockedEventListner>("LevelLockedEventListner")
        .Method("Press_CloseButton", &LevelLockedEventListner::Press_CloseButton);
    types.Register<LowCoinsEventListner>("LowCoinsEventListner")
        .Method("Press_Close", &LowCoinsEventListner::Press_Close);
    // Neither answer carries an argument; the object that asked is kept in
    // GameManager::callingSureMenuGameobject.
    types.Register<SureEventListner>("SureEventListner")
        .Method("Press_YesButton", &SureEventListner::Press_YesButton)
        .Method("Press_NoButton", &SureEventListner::Press_NoButton);
    types.Register<VideoNotAvailable>("VideoNotAvailable")
        .Field("message", &VideoNotAvailable::message)
        .Method("OnPress_Back", &VideoNotAvailable::OnPress_Back);
}

} // namespace

void RegisterFlowTypes(engine::TypeRegistry& types) {
    RegisterGameManager(types);
    RegisterPopups(types);
    // islevelScene and doNotShowPopup are static and outlive any GameManager object, so a fresh
    // start needs this reset to bring both back to false.
    engine::StaticResets::Add(&GameManager::ResetStatics);
}

} // namespace game
