/*
 * Drives the screen shown after a failed run. Start chooses between the one-chance, revive and
 * plain fail panels by the player's cubes, the run's progress and the lives left. Update counts
 * down the first two on the shared waitTime and time, and a countdown that runs out ends in the
 * fail panel; taking the one chance adds a cube and decides again. Two panel groups are switched
 * apart from each other: the pages (fail, offers, notices) and the three fail panels.
 */
#include "game/progression/LevelFailEventListner.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/flow/GameManager.h"
#include "game/foundation/PanelGroup.h"
#include "game/foundation/PracticeRules.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/localization/LanguageHandler.h"
#include "game/monetization/AdsManager.h"
#include "game/monetization/FBManager.h"
#include "game/play/run/GameplayScript.h"
#include "game/timing/TimingTexts.h"
#include "game/timing/TurnTiming.h"

namespace game {

namespace {
// Lives above this revive for free.
constexpr int kFreeReviveLives = 2;
// Either bar empties in this many seconds.
constexpr float kBarSeconds = 10;
constexpr int kReviveReward = 3;

// The seconds as a plain number: "9", or "2.5" for a countdown the scene did not start whole.
std::string PlainNumber(float value) {
    // to_chars writes the shortest form that reads back as the same float, which fits easily in 32
    // characters. It adds no terminating zero, so the string's end is taken from result.ptr.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void SetSeconds(const engine::Ref<engine::Text>& text, float seconds) {
    if (text) text->SetText(PlainNumber(seconds));
}
} // namespace

void LevelFailEventListner::OnEnable() {
    RegisterTotals();
    if (GameplayScript* run = Toolbox::RunState()) run->DisableHud();
    GameManager::doNotShowPopup = true;
    if (LanguageHandler* texts = Toolbox::Texts()) {
        texts->Set_LevelFailMenu_TxtLanguage(this);
        ShapeArabicTitle(title);
    }
    // The crowns and the progress entry are looked up with this copy later on.
    if (UserPrefs* prefs = Toolbox::Prefs()) currentLevel = prefs->currentLevel;
    UpdateCoins();
    UpdateCubes();
    // Kept for OnDisable, which gives it back.
    defaultTimeScale = engine().time().timeScale();
}

void LevelFailEventListner::OnDisable() {
    UnregisterTotals();
    engine().time().SetTimeScale(defaultTimeScale);
}

void LevelFailEventListner::Start() {
    ShowTiming();
    // A practice offers no revive and no free cube: it cost nothing to begin with.
    if (!PracticeRules::RecordsResults()) {
        // Goes straight to the fail panel, past InitFailedMenu and the profile save made there.
        InitFailedPanel();
        return;
    }
    UserPrefs* prefs = Toolbox::Prefs();
    GameplayScript* run = Toolbox::RunState();
    // All conditions must hold: no cube, progress of at least kHalfway and a life left. A player
    // with one cube skips this panel and goes to InitFailedMenu, where the revive may be offered
    // at once.
    if (prefs && run && prefs->totalCubes <= 0 && run->currentProgress >= kHalfway && run->livesAvailable > 0)
        InitOneChancePanel();
    else
        InitFailedMenu();
}

bool LevelFailEventListner::ReviveAllowed() const {
    UserPrefs* prefs = Toolbox::Prefs();
    GameplayScript* run = Toolbox::RunState();
    if (!prefs || !run) return false;
    // The revive needs a cube as well as a life, which is why a player without cubes is offered
    // the one chance first.
    if (run->currentProgress < kHalfway || run->livesAvailable <= 0 || prefs->totalCubes <= 0) return false;
    // Three lives or more revive without a video, so neither a connection nor an ad matters. With
    // one or two, the revive is offered only when a rewarded video can be shown now.
    if (run->livesAvailable > kFreeReviveLives) return true;
    AdsManager* ads = AdsManager::Instance();
    return Online() && ads && ads->IsAnyRewardedVideoAvailable();
}

void LevelFailEventListner::InitFailedMenu() {
    if (ReviveAllowed())
        InitRevivePanel();
    else
        InitFailedPanel();
    // Reached from Start and again from Press_OneChance, so this save also keeps the cube that was
    // just given.
    if (UserPrefs* prefs = Toolbox::Prefs()) prefs->Save();
}

void LevelFailEventListner::ShowOnlyPanel(const engine::Ref<engine::GameObject>& panel) {
    // Switches the pages only; which fail panel was chosen is left as it is, so returning to
    // levelFail finds the same one.
    PanelGroup::ShowOnly(panel.Get(),
                         {levelFail.Get(), noVideoMenu.Get(), noConnectionMenu.Get(), cubesMenu.Get(), goldMenu.Get()});
}

void LevelFailEventListner::ShowOnlyFailPanel(const engine::Ref<engine::GameObject>& panel) {
    PanelGroup::ShowOnly(panel.Get(), {oneChancePanel.Get(), revivePanel.Get(), levelFailPanel.Get()});
}

void LevelFailEventListner::InitOneChancePanel() {
    ShowOnlyFailPanel(oneChancePanel);
    SetSeconds(waitTimeOneChanceTxt, waitTime);
    // time is what is left of the current second, waitTime the whole countdown. Update acts on
    // neither until the flag below is set.
    time = 1;
    startOneChanceTime = true;
}

void LevelFailEventListner::InitRevivePanel() {
    ShowOnlyFailPanel(revivePanel);
    // The plus buttons are off during the revive offer, and InitFailedPanel turns them on again.
    // At most the first two entries are touched, fewer if the list is shorter.
    for (size_t i = 0; i < 2 && i < plusButtons.size(); ++i)
        if (plusButtons[i]) plusButtons[i]->SetActive(false);
    GameplayScript* run = Toolbox::RunState();
    // The same limit as in ReviveAllowed, so the video button appears exactly when the offer
    // depended on a video.
    const bool free = run && run->livesAvailable > kFreeReviveLives;
    if (reviveFreeButton) reviveFreeButton->SetActive(free);
    if (reviveVideoButton) reviveVideoButton->SetActive(!free);
    ShowLives();
    // After the one-chance panel the countdown goes on from what it left: the number and the bar
    // start there, and the bar still drains a tenth each second.
    SetSeconds(waitTimeReviveTxt, waitTime);
    // With 7 seconds left the bar starts at 0.7; anything above 10 seconds is capped at a full
    // bar.
    if (waitBarReviveImage) waitBarReviveImage->SetFillAmount(std::min(1.0f, waitTime / kBarSeconds));
    time = 1;
    startReviveTime = true;
}

void LevelFailEventListner::ShowLives() {
    GameplayScript* run = Toolbox::RunState();
    const int lives = run ? run->livesAvailable : 0;
    // The first lives images are lit: with 2 lives, indices 0 and 1 are on and the rest off.
    for (size_t i = 0; i < livesImages.size(); ++i)
        if (livesImages[i]) livesImages[i]->SetActive(static_cast<int>(i) < lives);
}

void LevelFailEventListner::InitFailedPanel() {
    // Both countdowns stop first. Otherwise Update would go on counting behind this panel, and
    // Press_OneChance would still accept a press.
    startReviveTime = false;
    startOneChanceTime = false;
    ShowOnlyFailPanel(levelFailPanel);
    for (size_t i = 0; i < 2 && i < plusButtons.size(); ++i)
        if (plusButtons[i]) plusButtons[i]->SetActive(true);
    StarsHandling();
    UpdateCoins();
    UpdateCubes();
    UpdateProgressPercentage();
}

void LevelFailEventListner::StarsHandling() {
    UserPrefs* prefs = Toolbox::Prefs();
    // These are the best crowns from the profile, not this run's; with no entry, none are shown.
    const int* best = prefs ? prefs->CrownsEntry(currentLevel) : nullptr;
    ShowCrowns({&crown1, &crown2, &crown3}, best ? *best : 0);
}

void LevelFailEventListner::UpdateProgressPercentage() {
    GameplayScript* run = Toolbox::RunState();
    const int progress = run ? run->currentProgress : 0;
    Show(percentageAmount, progress);
    // The bar takes a fraction: 45 percent fills 0.45.
    if (progressBar) progressBar->SetFillAmount(static_cast<float>(progress) / 100.0f);
    UserPrefs* prefs = Toolbox::Prefs();
    if (!PracticeRules::RecordsResults()) return;
    int* best = prefs ? prefs->ProgressEntry(currentLevel) : nullptr;
    // The record only rises: a best of 60 stays after a run of 45.
    if (best && *best < progress) *best = progress;
}

void LevelFailEventListner::ShowTiming() {
    TurnTiming* timing = TurnTiming::Instance();
    // Judges the last turn alone, where the screen for a finished level shows the run's average.
    TimingTexts::Show(timingTxt.Get(), timing ? TimingTexts::Verdict(timing->LastTurn()) : std::nullopt);
    LanguageHandler* texts = Toolbox::Texts();
    TimingTexts::Show(practiceTxt.Get(), PracticeRules::ShowsPracticeNote() && texts
                                             ? texts->FormatText("PracticeMenu", "resultNote", 0)
                                             : std::nullopt);
}

void LevelFailEventListner::UpdateCoins() {
    if (UserPrefs* prefs = Toolbox::Prefs()) Show(goldAmount, prefs->totalCoins);
}

void LevelFailEventListner::UpdateCubes() {
    if (UserPrefs* prefs = Toolbox::Prefs()) Show(cubesAmount, prefs->totalCubes);
}

void LevelFailEventListner::UpdateTotalCoinsText(int val) {
    if (UserPrefs* prefs = Toolbox::Prefs()) AddToTotal(goldAmount, prefs->totalCoins, val);
}

void LevelFailEventListner::UpdateTotalCubesText(int val) {
    engine::Log::Error("V=" + std::to_string(val));
    UserPrefs* prefs = Toolbox::Prefs();
    if (!prefs) return;
    AddToTotal(cubesAmount, prefs->totalCubes, val);
    engine::Log::Error("UPDATING! C=" + std::to_string(prefs->totalCubes));
}

void LevelFailEventListner::Update() {
    // The back key is a restart, with the same effect as the button: without cubes it opens the
    // cubes offers.
    if (engine().input().GetKeyDown(engine::Key::Escape)) Press_Restart();
    // The flag decides, not what is visible, so the countdown also runs on while an offer page or
    // a notice covers the panel.
    if (startReviveTime && CountDown(waitTimeReviveTxt, waitBarReviveImage)) {
        startReviveTime = false;
        InitFailedPanel();
    }
    if (startOneChanceTime && CountDown(waitTimeOneChanceTxt, waitBarOneChanceImage)) {
        startOneChanceTime = false;
        InitFailedPanel();
    }
}

// Returns true once the countdown has run out; the caller then clears its flag. With waitTime 10
// and frames of 0.25 seconds, the fourth frame brings time to 0, the text becomes "9" and time
// starts again at 1, while each frame takes 0.025 off the bar.
bool LevelFailEventListner::CountDown(const engine::Ref<engine::Text>& seconds,
                                      const engine::Ref<engine::UiImage>& bar) {
    const float dt = engine().time().deltaTime();
    time -= dt;
    if (bar) bar->SetFillAmount(bar->GetFillAmount() - dt / kBarSeconds);
    if (time > 0) return false;
    waitTime -= 1;
    SetSeconds(seconds, waitTime);
    // Whole seconds are taken off, so a start of 2.5 goes through 1.5 and 0.5 and ends on the
    // third step.
    if (waitTime > 0) {
        time = 1;
        return false;
    }
    return true;
}

void LevelFailEventListner::Press_Restart() {
    if (Leaving()) return;
    UserPrefs* prefs = Toolbox::Prefs();
    // A practice restarts for free.
    if (prefs && prefs->totalCubes <= 0 && PracticeRules::SpendsCubes()) {
        // The screen stays open on the offers, and the level is not left. When there are cubes,
        // none is taken here either.
        Enable_Cubes();
        return;
    }
    // The ad is asked for before the level is left; without an ads manager only the ad is skipped.
    if (AdsManager* ads = AdsManager::Instance()) ads->Show_AdMob_IAd();
    LeaveLevel(false);
}

void LevelFailEventListner::Press_Home() {
    if (Leaving()) return;
    if (AdsManager* ads = AdsManager::Instance()) ads->Show_AdMob_IAd();
    LeaveLevel(true);
    engine().Destroy(&gameObject());
}

void LevelFailEventListner::Press_FreeRevive() {
    if (Leaving()) return;
    GameplayScript* run = Toolbox::RunState();
    if (!run) return;
    // The run goes on, so there is no LeaveLevel here: the player is revived and only this screen
    // goes away.
    run->RevivePlayer();
    engine().Destroy(&gameObject());
}

void LevelFailEventListner::Press_WatchReviveVideo() {
    if (Leaving()) return;
    AdsManager* ads = AdsManager::Instance();
    // Once the video has been started there is nothing more to do here. If none is available, or
    // showing it fails, control goes on to the notice.
    if (ads && ads->IsAnyRewardedVideoAvailable() && ads->ShowRewardedVideo(kReviveReward)) return;
    // The video that made the revive panel offer it is gone: say so; Back returns here and the
    // countdown goes on meanwhile.
    Enable_NoVideo();
    noVideoFromRevive_ = true;
}

void LevelFailEventListner::Press_OneChance() {
    // The flag is also the guard: a second press, or one after the countdown has ended, gives no
    // further cube.
    if (!startOneChanceTime) return;
    if (UserPrefs* prefs = Toolbox::Prefs()) ++prefs->totalCubes;
    startOneChanceTime = false;
    if (oneChancePanel) oneChancePanel->SetActive(false);
    UpdateCubes();
    // With the total now at 1 or more, ReviveAllowed can pass. Three lives lead to the free
    // revive; one life without a video ready leads to the fail panel.
    InitFailedMenu();
}

void LevelFailEventListner::Press_Share() {
    if (FBManager* social = Toolbox::Facebook()) social->Share(false);
}

void LevelFailEventListner::Enable_LevelFail() { ShowOnlyPanel(levelFail); }

void LevelFailEventListner::Enable_NoVideo() { ShowOnlyPanel(noVideoMenu); }

void LevelFailEventListner::Enable_NoConnection() { ShowOnlyPanel(noConnectionMenu); }

void LevelFailEventListner::Enable_Cubes() {
    ShowOnlyPanel(cubesMenu);
    // Once an offer page has been opened, a later no-video notice belongs to that page and no
    // longer to the revive panel.
    noVideoFromRevive_ = false;
    // The page shown last is the one the no-video notice returns to, however often the player
    // went between the two (the offers themselves tell it only when they first start).
    isCubeMenu = true;
}

void LevelFailEventListner::Enable_Gold() {
    ShowOnlyPanel(goldMenu);
    noVideoFromRevive_ = false;
    isCubeMenu = false;
}

void LevelFailEventListner::OnPress_Back() {
    // Used up by one Back. After that, Back goes by isCubeMenu again, to the cubes or the gold
    // offers.
    if (noVideoFromRevive_) {
        noVideoFromRevive_ = false;
        ShowOnlyPanel(levelFail);
        return;
    }
    ShowOnlyPanel(isCubeMenu ? cubesMenu : goldMenu);
}

using F = LevelFailEventListner;

void LevelFailEventListner::Bind(engine::TypeBuilder<LevelFailEventListner>& type) {
    // The strings are the outside names of the members and have to stay in step with whatever
    // refers to them. noVideoFromRevive_ is not listed, as it only tracks the path through the
    // panels while the screen is open.
    type.Field("revivePanel", &F::revivePanel)
        .Field("levelFailPanel", &F::levelFailPanel)
        .Field("oneChancePanel", &F::oneChancePanel)
        .Field("plusButtons", &F::plusButtons)
        .Field("title", &F::title)
        .Field("cubesAmount", &F::cubesAmount)
        .Field("goldAmount", &F::goldAmount)
        .Field("percentageAmount", &F::percentageAmount)
        .Field("defaultTimeScale", &F::defaultTimeScale)
        .Field("currentLevel", &F::currentLevel)
        .Field("crown1", &F::crown1)
        .Field("crown2", &F::crown2)
        .Field("crown3", &F::crown3)
        .Field("levelFail", &F::levelFail)
        .Field("noVideoMenu", &F::noVideoMenu)
        .Field("noConnectionMenu", &F::noConnectionMenu)
        .Field("cubesMenu", &F::cubesMenu)
        .Field("goldMenu", &F::goldMenu)
        .Field("progressBar", &F::progressBar)
        .Field("waitTime", &F::waitTime)
        .Field("startReviveTime", &F::startReviveTime)
        .Field("startOneChanceTime", &F::startOneChanceTime)
        .Field("waitTimeReviveTxt", &F::waitTimeReviveTxt)
        .Field("waitBarReviveImage", &F::waitBarReviveImage)
        .Field("waitTimeOneChanceTxt", &F::waitTimeOneChanceTxt)
        .Field("waitBarOneChanceImage", &F::waitBarOneChanceImage)
        .Field("time", &F::time)
        .Field("reviveFreeButton", &F::reviveFreeButton)
        .Field("reviveVideoButton", &F::reviveVideoButton)
        .Field("isCubeMenu", &F::isCubeMenu)
        .Field("livesImages", &F::livesImages)
        .Field("timingTxt", &F::timingTxt)
        .Field("practiceTxt", &F::practiceTxt)
        .Method("Press_Restart", &F::Press_Restart)
        .Method("Press_Home", &F::Press_Home)
        .Method("Press_FreeRevive", &F::Press_FreeRevive)
        .Method("Press_WatchReviveVideo", &F::Press_WatchReviveVideo)
        .Method("Press_OneChance", &F::Press_OneChance)
        .Method("Press_Share", &F::Press_Share)
        .Method("Enable_LevelFail", &F::Enable_LevelFail)
        .Method("Enable_Cubes", &F::Enable_Cubes)
        .Method("Enable_Gold", &F::Enable_Gold)
        .Method("Enable_NoVideo", &F::Enable_NoVideo)
        .Method("Enable_NoConnection", &F::Enable_NoConnection)
        .Method("OnPress_Back", &F::OnPress_Back);
}

} // namespace game
