/*
 * Ties each component class of the game to the name that scene and template files use for it, in
 * one function that runs down a flat list. A line hands the type registry a C++ class as template
 * argument and its name as a string, and the compiler does not check that the two agree. What a
 * component offers to scenes is described in its own Bind, as in Toolbox and GameManager, which
 * also add the resets of their static state there. The function keeps nothing itself: entries go
 * into the registry passed in, resets into StaticResets.
 */
#include "game/GameTypes.h"

#include "engine/core/BoundType.h"
#include "engine/core/StaticResets.h"
#include "engine/core/TypeBuilder.h"
#include "game/flow/GameManager.h"
#include "game/flow/NextCubeCountdown.h"
#include "game/flow/popups/LevelLockedEventListner.h"
#include "game/flow/popups/Loading.h"
#include "game/flow/popups/LowCoinsEventListner.h"
#include "game/flow/popups/PauseMenuEventListner.h"
#include "game/flow/popups/SaveFailedNotice.h"
#include "game/flow/popups/SureEventListner.h"
#include "game/flow/popups/VideoNotAvailable.h"
#include "game/foundation/Constants.h"
#include "game/foundation/SongRules.h"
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
#include "game/play/run/EnvironmentLook.h"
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
#include "game/progression/MyMusicCard.h"
#include "game/progression/MyMusicMenu.h"
#include "game/progression/PracticeMenu.h"
#include "game/progression/PracticeSession.h"
#include "game/progression/ScrollRectSnap.h"
#include "game/progression/TryAgainEventListner.h"
#include "game/progression/VehicleSelectionMenuEventListner.h"
#include "game/timing/CalibrationEventListner.h"
#include "game/timing/TurnTiming.h"

namespace game {

// These names are what scene and template files say, spelled as they were first shipped
// ("...EventListner", the lower-case "camera"): keep them as they are, or every scene
// naming one stops loading. The same holds for each component's bound field and method names.
void RegisterGameTypes(engine::TypeRegistry& types) {
    // Foundation: the registry, the profile and the settings
    engine::StaticResets::Add(&TotalsScreen::ResetStatics);
    // SongRules is not in the component list below, so its reset is added here rather than in a
    // Bind. GameManager::CurrentGameScene asks SongRules::Active first, so a song left active
    // would win over the level chosen in the profile.
    engine::StaticResets::Add(&SongRules::ResetStatics);
    // Toolbox::Bind binds eight references to other components of this list. A reference left
    // unset gives null from its getter, not an error, so a scene that forgets one loads but goes
    // without that manager.
    engine::AddBound<Toolbox>(types, "Toolbox");
    // LevelStarter looks for this class and for GameManager by type in the first scene and refuses
    // to start a level when either is missing.
    engine::AddBound<UserPrefs>(types, "UserPrefs");
    engine::AddBound<Constants>(types, "Constants");
    // Applies the downloaded settings document to the Constants object its constants member points
    // to, so the pointer goes in before the text is applied.
    engine::AddBound<XMLParsing>(types, "XMLParsing");

    // The cube and its death
    engine::AddBound<PlayerMovement>(types, "PlayerMovement");
    // An entry only makes the name known. Components come into being when a scene or template that
    // names them is loaded, so adding a line here changes no running scene.
    engine::AddBound<PlayerCollisionHandler>(types, "PlayerCollisionHandler");
    engine::AddBound<TempCubeTrigger>(types, "TempCubeTrigger");
    engine::AddBound<LevelBuilder>(types, "LevelBuilder");

    // Trigger volumes and pickups
    engine::AddBound<PlayerTriggerHandler>(types, "PlayerTriggerHandler");
    engine::AddBound<LevelEnd>(types, "LevelEnd");
    engine::AddBound<CamViewChanger>(types, "CamViewChanger");
    engine::AddBound<BoxColliderSizeChanger>(types, "BoxColliderSizeChanger");
    engine::AddBound<AirTrigger>(types, "AirTrigger");
    engine::AddBound<GoldTriggerHandler>(types, "GoldTriggerHandler");
    engine::AddBound<DiamondTriggerHandler>(types, "DiamondTriggerHandler");
    engine::AddBound<EffectTriggerActivator>(types, "EffectTriggerActivator");

    // The run state and the HUD
    engine::AddBound<GameplayScript>(types, "GameplayScript");
    // The reference to this component in Toolbox is bound as "hudListner" and the one to
    // GameplayScript as "gamePlayScript". Field names follow neither the spelling nor the case of
    // the type names, so a rename of one does not carry over to the other.
    engine::AddBound<HUDEventListner>(types, "HUDEventListner");
    engine::AddBound<EnvironmentLook>(types, "EnvironmentLook");

    // Camera and sound
    engine::AddBound<camera>(types, "camera");
    // One object serves as both SoundManager and BackgroundMusic, the interface Toolbox::Music
    // returns. Interfaces have no entry in this list: scenes name the concrete class, and code
    // picks the narrower view.
    engine::AddBound<SoundManager>(types, "SoundManager");

    // Moving level objects
    engine::AddBound<Tween>(types, "Tween");
    // The second template argument tells the registry the base class, which the plain AddBound has
    // no place for. The four entries name Tween itself, registered just above, and not
    // TweenMovement, so TweenMovementInspectorButton is a sibling of TweenMovement here. If a
    // class gets another base, this argument has to change with it.
    engine::AddBoundDerived<TweenMovement, Tween>(types, "TweenMovement");
    engine::AddBoundDerived<TweenMovementInspectorButton, Tween>(types, "TweenMovementInspectorButton");
    engine::AddBoundDerived<TweenMovementWithIntervals, Tween>(types, "TweenMovementWithIntervals");
    engine::AddBoundDerived<TweenMovementToTransform, Tween>(types, "TweenMovementToTransform");

    // Decorations
    engine::AddBound<Rotate>(types, "Rotate");
    engine::AddBound<RotateAlways>(types, "RotateAlways");
    engine::AddBound<MoveInDir>(types, "MoveInDir");
    engine::AddBound<TimelyDisableRender>(types, "TimelyDisableRender");
    engine::AddBound<FadeColor>(types, "FadeColor");
    engine::AddBound<FlickerLight>(types, "FlickerLight");
    engine::AddBound<MusicEffectHandler>(types, "MusicEffectHandler");
    engine::AddBound<CallAfterTime>(types, "CallAfterTime");

    // Game flow and its popups
    engine::AddBound<GameManager>(types, "GameManager");
    // GameManager opens its popups through PopupCatalogue in a portrait or a landscape form, so
    // one component name may stand in two templates. A change to a name or a bound field has to
    // reach both.
    engine::AddBound<PauseMenuEventListner>(types, "PauseMenuEventListner");
    // Reads the progress of a scene load from GameManager::async. That pointer is empty before the
    // first load and again after the frame in which the progress reaches 1, so null is a normal
    // value for it.
    engine::AddBound<Loading>(types, "Loading");
    engine::AddBound<LevelLockedEventListner>(types, "LevelLockedEventListner");
    engine::AddBound<LowCoinsEventListner>(types, "LowCoinsEventListner");
    engine::AddBound<SaveFailedNotice>(types, "SaveFailedNotice");
    engine::AddBound<SureEventListner>(types, "SureEventListner");
    engine::AddBound<VideoNotAvailable>(types, "VideoNotAvailable");
    engine::AddBound<NextCubeCountdown>(types, "NextCubeCountdown");

    // Menus: the page list, the main menu and its pages, the options popup
    engine::AddBound<MenuHandler>(types, "MenuHandler");
    engine::AddBound<MainMenuEventListner>(types, "MainMenuEventListner");
    engine::AddBound<SettingsMenuEventListner>(types, "SettingsMenuEventListner");
    // The endings differ within this group: Handler here, Listner in the lines around it,
    // Controller for AboutUsController. Copy a name from this list into a scene instead of forming
    // it by analogy.
    engine::AddBound<OptionsMenuEventHandler>(types, "OptionsMenuEventHandler");
    engine::AddBound<QuitGameEventListner>(types, "QuitGameEventListner");
    engine::AddBound<AboutUsController>(types, "AboutUsController");
    // This class and MyMusicCard come from game/progression, though they stand among the menus.
    // The groups do not follow the folders, so the include list is the place to find where a class
    // lives.
    engine::AddBound<MyMusicMenu>(types, "MyMusicMenu");
    engine::AddBound<MyMusicCard>(types, "MyMusicCard");
    engine::AddBound<RectPositionLink>(types, "RectPositionLink");
    engine::AddBound<LandscapeRect>(types, "LandscapeRect");
    engine::AddBound<SlotLayout>(types, "SlotLayout");

    // Texts
    engine::AddBound<LanguageHandler>(types, "LanguageHandler");
    // LanguageHandler is the one component of this group with a getter in Toolbox (Texts). This
    // one and the next two cannot be reached that way.
    engine::AddBound<LanguageEventListner>(types, "LanguageEventListner");
    engine::AddBound<IntroLanguageHandler>(types, "IntroLanguageHandler");
    engine::AddBound<PopupTexts>(types, "PopupTexts");

    // Results and progression: the offers
    engine::AddBound<CubesMenuEventListner>(types, "CubesMenuEventListner");
    engine::AddBound<GoldMenuEventListner>(types, "GoldMenuEventListner");
    // Results and progression: the result screens
    engine::AddBound<LevelCompleteEventListner>(types, "LevelCompleteEventListner");
    engine::AddBound<LevelFailEventListner>(types, "LevelFailEventListner");
    engine::AddBound<TryAgainEventListner>(types, "TryAgainEventListner");

    // Results and progression: level selection, characters, vehicles and environments
    engine::AddBound<LevelSelectionMenuEventListner>(types, "LevelSelectionMenuEventListner");
    engine::AddBound<LevelSelectionLevelBtnHandler>(types, "LevelSelectionLevelBtnHandler");
    engine::AddBound<ScrollRectSnap>(types, "ScrollRectSnap");
    engine::AddBound<CharacterSelectEventListner>(types, "CharacterSelectEventListner");
    // Has "Menu" in its name, while the character entry above and the environment entry below do
    // not.
    engine::AddBound<VehicleSelectionMenuEventListner>(types, "VehicleSelectionMenuEventListner");
    engine::AddBound<EnvironmentSelectionEventListner>(types, "EnvironmentSelectionEventListner");

    // Results and progression: practice runs
    engine::AddBound<PracticeSession>(types, "PracticeSession");
    engine::AddBound<PracticeMenu>(types, "PracticeMenu");

    // Timing: how the turns fell against the beat
    engine::AddBound<TurnTiming>(types, "TurnTiming");
    engine::AddBound<CalibrationEventListner>(types, "CalibrationEventListner");

    // Ads, consent and social rewards
    engine::AddBound<AdsManager>(types, "AdsManager");
    // The one component of this group that Toolbox refers to, under the field name
    // "facebookManager".
    engine::AddBound<FBManager>(types, "FBManager");
    engine::AddBound<ConsentHandler>(types, "ConsentHandler");
    // A further component needs its header among the includes, since the template takes the whole
    // class, a static Bind like that of Toolbox, and a line in a group here. Without the line the
    // code still compiles, and the lack shows only when a scene or template naming the component
    // is loaded.
    engine::AddBound<AdsDemo>(types, "AdsDemo");
}

} // namespace game
