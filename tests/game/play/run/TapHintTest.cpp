#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/flow/FlowTest.h"

namespace {

// A level whose HUD carries the "tap to turn" hint, reached from the registry scene as the game
// reaches a level.
class TapHintTest : public flowtest::FlowTest {
protected:
    void Prefill() override {
        if (storedProgress) services->preferences->SetInt("LevelsPercentage_1", storedProgress);
    }
    void Enter() {
        prefs->currentLevel = 0;
        ASSERT_TRUE(Load("flow_first_level"));
        Frames(2);
    }
    engine::GameObject* Hint() const { return world->Find("HUD/TapHint"); }
    bool HintShown() const { return Hint() && Hint()->activeInHierarchy(); }
    std::string HintWords() const {
        engine::Transform* words = Hint() ? Hint()->transform().Find("Words") : nullptr;
        auto* text = words ? words->gameObject().GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    void PauseAndPlay() {
        Tap("HUD/Pause");
        ASSERT_NE(Root("PauseMenu"), nullptr);
        Tap("PauseMenu/Panel/Play");
        Frames(1);
    }
    int storedProgress = 0;
};

TEST_F(TapHintTest, TheFirstLevelSaysTapToTurnUntilItsFirstTapAndNeverAgain) {
    prefs->language = 1;
    Enter();
    EXPECT_TRUE(HintShown());
    EXPECT_EQ(HintWords(), "TOUCHEZ POUR TOURNER");
    // A pause before the first tap leaves the player still waiting to be told.
    PauseAndPlay();
    EXPECT_TRUE(HintShown());
    TapPlayArea();
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(prefs->tutorialShowed, 1);
    EXPECT_EQ(services->preferences->GetInt("TutorialShowed", 0), 1);
    // Neither the HUD back from a pause nor the level played again shows it.
    PauseAndPlay();
    EXPECT_FALSE(HintShown());
    Enter();
    EXPECT_FALSE(HintShown());
}

class TapHintReturningPlayerTest : public TapHintTest {
protected:
    TapHintReturningPlayerTest() { storedProgress = 40; }
};

TEST_F(TapHintReturningPlayerTest, APlayerWithProgressOnALevelIsNotTold) {
    Enter();
    EXPECT_FALSE(HintShown());
    TapPlayArea();
    EXPECT_EQ(prefs->tutorialShowed, 0);
}

} // namespace
