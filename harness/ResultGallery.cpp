/*
 * Pictures the screens a run can end with: it writes made-up results into the profile and the run
 * state, then has the game open its own popup. Run keeps the profile fields, hands over to Screens
 * and puts them back. Screens opens level 1 and lists the pictures in order; Complete and Fail
 * pass each to Picture, which calls Prepare, opens the popup, lets it settle, saves it and, when
 * asked, goes through Panels. The gallery object steps the frames and saves the files.
 */
#include "harness/ResultGallery.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/flow/GameManager.h"
#include "game/foundation/UserPrefs.h"
#include "game/monetization/AdsManager.h"
#include "game/play/run/GameplayScript.h"
#include "game/progression/LevelCompleteEventListner.h"
#include "game/progression/LevelFailEventListner.h"
#include "harness/Gallery.h"

namespace harness {

namespace {
constexpr int kGold = 1250;
// The panels the result screens switch to, pictured under the screen's name with these endings.
const char* const kPanelSuffixes[] = {"-cubes", "-gold", "-novideo", "-noconnection"};
// Frames until the last crown is in (the third comes 1.5 s after the screen) and the countdowns
// have ticked once.
constexpr int kSettleFrames = 110;
// How long the gallery waits for the house network to fill a rewarded video.
constexpr int kVideoWaitFrames = 1200;
} // namespace

// Gives 16 names: six screens, four panels for each of two of them, and the last two. They are
// written out again in Screens, so a screen added or renamed there has to change here too.
std::vector<std::string> ResultGallery::ScreenNames() {
    std::vector<std::string> names;
    for (const char* screen : {"result-complete", "result-complete-last", "result-onechance", "result-revive",
                               "result-revive-video", "result-failed"}) {
        names.emplace_back(screen);
        // The first complete screen and the failed one are pictured with their panels.
        if (names.back() == "result-complete" || names.back() == "result-failed")
            for (const char* suffix : kPanelSuffixes) names.push_back(std::string(screen) + suffix);
    }
    names.emplace_back("result-failed-nextcube");
    names.emplace_back("popup-tryagain");
    return names;
}

bool ResultGallery::Wanted(const std::string& prefix) const { return gallery_.Reaches(prefix); }

void ResultGallery::Run() {
    if (!Wanted("result-") && !Wanted("popup-tryagain")) return;
    // The made-up results are the gallery's alone: the next language's menu shows the profile as
    // it was before them.
    auto* prefs = world_.FindObjectOfType<game::UserPrefs>(true);
    if (!prefs) return;
    // Copied before Screens, as Prepare overwrites the level, cubes, coins and crowns. The values
    // are positional, so their order must follow the members of Progress.
    const Progress before{prefs->currentLevel,       prefs->totalCubes,      prefs->totalCoins,
                          prefs->levelsUnlockedEnv1, prefs->levelsStarsEnv1, prefs->levelsPercentage,
                          prefs->unlockedByVideo};
    Screens();
    prefs->currentLevel = before.currentLevel;
    prefs->totalCubes = before.totalCubes;
    prefs->totalCoins = before.totalCoins;
    prefs->levelsUnlockedEnv1 = before.unlocked;
    prefs->levelsStarsEnv1 = before.crowns;
    prefs->levelsPercentage = before.percentage;
    prefs->unlockedByVideo = before.byVideo;
}

void ResultGallery::Screens() {
    if (!gallery_.OpenLevel(1, false)) {
        gallery_.Fail("the first level could not be opened for the result screens");
        return;
    }
    auto* flow = world_.FindObjectOfType<game::GameManager>(true);
    // Scenes are counted from 1 here, so the size is also the number of the last level. The
    // fallback of 1 is never pictured, because Picture returns early without a GameManager.
    const int last = flow ? static_cast<int>(flow->gameScenes.size()) : 1;
    Complete("result-complete", {.crowns = 3}, true);
    Complete("result-complete-last", {.level = last, .crowns = 1, .bestCrowns = 3}, false);
    // The fail pictures all open through the same GameManager method; what differs between them is
    // the run's values, and the name only labels the picture. Fields left out keep the defaults of
    // Result.
    Fail("result-onechance", {.progress = 64, .cubes = 0}, false);
    Fail("result-revive", {.progress = 64}, false);
    // Asked here as well as in Picture, to spare the wait for a video when this picture is not
    // wanted.
    if (Wanted("result-revive-video")) {
        if (VideoReady())
            Fail("result-revive-video", {.progress = 81, .lives = 2}, false);
        else
            gallery_.Fail("no rewarded video was loaded: the video revive is not pictured");
    }
    Fail("result-failed", {.progress = 37, .bestCrowns = 2}, true);
    // The last cube spent on this death, the next one on its way.
    if (Wanted("result-failed-nextcube"))
        gallery_.Recharging(
            42, [&] { Fail("result-failed-nextcube", {.progress = 37, .cubes = 0, .bestCrowns = 2}, false); });
    if (flow) gallery_.Popup("popup-tryagain", [&] { flow->Instantiate_TryAgainMenu(); });
}

// Must run before the popup is opened, so that the screen starts from these values. It needs an
// open level, since GameplayScript is looked up in the world.
bool ResultGallery::Prepare(const Result& run) {
    auto* prefs = world_.FindObjectOfType<game::UserPrefs>(true);
    auto* play = world_.FindObjectOfType<game::GameplayScript>();
    if (!prefs || !play) {
        gallery_.Fail("the level has no run state for the result screens");
        return false;
    }
    // Result counts levels from 1 and the profile from 0: level 1 is stored as currentLevel 0 and
    // its best crowns at index 0. The level must therefore be at least 1 and have an entry in
    // levelsStarsEnv1.
    prefs->currentLevel = run.level - 1;
    prefs->totalCoins = kGold;
    prefs->totalCubes = run.cubes;
    prefs->levelsStarsEnv1[static_cast<size_t>(run.level - 1)] = run.bestCrowns;
    play->currentProgress = run.progress;
    play->livesAvailable = run.lives;
    play->curLevelDiamondsAchieved = run.crowns;
    return true;
}

void ResultGallery::Complete(const std::string& name, const Result& run, bool withPanels) {
    Picture<game::LevelCompleteEventListner>(name, run, withPanels, &game::GameManager::Instantiate_LevelCompleteMenu);
}

void ResultGallery::Fail(const std::string& name, const Result& run, bool withPanels) {
    Picture<game::LevelFailEventListner>(name, run, withPanels, &game::GameManager::instantiateLevelFailWithoutDelay);
}

// Screen is the component looked up for the panels, and open the GameManager method that brings
// the popup up.
template <typename Screen>
void ResultGallery::Picture(const std::string& name, const Result& run, bool withPanels,
                            void (game::GameManager::*open)()) {
    auto* flow = world_.FindObjectOfType<game::GameManager>(true);
    // Prepare stands last so that the profile and the run stay untouched when the picture is not
    // wanted.
    if (!Wanted(name) || !flow || !Prepare(run)) return;
    engine::GameObject* popup = gallery_.OpenPopup(name, [&] { (flow->*open)(); });
    if (!popup) return;
    gallery_.Step(kSettleFrames);
    gallery_.Save(name);
    auto* screen = world_.FindObjectOfType<Screen>();
    if (withPanels && screen) Panels(name, *screen);
    // The popup goes before the next picture opens its own, with two frames run in between.
    world_.Destroy(popup);
    gallery_.Advance(2);
}

// Works for both result screens because each has Enable_ methods of the same names; a further
// Screen type would need all five used here.
template <typename Screen>
void ResultGallery::Panels(const std::string& name, Screen& screen) {
    using Switch = void (Screen::*)();
    // Pairs each suffix with its method by index, so reordering kPanelSuffixes would save panels
    // under the wrong names.
    const std::pair<const char*, Switch> panels[] = {{kPanelSuffixes[0], &Screen::Enable_Cubes},
                                                     {kPanelSuffixes[1], &Screen::Enable_Gold},
                                                     {kPanelSuffixes[2], &Screen::Enable_NoVideo},
                                                     {kPanelSuffixes[3], &Screen::Enable_NoConnection}};
    for (const auto& [suffix, open] : panels) {
        if (!gallery_.Wanted(name + suffix)) continue;
        (screen.*open)();
        gallery_.Step(20);
        gallery_.Save(name + suffix);
    }
    screen.Enable_LevelFail();
}

// Asks every 30 frames, at 0, 30 and on to 1170, which makes 40 tries before it gives up. The
// frames advanced in between let the game go on loading, and the manager is looked up anew each
// time as it may not exist yet.
bool ResultGallery::VideoReady() {
    for (int frame = 0; frame < kVideoWaitFrames; frame += 30) {
        game::AdsManager* ads = game::AdsManager::Instance();
        if (ads && ads->IsAnyRewardedVideoAvailable()) return true;
        gallery_.Advance(30);
    }
    return false;
}

} // namespace harness
