#include <filesystem>

#include "engine/core/Application.h"
#include "game/menus/MenuTest.h"
#include "game/menus/QuitGameEventListner.h"
#include "platform/TempFolder.h"
#include "platform/prefs/SqlitePreferencesStore.h"

namespace {

// The menu on the SQLite store in a folder of its own, so a quit can be checked by reading the
// file again as the next run would.
class QuitGameTest : public menutest::MenuTest {
protected:
    void Configure(platform::PlatformServices::Settings& settings) override {
        settings["prefs"] = "sqlite";
        settings["prefs.file"] = store().string();
    }
    std::filesystem::path store() const { return folder.Path() / "prefs.db"; }

    TempFolder folder;
};

TEST_F(QuitGameTest, YesSavesTheProfileBeforeTheGameEnds) {
    menu->UpdateTotalCoinsText(120); // earned, not saved yet
    prefs->language = 2;
    BackKey();
    ASSERT_TRUE(Shown("Quit"));
    EXPECT_EQ(InMenu("Content/Quit/Card/Message")->GetComponent<engine::Text>()->GetText(),
              "Wil je het spel afsluiten?");
    TapMenu("Content/Quit/Card/Yes");
    EXPECT_TRUE(world->application().quitRequested());
    // The process ends here: nothing else runs, the store is closed, the next run reads it.
    world.reset();
    game::GameServices::Set(nullptr);
    services.reset();
    platform::SqlitePreferencesStore reopened(folder.Path(), "prefs.db");
    EXPECT_EQ(reopened.GetInt("TotalCoins", -1), 120);
    EXPECT_EQ(reopened.GetInt("Language", -1), 2);
}

TEST_F(QuitGameTest, TheQuestionAndAnswersAreInTheCurrentLanguage) {
    struct Case {
        int language;
        const char *message, *yes, *no;
    };
    for (const Case c :
         {Case{1, "Voulez-vous quitter le jeu?", "Oui", "Non"}, Case{3, "¿Quieres abandonar el juego?", "Sí", "No"}}) {
        SCOPED_TRACE(c.language);
        prefs->language = c.language;
        menu->OnPress_Quit();
        auto* quit = Page("Quit")->GetComponent<game::QuitGameEventListner>();
        EXPECT_EQ(quit->message->GetText(), c.message);
        EXPECT_EQ(quit->yes->GetText(), c.yes);
        EXPECT_EQ(quit->no->GetText(), c.no);
        menu->EnableLastMenu();
    }
}

} // namespace
