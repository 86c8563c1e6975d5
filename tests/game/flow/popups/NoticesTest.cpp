/*
 * Tests the small notices that open over the menu scene, and the back key on no-video panels. A
 * notice is opened through a call on the flow manager, closed by a tap on a button path, and
 * checked by counting its root objects and by the click sound it leaves behind. The confirmation
 * also remembers the object that asked, so the fixture registers the probe type and its unlock
 * method before it loads the scene.
 */
#include <functional>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/flow/FlowTest.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// Stands for a page that asks for a confirmation before it unlocks something.
class UnlockProbe : public engine::Component {
public:
    void UnlockItem() { ++unlocked; }
    int unlocked = 0;
};

class NoticesTest : public flowtest::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        world->types().Register<UnlockProbe>("UnlockProbe").Method("UnlockItem", &UnlockProbe::UnlockItem);
        ASSERT_TRUE(Load("flow_menu"));
    }
};

TEST_F(NoticesTest, EachNoticeClosesByItsButtonWithAClick) {
    struct Case {
        const char* root;
        const char* button;
        std::function<void(game::GameManager&)> open;
    };
    const Case cases[] = {
        {"LevelLocked", "Close", [](game::GameManager& g) { g.Instantiate_LevelLockedMenu(); }},
        {"LowCoins", "Close", [](game::GameManager& g) { g.Instantiate_LowCoins(); }},
        {"Sure", "No", [](game::GameManager& g) { g.Instantiate_Sure(nullptr); }},
    };
    for (const bool portrait : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.root) + (portrait ? " portrait" : " landscape"));
            flow->isPortrait = portrait;
            // The flag and the screen size change together, before the notice opens, so that both
            // describe the same shape when it is built.
            world->application().SetScreenSize(portrait ? 720 : 1280, portrait ? 1280 : 720);
            c.open(*flow);
            ASSERT_EQ(CountRoots(c.root), 1);
            // The count is taken after the notice has opened and the clip is cleared, so the
            // checks below see just what the tap adds: one effect, with the button click as its
            // clip.
            const int effects = audio().EffectsPlayed();
            sound->audioo->clip = nullptr;
            Tap(std::string(c.root) + "/Panel/" + c.button);
            EXPECT_EQ(CountRoots(c.root), 0);
            EXPECT_EQ(sound->audioo->clip, sound->buttonClick);
            EXPECT_EQ(audio().EffectsPlayed(), effects + 1);
        }
    }
}

TEST_F(NoticesTest, YesUnlocksOnTheObjectThatAsked) {
    engine::GameObject* page = world->CreateGameObject("EnvironmentPage");
    auto* probe = page->AddComponent<UnlockProbe>();
    flow->Instantiate_Sure(page);
    EXPECT_EQ(flow->callingSureMenuGameobject.Get(), page);
    Tap("Sure/Panel/Yes");
    EXPECT_EQ(probe->unlocked, 1);
    EXPECT_EQ(CountRoots("Sure"), 0);
    EXPECT_EQ(sound->audioo->clip, sound->buttonClick);
}

TEST_F(NoticesTest, YesWithNobodyToUnlockStillCloses) {
    struct Case {
        const char* label;
        bool askerGone;
    };
    for (const Case c : {Case{"asker gone", true}, Case{"asker without the operation", false}}) {
        SCOPED_TRACE(c.label);
        // Neither page carries a component with the unlock method; the cases differ in whether the
        // page still exists when Yes is tapped.
        engine::GameObject* page = world->CreateGameObject("Page");
        flow->Instantiate_Sure(page);
        if (c.askerGone) world->Destroy(page);
        // A frame passes so that the destruction has taken effect before the tap.
        Frames(1);
        LogCapture logs;
        Tap("Sure/Panel/Yes");
        EXPECT_EQ(CountRoots("Sure"), 0);
        if (c.askerGone) {
            EXPECT_TRUE(logs.Contains(LogLevel::Error, "Sure: nothing asked for the confirmation, nothing unlocked"));
        }
    }
}

// The back key on a no-video panel goes to the main menu above it, else to the level-fail screen
// above it, else nowhere.
TEST_F(NoticesTest, NoVideoBackGoesToTheScreenItSitsIn) {
    struct Case {
        const char* root;
        int menuBacks, innerFailBacks, failBacks;
    };
    // "Menu" holds its own panel and a level-fail screen with a panel: the main menu wins for both.
    for (const Case c : {Case{"Menu", 2, 0, 0}, Case{"Fail", 0, 0, 1}, Case{"Complete", 0, 0, 0}}) {
        SCOPED_TRACE(c.root);
        // The expected counts are totals, so each case starts from fresh probes. One key press
        // with "Menu" active gives two menu backs, one for each panel inside it.
        Restart();
        LoadTotals();
        Root(c.root)->SetActive(true);
        BackKey();
        EXPECT_EQ(Probe("Menu")->backs, c.menuBacks);
        EXPECT_EQ(Probe("Menu/Fail")->backs, c.innerFailBacks);
        EXPECT_EQ(Probe("Fail")->backs, c.failBacks);
        EXPECT_EQ(Probe("Complete")->backs, 0);
    }
}

} // namespace
