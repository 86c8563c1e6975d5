/*
 * Drives the screen shown after a finished level. OnEnable hides the HUD, sets the texts and
 * copies the level index and time scale that later steps rely on. Start then writes the result to
 * the shared profile (progress, unlock, crowns, gold), shows the totals and saves; a practice run
 * skips those writes. The buttons either leave the level or switch between sub-panels, of which
 * ShowOnlyPanel shows one at a time.
 */
#include "game/progression/LevelCompleteEventListner.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/flow/GameManager.h"
#include "game/foundation/PanelGroup.h"
#include "game/foundation/PracticeRules.h"
#include "game/foundation/SongRules.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/localization/LanguageHandler.h"
#include "game/monetization/FBManager.h"
#include "game/play/run/GameplayScript.h"
#include "game/play/sound/SoundManager.h"
#include "game/timing/TapClock.h"
#include "game/timing/TimingTexts.h"
#include "game/timing/TurnTiming.h"

namespace game {

namespace {
// Level indices 0 to 8 pay 100 + 50 x index; the others nothing.
constexpr int kAwardedLevels = 9;
// Index 0 pays 100, 3 pays 250 and 8 pays 500. There is no range check here; AwardGold makes it
// before calling.
int GoldAward(int level) { return 100 + 50 * level; }
} // namespace

void LevelCompleteEventListner::OnEnable() {
    RegisterTotals();
    if (GameplayScript* run = Toolbox::RunState()) run->DisableHud();
    GameManager::doNotShowPopup = true;
    if (LanguageHandler* texts = Toolbox::Texts()) {
        texts->Set_LevelCompleteMenu_TxtLanguage(this);
        ShapeArabicTitle(title);
        ShapeArabicTitle(goldTitle);
    }
    UserPrefs* prefs = Toolbox::Prefs();
    // Copied before HasNextLevel is asked below, which works from this member and not from the
    // profile.
    if (prefs) currentLevel = prefs->currentLevel;
    // Read at each enabling, so OnDisable gives back the scale that was in force just before the
    // screen came up.
    defaultTimeScale = engine().time().timeScale();
    if (nextButtonObj) nextButtonObj->SetActive(HasNextLevel());
    if (prefs) prefs->Save();
}

void LevelCompleteEventListner::OnDisable() {
    UnregisterTotals();
    engine().time().SetTimeScale(defaultTimeScale);
}

bool LevelCompleteEventListner::HasNextLevel() const {
    // A practice and a song of the player's own have no successor, whatever the level index says.
    if (!PracticeRules::RecordsResults() || SongRules::Active()) return false;
    const int next = currentLevel + 1;
    GameManager* flow = Toolbox::Flow();
    // The index is checked against both limits before gameScenes is read. From level 4, next is 5,
    // so the list needs at least six entries and the sixth must not be empty. A currentLevel of -1
    // gives 0, which the lower bound refuses.
    return next >= 1 && next < UserPrefs::kLevelCount && flow && next < static_cast<int>(flow->gameScenes.size()) &&
           !flow->gameScenes[static_cast<size_t>(next)].empty();
}

void LevelCompleteEventListner::Start() {
    UpdateProgressPercentage();
    // A practice records nothing: no unlock, no crowns, no award.
    if (PracticeRules::RecordsResults()) {
        UnlockNextLevel();
        StarsHandling();
        AwardGold();
    } else {
        // Written out as 0, so that the label does not keep the text it had before.
        Show(goldAwardAmount, 0);
    }
    ShowTiming();
    // The totals are read after AwardGold has run, and the save comes last to take in everything
    // changed above, the timing count included.
    UpdateCoins();
    UpdateCubes();
    if (UserPrefs* prefs = Toolbox::Prefs()) prefs->Save();
}

void LevelCompleteEventListner::UpdateProgressPercentage() {
    if (percentageAmount) percentageAmount->SetText("100");
    if (progressBar) progressBar->SetFillAmount(100);
    UserPrefs* prefs = Toolbox::Prefs();
    // A practice still shows 100 on the screen; only the profile entry is left alone.
    if (!prefs || !PracticeRules::RecordsResults()) return;
    // No comparison with the old best is needed, since 100 percent is the top. The entry may be
    // null, and then nothing is recorded.
    if (int* best = prefs->ProgressEntry(currentLevel)) *best = 100;
}

void LevelCompleteEventListner::UnlockNextLevel() {
    UserPrefs* prefs = Toolbox::Prefs();
    // A song of the player's own opens nothing.
    if (!prefs || SongRules::Active()) return;
    const int next = prefs->currentLevel + 1;
    // After the last level next equals kLevelCount, and there is nothing left to open.
    if (next < 0 || next >= UserPrefs::kLevelCount) return;
    // The unlock does not ask for a game scene, as HasNextLevel does: a level can be marked open
    // here while Next stays hidden.
    prefs->levelsUnlockedEnv1[static_cast<size_t>(next)] = 1;
    // Reached by completing its predecessor, the level no longer locks again after a video.
    if (next < UserPrefs::kVideoLevelCount) prefs->unlockedByVideo[static_cast<size_t>(next)] = 0;
}

// Returns what this run collected, not the best, so the screen reveals only crowns just earned.
// The stored best never drops: with a best of 2 and a run of 1, the entry stays 2 and 1 is
// returned.
int LevelCompleteEventListner::CalculateDiamondsAchieved() {
    GameplayScript* run = Toolbox::RunState();
    const int diamonds = run ? run->curLevelDiamondsAchieved : 0;
    UserPrefs* prefs = Toolbox::Prefs();
    int* best = prefs ? prefs->CrownsEntry(currentLevel) : nullptr;
    if (best && *best <= diamonds) *best = diamonds;
    return diamonds;
}

void LevelCompleteEventListner::StarsHandling() {
    crownsAchieved = CalculateDiamondsAchieved();
    // No crowns means no reveal, and a count above 3 has no crown objects to match, so it reveals
    // none either.
    if (crownsAchieved < 1 || crownsAchieved > 3) return;
    // The delays all count from this moment, not from one another. Two crowns appear after 0.5 and
    // 1.0 seconds, three add one at 1.5. The strings must match the names registered in Bind.
    Invoke("Enable1Star", 0.5f);
    if (crownsAchieved >= 2) Invoke("Enable2Star", 1.0f);
    if (crownsAchieved == 3) Invoke("Enable3Star", 1.5f);
}

void LevelCompleteEventListner::RevealCrown(const engine::Ref<engine::GameObject>& crown, size_t sound) {
    if (crown) crown->SetActive(true);
    SoundManager* sounds = Toolbox::Sound();
    // The sound index is the crown's number less one. A shorter sound list leaves that crown
    // silent, but it is still shown.
    if (sounds && sound < sounds->levelCompleteStar.size()) sounds->PlaySound(sounds->levelCompleteStar[sound]);
}

void LevelCompleteEventListner::Enable1Star() { RevealCrown(crown1, 0); }
void LevelCompleteEventListner::Enable2Star() { RevealCrown(crown2, 1); }
void LevelCompleteEventListner::Enable3Star() { RevealCrown(crown3, 2); }

void LevelCompleteEventListner::AwardGold() {
    UserPrefs* prefs = Toolbox::Prefs();
    if (!prefs) return;
    // A song of the player's own pays as the fixed kAwardLevel, since the profile's current level
    // says nothing about the song.
    const int level = SongRules::Active() ? SongRules::kAwardLevel : prefs->currentLevel;
    if (level < 0 || level >= kAwardedLevels) return;
    const int award = GoldAward(level);
    if (GameplayScript* run = Toolbox::RunState()) run->Inc_Gold(award);
    Show(goldAwardAmount, award);
}

void LevelCompleteEventListner::ShowTiming() {
    TurnTiming* timing = TurnTiming::Instance();
    SoundManager* sound = Toolbox::Sound();
    // FinishRun gets the music time of the tap, or of a null source when there is no sound
    // manager. An empty average means there is nothing to report, and the empty text passed on
    // hides the label.
    const std::optional<double> average =
        timing ? timing->FinishRun(TapClock::MusicTimeOfTap(sound ? sound->bgAudioSource.Get() : nullptr))
               : std::nullopt;
    TimingTexts::Show(timingTxt.Get(), average ? TimingTexts::Average(*average) : std::nullopt);
    UserPrefs* prefs = Toolbox::Prefs();
    // The order of the conditions matters: CountRun is reached only when results are recorded, so
    // a practice neither adds to nor breaks the row of runs it counts.
    const bool hint = PracticeRules::RecordsResults() && prefs && TimingTexts::CountRun(*prefs, average);
    TimingTexts::Show(calibrationHintTxt.Get(), hint ? TimingTexts::CalibrationHint() : std::nullopt);
    LanguageHandler* texts = Toolbox::Texts();
    TimingTexts::Show(practiceTxt.Get(), PracticeRules::ShowsPracticeNote() && texts
                                             ? texts->FormatText("PracticeMenu", "resultNote", 0)
                                             : std::nullopt);
}

void LevelCompleteEventListner::UpdateCoins() {
    if (UserPrefs* prefs = Toolbox::Prefs()) Show(goldAmount, prefs->totalCoins);
}

void LevelCompleteEventListner::UpdateCubes() {
    if (UserPrefs* prefs = Toolbox::Prefs()) Show(cubesAmount, prefs->totalCubes);
}

void LevelCompleteEventListner::UpdateTotalCoinsText(int val) {
    if (UserPrefs* prefs = Toolbox::Prefs()) AddToTotal(goldAmount, prefs->totalCoins, val);
}

void LevelCompleteEventListner::UpdateTotalCubesText(int val) {
    if (UserPrefs* prefs = Toolbox::Prefs()) AddToTotal(cubesAmount, prefs->totalCubes, val);
}

void LevelCompleteEventListner::Update() {
    if (!engine().input().GetKeyDown(engine::Key::Escape)) return;
    if (HasNextLevel())
        Press_Next();
    else
        Press_Home();
}

void LevelCompleteEventListner::Press_Next() {
    // HasNextLevel is asked again because hiding the button does not stop other callers. Leaving()
    // ignores a press once the screen is already on its way out.
    if (Leaving() || !HasNextLevel()) return;
    UserPrefs* prefs = Toolbox::Prefs();
    if (!prefs) return;
    // Kept by the next profile save (the level's own start, or the quit).
    prefs->currentLevel = currentLevel + 1;
    LeaveLevel(false);
}

void LevelCompleteEventListner::Press_Home() {
    if (Leaving()) return;
    // True is the way home, false in Press_Next the way into a level. The object is destroyed only
    // after the leaving has been started.
    LeaveLevel(true);
    engine().Destroy(&gameObject());
}

void LevelCompleteEventListner::Press_Share() {
    if (FBManager* social = Toolbox::Facebook()) social->Share(false);
}

void LevelCompleteEventListner::ShowOnlyPanel(const engine::Ref<engine::GameObject>& panel) {
    // The list has to name every sub-panel: one that is missing from it would stay visible beside
    // the panel shown.
    PanelGroup::ShowOnly(
        panel.Get(), {levelcomplete.Get(), noVideoMenu.Get(), noConnectionMenu.Get(), cubesMenu.Get(), goldMenu.Get()});
}

// Shows this screen's main panel, levelcomplete; the method keeps the name under which Bind
// registers it.
void LevelCompleteEventListner::Enable_LevelFail() { ShowOnlyPanel(levelcomplete); }

void LevelCompleteEventListner::Enable_NoVideo() { ShowOnlyPanel(noVideoMenu); }

void LevelCompleteEventListner::Enable_NoConnection() { ShowOnlyPanel(noConnectionMenu); }

void LevelCompleteEventListner::Enable_Cubes() {
    ShowOnlyPanel(cubesMenu);
    // The page shown last is the one the no-video notice returns to, however often the player
    // went between the two (the offers themselves tell it only when they first start).
    isCubeMenu = true;
}

void LevelCompleteEventListner::Enable_Gold() {
    ShowOnlyPanel(goldMenu);
    isCubeMenu = false;
}

void LevelCompleteEventListner::OnPress_Back() { ShowOnlyPanel(isCubeMenu ? cubesMenu : goldMenu); }

using C = LevelCompleteEventListner;

void LevelCompleteEventListner::Bind(engine::TypeBuilder<LevelCompleteEventListner>& type) {
    // The strings are the names by which fields and methods are found from outside the code, so
    // renaming a member must not change them on its own. The three star methods are listed for the
    // delayed calls in StarsHandling.
    type.Field("title", &C::title)
        .Field("goldTitle", &C::goldTitle)
        .Field("cubesAmount", &C::cubesAmount)
        .Field("goldAmount", &C::goldAmount)
        .Field("goldAwardAmount", &C::goldAwardAmount)
        .Field("percentageAmount", &C::percentageAmount)
        .Field("defaultTimeScale", &C::defaultTimeScale)
        .Field("crownsAchieved", &C::crownsAchieved)
        .Field("currentLevel", &C::currentLevel)
        .Field("crown1", &C::crown1)
        .Field("crown2", &C::crown2)
        .Field("crown3", &C::crown3)
        .Field("levelcomplete", &C::levelcomplete)
        .Field("noVideoMenu", &C::noVideoMenu)
        .Field("noConnectionMenu", &C::noConnectionMenu)
        .Field("cubesMenu", &C::cubesMenu)
        .Field("goldMenu", &C::goldMenu)
        .Field("nextButtonObj", &C::nextButtonObj)
        .Field("progressBar", &C::progressBar)
        .Field("isCubeMenu", &C::isCubeMenu)
        .Field("timingTxt", &C::timingTxt)
        .Field("calibrationHintTxt", &C::calibrationHintTxt)
        .Field("practiceTxt", &C::practiceTxt)
        .Method("Press_Next", &C::Press_Next)
        .Method("Press_Home", &C::Press_Home)
        .Method("Press_Share", &C::Press_Share)
        .Method("Enable_LevelFail", &C::Enable_LevelFail)
        .Method("Enable_Cubes", &C::Enable_Cubes)
        .Method("Enable_Gold", &C::Enable_Gold)
        .Method("Enable_NoVideo", &C::Enable_NoVideo)
        .Method("Enable_NoConnection", &C::Enable_NoConnection)
        .Method("OnPress_Back", &C::OnPress_Back)
        .Method("Enable1Star", &C::Enable1Star)
        .Method("Enable2Star", &C::Enable2Star)
        .Method("Enable3Star", &C::Enable3Star);
}

} // namespace game
