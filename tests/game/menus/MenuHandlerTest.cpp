/*
 * Steps a MenuHandler through its list of pages and on into a level. Only one page is live at a
 * time: each step destroys the current clone, makes the next page and moves currentMenuNum.
 * Forward on the last page hides the scenery, puts up a Loading object and loads the scene chosen
 * by prefs->currentLevel; if that load fails, page and scenery come back. Each test opens a menu
 * scene first, since Open is what fills the pages handle.
 */
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/flow/FlowTest.h"
#include "game/menus/MenuHandler.h"
#include "game/play/run/GameplayScript.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

class MenuHandlerTest : public flowtest::FlowTest {
protected:
    void Open(const std::string& scene) {
        ASSERT_TRUE(Load(scene));
        pages = Find<game::MenuHandler>();
        ASSERT_TRUE(pages);
    }
    // The name of the one live page under the handler; none once the menu scene is gone.
    std::string LivePage() const {
        std::string live;
        if (!pages) return live;
        // A destroyed page can remain a child until the frame ends, so children queued for
        // destruction are skipped. Two live pages would be joined, as in "PageA+PageB", and fail
        // any comparison with a single name.
        for (engine::Transform* child : pages->transform().children())
            if (!child->gameObject().isDestroyQueued()) live += (live.empty() ? "" : "+") + child->gameObject().name();
        return live;
    }
    bool GraphicsShown() const { return Root("Graphics")->activeSelf(); }
    void WaitForScene(const std::string& scene) {
        // Gives up after 600 frames without failing, so callers check the active scene's name
        // themselves.
        for (int i = 0; i < 600 && world->sceneManager().activeSceneName() != scene; ++i) Frames(1);
    }

    // A handle: the page list goes with the menu scene when a level replaces it.
    engine::Ref<game::MenuHandler> pages;
};

TEST_F(MenuHandlerTest, ForwardAndBackStepThroughThreePagesMadeAfreshEachTime) {
    Open("menus_three_pages");
    EXPECT_EQ(LivePage(), "PageA");
    EXPECT_EQ(pages->currentMenuNum, 0);
    struct Step {
        bool forward;
        std::string page;
        int index;
    };
    const Step steps[] = {{true, "PageB", 1}, {true, "PageC", 2}, {false, "PageB", 1}, {false, "PageA", 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.page);
        // A handle and not a plain pointer, so that it turns empty once the old page is gone; that
        // takes the frame run after the step.
        engine::Ref<engine::GameObject> before = pages->clone;
        const int clicks = audio().EffectsPlayed();
        if (s.forward)
            pages->ForwardButton();
        else
            pages->BackButton();
        Frames(1);
        EXPECT_FALSE(before) << "the old page is destroyed";
        EXPECT_EQ(LivePage(), s.page);
        EXPECT_EQ(pages->clone->name(), s.page);
        EXPECT_EQ(pages->currentMenuNum, s.index);
        EXPECT_EQ(audio().EffectsPlayed(), clicks + 1);
    }
    LogCapture logs;
    pages->BackButton();
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "Menu List has reached at First menu. This is the limit!"));
    EXPECT_EQ(LivePage(), "PageA");
    // Past the last page the chosen level loads.
    pages->ForwardButton();
    pages->ForwardButton();
    // Set before the last forward press, which picks the scene: level 1 leads to flow_practice.
    prefs->currentLevel = 1;
    pages->ForwardButton();
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "Menu List has reached at last menu. Loading GameScene!"));
    // Checked before any frame runs: the scenery is hidden and the Loading object made within the
    // call itself.
    EXPECT_FALSE(GraphicsShown());
    EXPECT_EQ(CountRoots("Loading"), 1);
    WaitForScene("flow_practice");
    EXPECT_EQ(world->sceneManager().activeSceneName(), "flow_practice");
}

TEST_F(MenuHandlerTest, WithOnePageForwardGoesStraightToTheLevelAndBackOnlyLogs) {
    Open("menus_one_page");
    LogCapture logs;
    pages->BackButton();
    Frames(1);
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "Menu List has reached at First menu. This is the limit!"));
    EXPECT_EQ(LivePage(), "PageA");
    EXPECT_TRUE(GraphicsShown());
    pages->ForwardButton();
    Frames(1);
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "Menu List has reached at last menu. Loading GameScene!"));
    EXPECT_EQ(LivePage(), "");
    EXPECT_FALSE(GraphicsShown());
    WaitForScene("flow_level");
    EXPECT_EQ(world->sceneManager().activeSceneName(), "flow_level");
    EXPECT_NE(Find<game::GameplayScript>(), nullptr);
}

TEST_F(MenuHandlerTest, ALevelThatCannotLoadGivesThePageBack) {
    struct Case {
        const char* label;
        int level;
        std::vector<std::string> scenes;
    };
    // Two ways to fail: level 5 has no entry in a list of one scene, while level 0 has an entry
    // whose scene cannot be loaded.
    const Case cases[] = {{"no scene for the level", 5, {"flow_level"}},
                          {"the scene file is missing", 0, {"flow_missing"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Restart();
        flow->gameScenes = c.scenes;
        Open("menus_one_page");
        prefs->currentLevel = c.level;
        pages->ForwardButton();
        // Leaves time for a failed load to be noticed and undone before the page, scenery and
        // Loading object are checked.
        Frames(30);
        EXPECT_EQ(world->sceneManager().activeSceneName(), "menus_one_page");
        EXPECT_EQ(LivePage(), "PageA");
        EXPECT_TRUE(GraphicsShown());
        EXPECT_EQ(CountRoots("Loading"), 0);
    }
}

TEST_F(MenuHandlerTest, AMissingFirstPageOrSceneryIsLogged) {
    LogCapture logs;
    Open("menus_no_pages");
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "MainMenu is not initialized in MenuHandler"));
    EXPECT_EQ(LivePage(), "");
    // This scene has no scenery set either, so the toggle must log an error and return.
    pages->ToggleGraphics();
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Set Graphics Object"));
}

} // namespace
