/*
 * Starts the game from its first scene and checks that the title shows its two hint lines in the
 * stored language, then gives way to the menu without a tap. Each round restarts the fixture,
 * stores a language, loads the scene, reads the texts after one frame and looks for the menu three
 * seconds later.
 */
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/flow/GameManager.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/localization/IntroLanguageHandler.h"
#include "game/menus/MainMenuEventListner.h"
#include "game/menus/MenuHandler.h"

namespace {

// The game's own first scene, as the app starts it: the title with the intro hint, then the menu.
class StartUpTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The music and sounds the build makes, which the first scene names.
        world->resources().AddAssetRoot(std::string(TRELLUNE_BINARY_DIR) + "/assets");
    }
    // The language is stored before the scene loads, because the hint is already read one frame
    // later.
    void StartGame(int language) {
        services->preferences->SetInt("Language", language);
        ASSERT_TRUE(Load("Start"));
        Frames(1);
    }
};

TEST_F(StartUpTest, TheTitleShowsTheHintInTheStoredLanguageThenTheMenuOpensByItself) {
    struct Case {
        int language;
        std::string t1, t2;
    };
    // Language 8 expects the same English lines as 0. The Arabic entries are placeholders,
    // replaced below once the restarted services can shape the text.
    for (const Case& c : {Case{0, "for the best experience use", "headphones"},
                          Case{3, "para el mejor experiencia utilizar", "auriculares"}, Case{4, "(shaped)", "(shaped)"},
                          Case{8, "for the best experience use", "headphones"}}) {
        SCOPED_TRACE(c.language);
        Restart();
        StartGame(c.language);
        auto* intro = Find<game::IntroLanguageHandler>();
        ASSERT_NE(intro, nullptr);
        const std::string t1 = c.language == 4 ? services->arabicShaper->Shape("للحصول على افضل تجربة استخدم") : c.t1;
        const std::string t2 = c.language == 4 ? services->arabicShaper->Shape("السماعات") : c.t2;
        EXPECT_EQ(intro->t1->GetText(), t1);
        EXPECT_EQ(intro->t2->GetText(), t2);
        // No menu object may exist yet, which proves that the title came first.
        EXPECT_EQ(Find<game::MainMenuEventListner>(), nullptr);
        Seconds(3);
        EXPECT_EQ(world->sceneManager().activeSceneName(), "Menu");
        EXPECT_NE(Find<game::MenuHandler>(), nullptr);
        EXPECT_NE(Find<game::MainMenuEventListner>(), nullptr);
        EXPECT_NE(game::Toolbox::Prefs(), nullptr) << "the registry came along";
    }
}

} // namespace
