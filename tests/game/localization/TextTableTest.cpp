/*
 * Tests tab-separated text tables in two ways. The first tests hand strings to TextTable::Parse
 * and read back either the rows or the exact error. The last builds a real game on a folder
 * holding a damaged quit table, opens a scene in each language and reads the texts on screen. Both
 * halves start their tables with the same header constant, and a language number from 0 to 4 is a
 * position among its five language columns.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

#include "game/GameFixture.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/localization/TextTable.h"
#include "game/menus/QuitGameEventListner.h"

namespace {

using game::TextTable;

// The five columns after the field follow the language numbers, so texts[1] is French and texts[4]
// Arabic. The final lower-case column is not a sixth language: it holds the optional "shaped" or
// "unshaped".
const char* const kHeader = "field\tEnglish\tFrench\tDutch\tSpanish\tArabic\tarabic\n";

TEST(TextTableTest, ReadsRowsEscapesAndTheShapingColumn) {
    std::string error;
    // The first row ends in \r\n, so "unshaped" is recognised only if the \r is dropped. The blank
    // line makes no row, which is why three rows are expected from four lines.
    auto table = TextTable::Parse(std::string(kHeader) +
                                      "title\tSUCCESS\tSUCCÈS\tSUCCES\tÉXITO\tلقد فزت\tunshaped\r\n"
                                      "\n"
                                      "lines[0]\ta\\nb\tc\\td\te\\\\f\tg\tح\n"
                                      "empty[1]\tread our\tlu notre\tlees onze\tlee\t\tshaped\n",
                                  "Texts/Test.tsv", error);
    ASSERT_TRUE(table) << error;
    ASSERT_EQ(table->rows().size(), 3u);
    const TextTable::Row* title = table->Find("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->texts[1], "SUCCÈS");
    EXPECT_EQ(title->texts[4], "لقد فزت");
    EXPECT_FALSE(title->shapeArabic);
    const TextTable::Row* lines = table->Find("lines[0]");
    ASSERT_NE(lines, nullptr);
    // The table holds a backslash and an n as two characters, since the source doubles the
    // backslash; parsing turns the pair into one newline. The next two checks do the same for a
    // tab and for a backslash itself.
    EXPECT_EQ(lines->texts[0], "a\nb");
    EXPECT_EQ(lines->texts[1], "c\td");
    EXPECT_EQ(lines->texts[2], "e\\f");
    EXPECT_TRUE(lines->shapeArabic) << "shaped unless the row says otherwise";
    // Two tabs in a row are an empty Arabic text, which is valid. The cell must keep its place, or
    // "shaped" would slide into texts[4].
    EXPECT_EQ(table->Find("empty[1]")->texts[4], "");
    EXPECT_EQ(table->Find("missing"), nullptr);
}

TEST(TextTableTest, BadTablesNameTheFileAndLine) {
    struct Case {
        std::string text, error;
    };
    const std::string h = kHeader;
    const Case cases[] = {
        {"", "T.tsv: empty text table"},
        {"title\ta\tb\tc\td\te\n", "T.tsv:1: the first line must be the header, starting with \"field\""},
        {h + "title\ta\tb\tc\td\n",
         "T.tsv:2: expected a field, five texts and an optional \"shaped\" or \"unshaped\", found 5 cells"},
        {h + "title\ta\tb\tc\td\te\tmaybe\n", "T.tsv:2: expected \"shaped\" or \"unshaped\", found \"maybe\""},
        {h + "\ta\tb\tc\td\te\n", "T.tsv:2: empty field name"},
        {h + "t\ta\tb\tc\td\te\nt\ta\tb\tc\td\te\n", "T.tsv:3: field t appears twice"},
        {h + "t\ta\\x\tb\tc\td\te\n", "T.tsv:2: unknown escape in the text of language 0"},
        {h + "t\ta\tb\tc\td\te\\\n", "T.tsv:2: unknown escape in the text of language 4"},
        // Blank lines count: the number is the line an editor shows.
        {"\n\r\ntitle\ta\tb\tc\td\te\n", "T.tsv:3: the first line must be the header, starting with \"field\""},
        {h + "\n\nt\ta\tb\tc\td\n",
         "T.tsv:4: expected a field, five texts and an optional \"shaped\" or \"unshaped\", found 5 cells"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        std::string error;
        EXPECT_FALSE(TextTable::Parse(c.text, "T.tsv", error));
        // The whole message is compared, so any change to its wording in the parser must be made
        // in the cases too.
        EXPECT_EQ(error, c.error);
    }
}

} // namespace

namespace {

// The game on an asset folder whose quit table has lost its "no" row, ahead of the fixtures and
// the game's own assets.
class DamagedTextTableTest : public gametest::GameTest {
protected:
    // Does not call the base SetUp: the damaged folder has to be the engine's asset root from the
    // start, so the world and the services are made here.
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. A folder left behind under the same id is removed before the new one is made.
        folder = std::filesystem::temp_directory_path() / ("trellune-texts-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "Texts");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the engine is made.
        std::ofstream(folder / "Texts" / "QuitMenu.tsv")
            << kHeader << "message\tQuit?\tQuitter ?\tStoppen?\t¿Salir?\tخروج؟\tshaped\n"
            << "yes\tYes\tOui\tJa\tSí\tنعم\tshaped\n";
        engine::EngineConfig config;
        config.assetRoot = folder.string();
        config.randomSeed = 11;
        world = std::make_unique<engine::Engine>(config);
        world->resources().AddAssetRoot(std::string(TRELLUNE_FIXTURE_DIR) + "/game");
        world->resources().AddAssetRoot(TRELLUNE_ASSET_DIR);
        game::RegisterGameTypes(world->types());
        services = std::make_unique<platform::PlatformServices>(
            platform::PlatformServices::Create({{"prefs", "memory"},
                                                {"clock", "fixed"},
                                                {"notifications", "memory"},
                                                {"ads", "none"},
                                                {"reachability", "none"},
                                                {"opener", "none"},
                                                {"download", "scripted"}},
                                               ::testing::TempDir(), world->mainThread()));
        // Only a raw pointer is handed over; the fixture's services member still owns the object
        // and has to outlive its use.
        game::GameServices::Set(services.get());
        ASSERT_TRUE(Load("flow_registry"));
    }
    void TearDown() override {
        // The base goes first, so the asset folder stays on disk until its teardown is done.
        GameTest::TearDown();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

// A text the table has no row for keeps the text placed in the scene, in every language, while
// the rows it has are written.
TEST_F(DamagedTextTableTest, AMissingRowKeepsThePlacedText) {
    // Four entries for languages 0 to 3. Language 4 must never index this array; the conditional
    // below takes the shaper branch for it instead.
    const char* const message[] = {"Quit?", "Quitter ?", "Stoppen?", "¿Salir?"};
    for (int language = 0; language < 5; ++language) {
        SCOPED_TRACE(language);
        game::Toolbox::Prefs()->language = language;
        ASSERT_TRUE(Load("texts_screens"));
        Frames(1);
        auto* quit = Find<game::QuitGameEventListner>();
        ASSERT_NE(quit, nullptr);
        quit->gameObject().SetActive(false);
        quit->gameObject().SetActive(true); // enabled in the language now chosen
        EXPECT_EQ(quit->message->GetText(),
                  language == 4 ? services->arabicShaper->Shape("خروج؟") : std::string(message[language]));
        // "placed" is not in the table written by SetUp, so it can only be the text the scene came
        // with.
        EXPECT_EQ(quit->no->GetText(), "placed");
    }
}

} // namespace
