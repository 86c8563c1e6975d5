#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/AsyncOperation.h"
#include "game/flow/PopupCatalogue.h"
#include "game/flow/RechargeTimer.h"
#include "game/foundation/SaveNotice.h"
#include "game/foundation/TimeStamps.h"
#include "game/play/run/RunFlow.h"
#include "platform/clock/DateTime.h"

namespace engine {
class GameObject;
}

namespace game {

// The game flow: scene switches behind the loading popup, every popup made from a template
// (portrait or landscape form, see PopupCatalogue), the waits before the result screens, the two
// shared flags, and the cube recharge timer with its reminder (RechargeTimer). Lives on the
// registry's persistent object, so its routines go on across scene changes. The profile keeps its
// time stamps and has it show a failed save (SaveNotice); the run asks it for popups and results
// (RunFlow, where the two flags are).
class GameManager : public engine::Component, public TimeStamps, public RunFlow, public SaveNotice {
public:
    static constexpr int kFullCubes = RechargeTimer::kFullCubes;

    std::string menuScene;
    // Level scene names by the profile's currentLevel.
    std::vector<std::string> gameScenes;
    bool isPortrait = true;
    float levelCompleteDelay = 2;
    float levelFailDelay = 2;
    // The scene load in progress, read by the loading popup; cleared after the frame it reaches 1.
    std::shared_ptr<engine::AsyncOperation> async;
    engine::Ref<engine::GameObject> callingSureMenuGameobject;

    // Recharge state.
    bool canRecharge = false;
    int rechargeStartedSeconds = 0;
    float temptime = 1;

    // --- scene flow
    void Set_DefaultValues() override;
    void Load_MenuScene();
    void Load_GameScene();
    // Reloads the current level at once, without the loading popup.
    void Direct_LoadGameScene();
    engine::Routine LoadMenuScene();
    engine::Routine LoadGameScene();
    void LevelCompleteWithDelay() override;
    void LevelFailWithDelay() override;

    // --- popups; each returns nothing and logs when its template cannot be made
    void Instantiate_PauseMenu() override;
    engine::GameObject* OpenSaveFailedNotice() override;
    void Instantiate_LowCoins();
    // Remembers obj as the one that asked, for the popup's Yes.
    void Instantiate_Sure(engine::GameObject* obj);
    void Instantiate_SelectCharacterMenu();
    void Instantiate_OptionsMenu();
    // The timing calibration, over the settings page.
    void Instantiate_CalibrationMenu();
    void Instantiate_LevelLockedMenu();
    // Stops the level music first.
    void Instantiate_Loading();
    void Instantiate_LevelCompleteMenu();
    // The try-again popup instead outside a level scene.
    void Instantiate_LevelFailMenu();
    void Instantiate_TryAgainMenu();
    void instantiateLevelFailWithoutDelay();

    // --- cube recharge
    void StartRecharge() override;
    void CubeRecharged();
    void CheckStartRecharge();
    void SaveRechargeDATETIME();
    void PlayNotificationAfterTime(int t);

    void Update() override;
    void LateUpdate() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    static void ResetStatics();

    static void Bind(engine::TypeBuilder<GameManager>& type);

private:
    engine::GameObject* Open(PopupCatalogue::Popup popup);
    // gameScenes[currentLevel], or "" (logged) when the level has no scene.
    std::string CurrentGameScene() const;
    engine::Routine LoadSceneBehindLoading(std::string scene);
    engine::Routine ShowAfter(float delay, bool complete);
    void StopResultDelays();

    RechargeTimer recharge_{*this};
    std::vector<engine::RoutineHandle> resultDelays_;
    engine::Ref<engine::GameObject> loadingPopup_;
};

} // namespace game
