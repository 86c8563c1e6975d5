#pragma once
#include "engine/core/Ref.h"
#include "game/progression/ResultScreen.h"

namespace engine {
class GameObject;
class Text;
class UiImage;
} // namespace engine

namespace game {

// The screen over a finished level: it records 100 percent, unlocks the next level, keeps the best
// crowns and reveals this run's one by one with their sounds, pays the level's gold award and shows
// the totals. Next plays the next level (only one that has a game scene: on the last playable level
// Next is hidden and the back key goes home), Home the menu, Share a share that pays nothing. Its
// four sub-panels are the cubes and gold offers and the no-video and no-connection notices.
class LevelCompleteEventListner : public ResultScreen {
public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> goldTitle;
    engine::Ref<engine::Text> cubesAmount;
    engine::Ref<engine::Text> goldAmount;
    engine::Ref<engine::Text> goldAwardAmount;
    engine::Ref<engine::Text> percentageAmount;
    // The time scale when the screen was enabled, given back when it is disabled.
    float defaultTimeScale = 1;
    int crownsAchieved = 0;
    int currentLevel = 0;
    engine::Ref<engine::GameObject> crown1;
    engine::Ref<engine::GameObject> crown2;
    engine::Ref<engine::GameObject> crown3;
    engine::Ref<engine::GameObject> levelcomplete;
    engine::Ref<engine::GameObject> noVideoMenu;
    engine::Ref<engine::GameObject> noConnectionMenu;
    engine::Ref<engine::GameObject> cubesMenu;
    engine::Ref<engine::GameObject> goldMenu;
    engine::Ref<engine::GameObject> nextButtonObj;
    engine::Ref<engine::UiImage> progressBar;
    // Where the no-video panel's Back returns: the cubes offers (true) or the gold offers.
    bool isCubeMenu = false;
    // How far off the beat the run's turns were on average; hidden when no turn was timed.
    engine::Ref<engine::Text> timingTxt;
    // The one-time suggestion to calibrate, shown when the turns were off three runs in a row.
    engine::Ref<engine::Text> calibrationHintTxt;
    // Shown on a practice run: it paid nothing.
    engine::Ref<engine::Text> practiceTxt;

    // Hides the HUD, blocks the fail popup, sets the texts, shows Next only where a next level
    // can be played, saves the profile.
    void OnEnable() override;
    // Progress, unlock, crowns, gold award and totals, then a save.
    void Start() override;
    // The back key: Next, or Home on the last playable level.
    void Update() override;
    // Gives the time scale back.
    void OnDisable() override;

    void Press_Next();
    void Press_Home();
    void Press_Share();
    void Enable_LevelFail();
    void Enable_Cubes();
    void Enable_Gold();
    void Enable_NoVideo();
    void Enable_NoConnection();
    void OnPress_Back();

    void UpdateTotalCoinsText(int val) override;
    void UpdateTotalCubesText(int val) override;
    void ShowNoVideo() override { Enable_NoVideo(); }
    void ShowNoConnection() override { Enable_NoConnection(); }
    void ShowGoldOffers() override { Enable_Gold(); }
    void RememberOfferMenu(bool cubes) override { isCubeMenu = cubes; }
    Kind totalsKind() const override { return Kind::LevelComplete; }

    // A next level exists and has a game scene.
    bool HasNextLevel() const;

    static void Bind(engine::TypeBuilder<LevelCompleteEventListner>& type);

private:
    // The panel or offer menu given, the others of the screen hidden.
    void ShowOnlyPanel(const engine::Ref<engine::GameObject>& panel);
    void UpdateProgressPercentage();
    void UnlockNextLevel();
    void StarsHandling();
    int CalculateDiamondsAchieved();
    // Reached by delayed calls, by name.
    void Enable1Star();
    void Enable2Star();
    void Enable3Star();
    void RevealCrown(const engine::Ref<engine::GameObject>& crown, size_t sound);
    void AwardGold();
    // The run's average timing, the suggestion when due and the practice note.
    void ShowTiming();
    void UpdateCoins();
    void UpdateCubes();
};

} // namespace game
