#include "game/GameTypes.h"

#include "engine/core/StaticResets.h"
#include "engine/core/TypeBuilder.h"
#include "game/flow/GameManager.h"
#include "game/flow/popups/LevelLockedEventListner.h"
#include "game/flow/popups/Loading.h"
#include "game/flow/popups/LowCoinsEventListner.h"
#include "game/flow/popups/PauseMenuEventListner.h"
#include "game/flow/popups/SureEventListner.h"
#include "game/flow/popups/VideoNotAvailable.h"
#include "game/foundation/Constants.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/TotalsScreen.h"
#include "game/foundation/UserPrefs.h"
#include "game/foundation/XMLParsing.h"
#include "game/localization/IntroLanguageHandler.h"
#include "game/localization/LanguageEventListner.h"
#include "game/localization/LanguageHandler.h"
#include "game/localization/PopupTexts.h"
#include "game/menus/AboutUsController.h"
#include "game/menus/LandscapeRect.h"
#include "game/menus/MainMenuEventListner.h"
#include "game/menus/MenuHandler.h"
#include "game/menus/OptionsMenuEventHandler.h"
#include "game/menus/QuitGameEventListner.h"
#include "game/menus/RectPositionLink.h"
#include "game/menus/SettingsMenuEventListner.h"
#include "game/menus/SlotLayout.h"
#include "game/monetization/AdsDemo.h"
#include "game/monetization/AdsManager.h"
#include "game/monetization/ConsentHandler.h"
#include "game/monetization/FBManager.h"
#include "game/play/camera/camera.h"
#include "game/play/cube/LevelBuilder.h"
#include "game/play/cube/PlayerCollisionHandler.h"
#include "game/play/cube/PlayerMovement.h"
#include "game/play/cube/TempCubeTrigger.h"
#include "game/play/decor/CallAfterTime.h"
#include "game/play/decor/FadeColor.h"
#include "game/play/decor/FlickerLight.h"
#include "game/play/decor/MoveInDir.h"
#include "game/play/decor/MusicEffectHandler.h"
#include "game/play/decor/Rotate.h"
#include "game/play/decor/RotateAlways.h"
#include "game/play/decor/TimelyDisableRender.h"
#include "game/play/motion/Tween.h"
#include "game/play/motion/TweenMovement.h"
#include "game/play/motion/TweenMovementInspectorButton.h"
#include "game/play/motion/TweenMovementToTransform.h"
#include "game/play/motion/TweenMovementWithIntervals.h"
#include "game/play/run/GameplayScript.h"
#include "game/play/run/HUDEventListner.h"
#include "game/play/sound/SoundManager.h"
#include "game/play/triggers/AirTrigger.h"
#include "game/play/triggers/BoxColliderSizeChanger.h"
#include "game/play/triggers/CamViewChanger.h"
#include "game/play/triggers/DiamondTriggerHandler.h"
#include "game/play/triggers/EffectTriggerActivator.h"
#include "game/play/triggers/GoldTriggerHandler.h"
#include "game/play/triggers/LevelEnd.h"
#include "game/play/triggers/PlayerTriggerHandler.h"
#include "game/progression/CharacterSelectEventListner.h"
#include "game/progression/CubesMenuEventListner.h"
#include "game/progression/EnvironmentSelectionEventListner.h"
#include "game/progression/GoldMenuEventListner.h"
#include "game/progression/LevelCompleteEventListner.h"
#include "game/progression/LevelFailEventListner.h"
#include "game/progression/LevelSelectionLevelBtnHandler.h"
#include "game/progression/LevelSelectionMenuEventListner.h"
#include "game/progression/PracticeMenu.h"
#include "game/progression/PracticeSession.h"
#include "game/progression/ScrollRectSnap.h"
#include "game/progression/TryAgainEventListner.h"
#include "game/progression/VehicleSelectionMenuEventListner.h"
#include "game/timing/CalibrationEventListner.h"
#include "game/timing/TurnTiming.h"

namespace game {

namespace {

// Registers T under the name scene files use; its fields and methods are bound in its own file.
template <class T>
void Add(engine::TypeRegistry& types, std::string name) {
    engine::TypeBuilder<T> type = types.Register<T>(std::move(name));
    T::Bind(type);
}

// The same for a type whose fields and methods include those of Base.
template <class T, class Base>
void AddDerived(engine::TypeRegistry& types, std::string name) {
    engine::TypeBuilder<T> type = types.RegisterDerived<T, Base>(std::move(name));
    T::Bind(type);
}

} // namespace

// These names are what scene and template files say, spelled as they were first shipped
// ("...EventListner", the lower-case "camera"): keep them as they are, or every scene
// naming one stops loading. The same holds for each component's bound field and method names.
void RegisterGameTypes(engine::TypeRegistry& types) {
    // Foundation: the registry, the profile and the settings
    engine::StaticResets::Add(&TotalsScreen::ResetStatics);
    Add<Toolbox>(types, "Toolbox");
    Add<UserPrefs>(types, "UserPrefs");
    Add<Constants>(types, "Constants");
    Add<XMLParsing>(types, "XMLParsing");

    // The cube and its death
    Add<PlayerMovement>(types, "PlayerMovement");
    Add<PlayerCollisionHandler>(types, "PlayerCollisionHandler");
    Add<TempCubeTrigger>(types, "TempCubeTrigger");
    Add<LevelBuilder>(types, "LevelBuilder");

    // Trigger volumes and pickups
    Add<PlayerTriggerHandler>(types, "PlayerTriggerHandler");
    Add<LevelEnd>(types, "LevelEnd");
    Add<CamViewChanger>(types, "CamViewChanger");
    Add<BoxColliderSizeChanger>(types, "BoxColliderSizeChanger");
    Add<AirTrigger>(types, "AirTrigger");
    Add<GoldTriggerHandler>(types, "GoldTriggerHandler");
    Add<DiamondTriggerHandler>(types, "DiamondTriggerHandler");
    Add<EffectTriggerActivator>(types, "EffectTriggerActivator");

    // The run state and the HUD
    Add<GameplayScript>(types, "GameplayScript");
    Add<HUDEventListner>(types, "HUDEventListner");

    // Camera and sound
    Add<camera>(types, "camera");
    Add<SoundManager>(types, "SoundManager");

    // Moving level objects
    Add<Tween>(types, "Tween");
    AddDerived<TweenMovement, Tween>(types, "TweenMovement");
    AddDerived<TweenMovementInspectorButton, Tween>(types, "TweenMovementInspectorButton");
    AddDerived<TweenMovementWithIntervals, Tween>(types, "TweenMovementWithIntervals");
    AddDerived<TweenMovementToTransform, Tween>(types, "TweenMovementToTransform");

    // Decorations
    Add<Rotate>(types, "Rotate");
    Add<RotateAlways>(types, "RotateAlways");
    Add<MoveInDir>(types, "MoveInDir");
    Add<TimelyDisableRender>(types, "TimelyDisableRender");
    Add<FadeColor>(types, "FadeColor");
    Add<FlickerLight>(types, "FlickerLight");
    Add<MusicEffectHandler>(types, "MusicEffectHandler");
    Add<CallAfterTime>(types, "CallAfterTime");

    // Game flow and its popups
    Add<GameManager>(types, "GameManager");
    Add<PauseMenuEventListner>(types, "PauseMenuEventListner");
    Add<Loading>(types, "Loading");
    Add<LevelLockedEventListner>(types, "LevelLockedEventListner");
    Add<LowCoinsEventListner>(types, "LowCoinsEventListner");
    Add<SureEventListner>(types, "SureEventListner");
    Add<VideoNotAvailable>(types, "VideoNotAvailable");

    // Menus: the page list, the main menu and its pages, the options popup
    Add<MenuHandler>(types, "MenuHandler");
    Add<MainMenuEventListner>(types, "MainMenuEventListner");
    Add<SettingsMenuEventListner>(types, "SettingsMenuEventListner");
    Add<OptionsMenuEventHandler>(types, "OptionsMenuEventHandler");
    Add<QuitGameEventListner>(types, "QuitGameEventListner");
    Add<AboutUsController>(types, "AboutUsController");
    Add<RectPositionLink>(types, "RectPositionLink");
    Add<LandscapeRect>(types, "LandscapeRect");
    Add<SlotLayout>(types, "SlotLayout");

    // Texts
    Add<LanguageHandler>(types, "LanguageHandler");
    Add<LanguageEventListner>(types, "LanguageEventListner");
    Add<IntroLanguageHandler>(types, "IntroLanguageHandler");
    Add<PopupTexts>(types, "PopupTexts");

    // Results and progression: the offers
    Add<CubesMenuEventListner>(types, "CubesMenuEventListner");
    Add<GoldMenuEventListner>(types, "GoldMenuEventListner");
    // Results and progression: the result screens
    Add<LevelCompleteEventListner>(types, "LevelCompleteEventListner");
    Add<LevelFailEventListner>(types, "LevelFailEventListner");
    Add<TryAgainEventListner>(types, "TryAgainEventListner");

    // Results and progression: level selection, characters, vehicles and environments
    Add<LevelSelectionMenuEventListner>(types, "LevelSelectionMenuEventListner");
    Add<LevelSelectionLevelBtnHandler>(types, "LevelSelectionLevelBtnHandler");
    Add<ScrollRectSnap>(types, "ScrollRectSnap");
    Add<CharacterSelectEventListner>(types, "CharacterSelectEventListner");
    Add<VehicleSelectionMenuEventListner>(types, "VehicleSelectionMenuEventListner");
    Add<EnvironmentSelectionEventListner>(types, "EnvironmentSelectionEventListner");

    // Results and progression: practice runs
    Add<PracticeSession>(types, "PracticeSession");
    Add<PracticeMenu>(types, "PracticeMenu");

    // Timing: how the turns fell against the beat
    Add<TurnTiming>(types, "TurnTiming");
    Add<CalibrationEventListner>(types, "CalibrationEventListner");

    // Ads, consent and social rewards
    Add<AdsManager>(types, "AdsManager");
    Add<FBManager>(types, "FBManager");
    Add<ConsentHandler>(types, "ConsentHandler");
    Add<AdsDemo>(types, "AdsDemo");
}

} // namespace game
