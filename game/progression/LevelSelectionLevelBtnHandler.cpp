/*
 * Draws one level button from the player's profile and sends its presses on. Start works out
 * whether the level is locked, open for good or open for a limited time after a video, then hands
 * over to the lock, crown and progress methods. A press on the level goes to the level selection
 * above. A press on the video button first records this button there, because UnlockCurrentLevel
 * later opens whichever button is recorded and redraws it through the same methods.
 */
#include "game/progression/LevelSelectionLevelBtnHandler.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiImage.h"
#include "game/foundation/GameServices.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/menus/MainMenuEventListner.h"
#include "game/monetization/AdsManager.h"
#include "game/progression/LevelSelectionMenuEventListner.h"
#include "platform/PlatformServices.h"

namespace game {

// Settles the state in three steps: a level not marked 1 as unlocked is locked, one unlocked
// without a video is open for good, and one unlocked by video is open while its stored end time
// lies ahead. A levelNum outside the profile's list gives a null entry and counts as locked.
// Without a profile the button stays as the scene set it up.
void LevelSelectionLevelBtnHandler::Start() {
    if (!levelsEventListner) levelsEventListner = gameObject().GetComponentInParent<LevelSelectionMenuEventListner>();
    UserPrefs* prefs = Toolbox::Prefs();
    if (!prefs) return;
    int* unlocked = Entry(prefs->levelsUnlockedEnv1, levelNum);
    if (!unlocked || *unlocked != 1) {
        EnableLock();
        return;
    }
    // A missing or zero entry means the level was not opened by a video, so no end time is read
    // for it.
    int* byVideo = Entry(prefs->unlockedByVideo, levelNum);
    if (!byVideo || *byVideo != 1) {
        DisableLock();
        EnableThisLevelStars();
        SetProgress();
        return;
    }
    const platform::DateTime lockTime = prefs->LoadLevelUnlockTimes(levelNum);
    platform::PlatformServices* services = GameServices::Get();
    const platform::DateTime now = services && services->clock ? services->clock->Now() : platform::DateTime();
    engine::Log::Error("--LockTime = " + lockTime.ToString());
    engine::Log::Error("--NowTime = " + now.ToString());
    // The comparison is strict: with an end time of 12:10:00 the level is still open at 12:09:59
    // and locks again from 12:10:00 on.
    if (lockTime > now) {
        DisableLock();
        EnableThisLevelStars();
        SetProgress();
        return;
    }
    // The video's ten minutes are over.
    *unlocked = 0;
    *byVideo = 0;
    // Both marks are cleared through pointers into the profile's own lists, so the save that
    // follows stores the level as locked and the next start takes the first branch.
    EnableLock();
    prefs->Save();
}

// The lock state goes along with the number, and the level selection decides what a press on a
// locked level does.
void LevelSelectionLevelBtnHandler::Press_LevelButton() {
    if (levelsEventListner) levelsEventListner->Press_LevelButton(levelNum, isLocked);
}

void LevelSelectionLevelBtnHandler::Press_UnlockByVideoBtn() {
    platform::PlatformServices* services = GameServices::Get();
    // Missing services count as offline.
    const bool online = services && services->reachability && services->reachability->IsReachable();
    auto* menu = gameObject().GetComponentInParent<MainMenuEventListner>();
    if (!online) {
        if (menu) menu->Enable_NoConnection();
        return;
    }
    AdsManager* ads = AdsManager::Instance();
    if (!ads || !ads->IsAnyRewardedVideoAvailable()) {
        if (menu) menu->Enable_NoVideo();
        return;
    }
    // Recorded before the video is asked for, so the button is already known when the reward comes
    // back through UnlockCurrentLevel.
    if (levelsEventListner) levelsEventListner->curbtnHandler = this;
    // A video that was reported available can still fail to show; the player then gets the same
    // notice as when there was none.
    if (!ads->ShowRewardedVideo(4) && menu) menu->Enable_NoVideo();
}

void LevelSelectionLevelBtnHandler::DisableLock() {
    if (lockObj) lockObj->SetActive(false);
    isLocked = false;
}

void LevelSelectionLevelBtnHandler::EnableLock() {
    if (lockObj) lockObj->SetActive(true);
    isLocked = true;
}

void LevelSelectionLevelBtnHandler::EnableThisLevelStars() {
    // The crowns' container is reached through the first crown and switched on before the stars
    // are read, so it shows even for a level without a stars entry.
    if (crown1)
        if (engine::Transform* crowns = crown1->transform().parent()) crowns->gameObject().SetActive(true);
    UserPrefs* prefs = Toolbox::Prefs();
    const int* stars = prefs ? Entry(prefs->levelsStarsEnv1, levelNum) : nullptr;
    // The value indexes the table below, so anything outside 0 to 3 stops here and leaves the
    // three crowns as they were.
    if (!stars || *stars < 0 || *stars > 3) return;
    // Which crowns show for 0 to 3 stars: two stars are the outer pair.
    static constexpr bool kShown[4][3] = {
        {false, false, false}, {true, false, false}, {true, false, true}, {true, true, true}};
    const engine::Ref<engine::GameObject>* crowns[3] = {&crown1, &crown2, &crown3};
    for (int i = 0; i < 3; ++i)
        if (*crowns[i]) (*crowns[i])->SetActive(kShown[*stars][i]);
}

// A stored 45 is written as "45" and fills the bar to 0.45. A level without an entry shows 0 and
// an empty bar.
void LevelSelectionLevelBtnHandler::SetProgress() {
    if (progressBarParent) progressBarParent->SetActive(true);
    UserPrefs* prefs = Toolbox::Prefs();
    const int* percent = prefs ? Entry(prefs->levelsPercentage, levelNum) : nullptr;
    progressValue = percent ? static_cast<float>(*percent) : 0.0f;
    if (progressValueTxt) progressValueTxt->SetText(std::to_string(static_cast<int>(progressValue)));
    if (progressBar) progressBar->SetFillAmount(progressValue / 100.0f);
}

void LevelSelectionLevelBtnHandler::Bind(engine::TypeBuilder<LevelSelectionLevelBtnHandler>& type) {
    using B = LevelSelectionLevelBtnHandler;
    type.Field("levelsEventListner", &B::levelsEventListner)
        .Field("levelNum", &B::levelNum)
        .Field("isLocked", &B::isLocked)
        .Field("progressValue", &B::progressValue)
        .Field("progressValueTxt", &B::progressValueTxt)
        .Field("progressBar", &B::progressBar)
        .Field("lockObj", &B::lockObj)
        .Field("buttonObj", &B::buttonObj)
        .Field("progressBarParent", &B::progressBarParent)
        .Field("crown1", &B::crown1)
        .Field("crown2", &B::crown2)
        .Field("crown3", &B::crown3)
        .Method("Press_LevelButton", &B::Press_LevelButton)
        .Method("Press_UnlockByVideoBtn", &B::Press_UnlockByVideoBtn)
        .Method("DisableLock", &B::DisableLock)
        .Method("EnableLock", &B::EnableLock)
        .Method("EnableThisLevelStars", &B::EnableThisLevelStars)
        .Method("SetProgress", &B::SetProgress);
}

} // namespace game
