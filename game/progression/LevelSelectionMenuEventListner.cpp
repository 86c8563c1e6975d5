/*
 * Takes a press on a level button through to the start of play, and opens a locked level once its
 * video has been watched. Choosing a level checks the lock and the cubes, drops any practice or
 * own song, stores the level in the profile and then moves the page list forward. The unlock works
 * on the button held in curbtnHandler, which has to be set before the reward arrives.
 */
#include "game/progression/LevelSelectionMenuEventListner.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/foundation/GameServices.h"
#include "game/foundation/PracticeRules.h"
#include "game/foundation/SongRules.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/localization/LanguageHandler.h"
#include "game/menus/MainMenuEventListner.h"
#include "game/progression/LevelSelectionLevelBtnHandler.h"
#include "game/progression/PageListStep.h"
#include "game/progression/PracticeSession.h"
#include "platform/PlatformServices.h"

namespace game {

// Runs each time the page is enabled as well as when called for a language change, so it must be
// harmless to repeat.
void LevelSelectionMenuEventListner::ApplyLanguage() {
    if (LanguageHandler* texts = Toolbox::Texts()) texts->Set_LevelSelectionMenu_TxtLanguage(this);
}

// The total is written once here; nothing else in this class refreshes it.
void LevelSelectionMenuEventListner::Start() {
    UserPrefs* prefs = Toolbox::Prefs();
    if (coinsText && prefs) coinsText->SetText(std::to_string(prefs->totalCoins));
}

void LevelSelectionMenuEventListner::InputUpdate() {
    if (engine().input().GetKeyDown(engine::Key::Escape)) Press_BackButton();
}

// The order matters: the checks that can refuse come first, so a refused press leaves a running
// practice, a chosen song and the current level untouched. The cube is only checked here, not
// spent.
void LevelSelectionMenuEventListner::Press_LevelButton(int levelNum, bool isLocked) {
    if (isLocked) return;
    UserPrefs* prefs = Toolbox::Prefs();
    if (!prefs) return;
    if (prefs->totalCubes <= 0) {
        if (auto* menu = gameObject().GetComponentInParent<MainMenuEventListner>()) menu->OnPress_Cubes();
        return;
    }
    // A level chosen to play is not a practice, whatever was started before.
    if (PracticeRules::Active())
        if (PracticeSession* practice = PracticeSession::Instance()) practice->End();
    // Nor a song of the player's own chosen and then left on the way to the game.
    SongRules::Stop();
    // Set before the step forward, so that what follows finds the new level in the profile.
    prefs->currentLevel = levelNum;
    Press_ForwardButton();
}

void LevelSelectionMenuEventListner::Press_ForwardButton() {
    // Step returns false when it finds no page list above this object; the press then has no
    // effect beyond the log line.
    if (!PageListStep::Step(gameObject(), true, PageListStep::Reach::AnyParent))
        engine::Log::Error("Level Selection menu has no parent to call its function!");
}

void LevelSelectionMenuEventListner::Press_BackButton() {
    if (!PageListStep::Step(gameObject(), false, PageListStep::Reach::AnyParent))
        engine::Log::Error("Main menu has no parent to call its function!");
}

void LevelSelectionMenuEventListner::UnlockWithVideoBtn(LevelSelectionLevelBtnHandler* handler) {
    curbtnHandler = handler;
}

// Opens the level in the profile, redraws its button, stores the end time and saves. Without a
// profile or a recorded button nothing changes.
void LevelSelectionMenuEventListner::UnlockCurrentLevel() {
    UserPrefs* prefs = Toolbox::Prefs();
    LevelSelectionLevelBtnHandler* button = curbtnHandler.Get();
    if (!prefs || !button) {
        engine::Log::Error("Level selection: no level button asked for the unlock video");
        return;
    }
    const int level = button->levelNum;
    // The number comes from the button and indexes a profile list below, so it is checked against
    // the level count first.
    if (level < 0 || level >= UserPrefs::kLevelCount) {
        engine::Log::Error("Level selection: no level " + std::to_string(level) + " to unlock");
        return;
    }
    prefs->levelsUnlockedEnv1[static_cast<size_t>(level)] = 1;
    // The button reads the profile only when it starts, so the new state has to be drawn on it
    // here.
    button->DisableLock();
    button->EnableThisLevelStars();
    button->SetProgress();
    platform::PlatformServices* services = GameServices::Get();
    // The end time is now plus 600 seconds: a video finished at 12:00:00 keeps the level open
    // until 12:10:00. Without a clock no end time is stored, though the level is still opened and
    // saved.
    if (services && services->clock)
        prefs->SaveLevelLockTimes(services->clock->Now().AddSeconds(kVideoUnlockSeconds), level);
    // Saved last, so that the unlock mark and the end time go into the same save.
    prefs->Save();
}

// Press_LevelButton and UnlockWithVideoBtn take arguments and are not registered here; the level
// buttons call the former directly.
void LevelSelectionMenuEventListner::Bind(engine::TypeBuilder<LevelSelectionMenuEventListner>& type) {
    using L = LevelSelectionMenuEventListner;
    type.Field("soundOnSprite", &L::soundOnSprite)
        .Field("coinsText", &L::coinsText)
        .Field("titles", &L::titles)
        .Field("curbtnHandler", &L::curbtnHandler)
        .Method("Press_ForwardButton", &L::Press_ForwardButton)
        .Method("Press_BackButton", &L::Press_BackButton)
        .Method("UnlockCurrentLevel", &L::UnlockCurrentLevel);
}

} // namespace game
