#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/progression/ResultScreen.h"

namespace engine {
class GameObject;
class Text;
class UiImage;
} // namespace engine

namespace game {

// The screen over a failed run. It offers one of three panels: one free cube when the player has
// none left but got halfway, a revive from the last checkpoint (free while more than two lives are
// left, else by a rewarded video, online), or the failed result with the level's best crowns and
// this run's progress (kept when it is the best). The one-chance and revive panels count ten
// seconds down, sharing what is left, and give way to the failed panel at zero. Restart replays the
// level (or opens the cubes offers without a cube), Home goes to the menu, Share shares for nothing.
class LevelFailEventListner : public ResultScreen {
public:
    static constexpr int kHalfway = 50;

    engine::Ref<engine::GameObject> revivePanel;
    engine::Ref<engine::GameObject> levelFailPanel;
    engine::Ref<engine::GameObject> oneChancePanel;
    // Elements 0 and 1: shown on the failed panel, hidden on the revive panel.
    std::vector<engine::Ref<engine::GameObject>> plusButtons;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> cubesAmount;
    engine::Ref<engine::Text> goldAmount;
    engine::Ref<engine::Text> percentageAmount;
    float defaultTimeScale = 1;
    int currentLevel = 0;
    engine::Ref<engine::GameObject> crown1;
    engine::Ref<engine::GameObject> crown2;
    engine::Ref<engine::GameObject> crown3;
    // The screen's main content, hidden while a sub-panel is shown.
    engine::Ref<engine::GameObject> levelFail;
    engine::Ref<engine::GameObject> noVideoMenu;
    engine::Ref<engine::GameObject> noConnectionMenu;
    engine::Ref<engine::GameObject> cubesMenu;
    engine::Ref<engine::GameObject> goldMenu;
    engine::Ref<engine::UiImage> progressBar;
    // Seconds left on the running countdown: one value for both countdowns, never reset.
    float waitTime = 10;
    bool startReviveTime = false;
    bool startOneChanceTime = false;
    engine::Ref<engine::Text> waitTimeReviveTxt;
    engine::Ref<engine::UiImage> waitBarReviveImage;
    engine::Ref<engine::Text> waitTimeOneChanceTxt;
    engine::Ref<engine::UiImage> waitBarOneChanceImage;
    // Time left in the current second of the running countdown.
    float time = 0;
    engine::Ref<engine::GameObject> reviveFreeButton;
    engine::Ref<engine::GameObject> reviveVideoButton;
    // Where the no-video panel's Back returns: the cubes offers (true) or the gold offers.
    bool isCubeMenu = false;
    // The lives of the run, one per heart: the first livesAvailable are shown on the revive panel.
    std::vector<engine::Ref<engine::GameObject>> livesImages;
    // How the last turn before the death went ("Turned 42 ms late"); hidden when none was due.
    engine::Ref<engine::Text> timingTxt;
    // Shown on a practice run: it cost nothing.
    engine::Ref<engine::Text> practiceTxt;

    // Hides the HUD, blocks a second fail popup, sets the title, shows the totals.
    void OnEnable() override;
    // The first panel: one chance, or the panel decision.
    void Start() override;
    // The back key (Restart) and the countdowns.
    void Update() override;
    // Gives the time scale back.
    void OnDisable() override;

    void Press_Restart();
    void Press_Home();
    void Press_FreeRevive();
    void Press_WatchReviveVideo();
    void Press_OneChance();
    void Press_Share();
    void Enable_LevelFail();
    void Enable_Cubes();
    void Enable_Gold();
    void Enable_NoVideo();
    void Enable_NoConnection();
    void OnPress_Back();

    void UpdateTotalCoinsText(int val) override;
    void UpdateTotalCubesText(int val) override;
    void BackFromNoVideo() override { OnPress_Back(); }
    void ShowNoVideo() override { Enable_NoVideo(); }
    void ShowNoConnection() override { Enable_NoConnection(); }
    void ShowGoldOffers() override { Enable_Gold(); }
    void RememberOfferMenu(bool cubes) override { isCubeMenu = cubes; }
    Kind totalsKind() const override { return Kind::LevelFail; }

    static void Bind(engine::TypeBuilder<LevelFailEventListner>& type);

private:
    // The panel or offer menu given, the others of the screen hidden.
    void ShowOnlyPanel(const engine::Ref<engine::GameObject>& panel);
    // Inside the level-fail panel: the one-chance, revive or failed panel, the others hidden.
    void ShowOnlyFailPanel(const engine::Ref<engine::GameObject>& panel);
    // The revive panel when the revive rules hold, else the failed panel; then a save.
    void InitFailedMenu();
    bool ReviveAllowed() const;
    void InitRevivePanel();
    void InitOneChancePanel();
    void InitFailedPanel();
    void StarsHandling();
    void UpdateProgressPercentage();
    void UpdateCoins();
    void UpdateCubes();
    void ShowLives();
    void ShowTiming();
    // One frame of a running countdown; true when it has reached zero.
    bool CountDown(const engine::Ref<engine::Text>& seconds, const engine::Ref<engine::UiImage>& bar);

    // The no-video notice was opened by the revive video: its Back returns to the result.
    bool noVideoFromRevive_ = false;
};

} // namespace game
