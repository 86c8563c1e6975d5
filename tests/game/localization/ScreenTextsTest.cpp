/*
 * Checks the texts the game writes on its screens, in all five languages, against a separate JSON
 * copy and a list of level names. SetUp loads the scenes and finds the screen components; Screens
 * then pairs each one with its setter and its text fields, named as in the tables. The tests fill
 * the fields with "placed", set the language preference and run a setter, so that a field left
 * alone can be told from one that was written. The rest covers the map that ties fields to table
 * rows: the shipped one must be free of errors, and faulty, missing or mismatched ones must be
 * logged while the texts stay.
 */
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/FieldType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Resources.h"
#include "game/GameFixture.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/localization/IntroLanguageHandler.h"
#include "game/localization/LanguageHandler.h"
#include "game/localization/ScreenTextMap.h"
#include "game/localization/TextTable.h"
#include "game/menus/AboutUsController.h"
#include "game/menus/QuitGameEventListner.h"
#include "game/menus/SettingsMenuEventListner.h"
#include "game/progression/LevelSelectionMenuEventListner.h"

namespace {

// A copy of the texts every screen must show, kept apart from the game's own tables.
struct ExpectedRow {
    std::string field;
    // Indexed by the language number, 0 to 4, with Arabic last.
    std::vector<std::string> texts;
    // False for an Arabic cell that is shown exactly as written.
    bool shapeArabic = true;
};
using Expected = std::map<std::string, std::vector<ExpectedRow>>;

// Rows keep the order of the file, because the table test compares them one by one. Screens come
// out sorted by name, since Expected is a map. A row without an "arabic" entry counts as shaped. A
// missing file makes the parse throw, which fails the test.
Expected LoadExpected() {
    std::ifstream in(std::string(TRELLUNE_FIXTURE_DIR) + "/game/localization/screen_texts.json");
    const nlohmann::json j = nlohmann::json::parse(in);
    Expected out;
    for (auto it = j.begin(); it != j.end(); ++it)
        for (const auto& row : it.value())
            out[it.key()].push_back({row["field"].get<std::string>(), row["texts"].get<std::vector<std::string>>(),
                                     row.value("arabic", "shaped") != "unshaped"});
    return out;
}

class ScreenTextsTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(Load("flow_registry"));
        ASSERT_TRUE(Load("texts_screens"));
        Frames(1);
        // Looked up after both scenes are loaded and a frame has run.
        texts = game::Toolbox::Texts();
        prefs = game::Toolbox::Prefs();
        ASSERT_NE(texts, nullptr);
        settings = Find<game::SettingsMenuEventListner>();
        quit = Find<game::QuitGameEventListner>();
        about = Find<game::AboutUsController>();
        intro = Find<game::IntroLanguageHandler>();
        levels = Find<game::LevelSelectionMenuEventListner>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use these
        // pointers unchecked.
        ASSERT_TRUE(settings && quit && about && intro && levels);
    }
    // Expected Arabic is computed with the shaper service, so the fixture can hold plain letters.
    std::string Shaped(const std::string& s) const { return services->arabicShaper->Shape(s); }

    // Each screen with its setter and its text fields under the names the tables use.
    struct Screen {
        // Names both the table file and the entry in the JSON copy.
        std::string table;
        // Takes no language; the preference has to be set before it is called.
        std::function<void()> apply;
        // Keyed by the row's field name, which lets a test go from a table row to the text it
        // should fill.
        std::map<std::string, engine::Text*> fields;
    };
    // Built anew on each call from the components found at that time, so a list must not be kept
    // across a Restart. The intro screen is written through its own component, the other four
    // through the language handler.
    std::vector<Screen> Screens() {
        return {
            {"SettingsMenu",
             [this] { texts->Set_Settings_TxtLanguage(settings); },
             {{"achievementTxt", settings->achievementTxt.Get()},
              {"signInTxt", settings->signInTxt.Get()},
              {"fbTxt", settings->fbTxt.Get()},
              {"graphicsQualityTxt", settings->graphicsQualityTxt.Get()},
              {"languageTxt", settings->languageTxt.Get()},
              {"privacyPolicyTxt", settings->privacyPolicyTxt.Get()}}},
            {"QuitMenu",
             [this] { texts->Set_QuitMenu_TxtLanguage(quit); },
             {{"message", quit->message.Get()}, {"yes", quit->yes.Get()}, {"no", quit->no.Get()}}},
            {"AboutUsMenu",
             [this] { texts->Set_aboutusMenu_TxtLanguage(about); },
             {{"test1", about->test1.Get()},
              {"test2", about->test2.Get()},
              {"test3", about->test3.Get()},
              {"test4", about->test4.Get()},
              {"test5", about->test5.Get()},
              {"test6", about->test6.Get()}}},
            {"IntroMenu", [this] { intro->Set_TxtLanguage(); }, {{"t1", intro->t1.Get()}, {"t2", intro->t2.Get()}}},
            {"LevelSelectionMenu", [this] { texts->Set_LevelSelectionMenu_TxtLanguage(levels); }, Titles()},
        };
    }

    // These point at objects the fixture does not own. After a Restart, a test must look up again
    // whichever of them it uses.
    game::LanguageHandler* texts = nullptr;
    game::UserPrefs* prefs = nullptr;
    game::SettingsMenuEventListner* settings = nullptr;
    game::QuitGameEventListner* quit = nullptr;
    game::AboutUsController* about = nullptr;
    game::IntroLanguageHandler* intro = nullptr;
    game::LevelSelectionMenuEventListner* levels = nullptr;

private:
    std::map<std::string, engine::Text*> Titles() const {
        // The keys run from "titles[0]" upwards, the form in which the table names the rows of a
        // list.
        std::map<std::string, engine::Text*> fields;
        for (size_t i = 0; i < levels->titles.size(); ++i)
            fields["titles[" + std::to_string(i) + "]"] = levels->titles[i].Get();
        return fields;
    }
};

TEST_F(ScreenTextsTest, TheGameTablesHoldExactlyTheTextsOfEveryScreen) {
    const Expected expected = LoadExpected();
    ASSERT_EQ(expected.size(), 9u);
    for (const auto& [screen, rows] : expected) {
        SCOPED_TRACE(screen);
        std::string error;
        const std::string file = world->resources().ResolveAsset("Texts/" + screen + ".tsv");
        const std::optional<game::TextTable> table = game::TextTable::Load(file, error);
        ASSERT_TRUE(table) << error;
        // Fatal, because the loop below indexes both lists with the same i.
        ASSERT_EQ(table->rows().size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const game::TextTable::Row& row = table->rows()[i];
            EXPECT_EQ(row.field, rows[i].field);
            // Copied into a vector so that both sides have the same type; all the languages are
            // then compared at once.
            EXPECT_EQ(std::vector<std::string>(row.texts.begin(), row.texts.end()), rows[i].texts) << row.field;
            EXPECT_EQ(row.shapeArabic, rows[i].shapeArabic) << row.field;
        }
    }
}

TEST_F(ScreenTextsTest, EverySetterWritesItsScreenInEveryLanguage) {
    const Expected expected = LoadExpected();
    for (int language = 0; language < 5; ++language) {
        for (Screen& screen : Screens()) {
            SCOPED_TRACE(screen.table + " in language " + std::to_string(language));
            // Put back before each language, so a text left over from the previous one cannot pass
            // for a fresh write.
            for (auto& [field, text] : screen.fields) text->SetText("placed");
            prefs->language = language;
            screen.apply();
            // The handler must have taken over the preference during the call, also when the intro
            // screen made it.
            EXPECT_EQ(texts->currentLanguage, language);
            int written = 0;
            for (const ExpectedRow& row : expected.at(screen.table)) {
                auto it = screen.fields.find(row.field);
                // A table may hold rows that are not among the screen's fields, such as the
                // quality names in SettingsMenu, which are read through a getter.
                if (it == screen.fields.end()) continue;
                const std::string& text = row.texts[static_cast<size_t>(language)];
                // Only Arabic is ever shaped, and then only if the row asks for it; other
                // languages must match the table exactly.
                EXPECT_EQ(it->second->GetText(), language == 4 && row.shapeArabic ? Shaped(text) : text) << row.field;
                ++written;
            }
            // The other direction of the skip above: a field without a row in the copy would leave
            // the count short.
            EXPECT_EQ(written, static_cast<int>(screen.fields.size())) << "every field has its row";
        }
    }
}

// A level's title names the scenery its description asks for, whatever the language: the
// tables once titled the snow level "autumn" and the autumn level "snow" in four of them.
TEST_F(ScreenTextsTest, EachLevelIsTitledAfterItsSceneryInEveryLanguage) {
    // Keyed by the theme in the level files, with the names in language order, so the expected
    // title follows the scenery and not the row's position in the table.
    const std::map<std::string, std::vector<std::string>> scenery = {
        {"piano", {"PIANO", "PIANO", "PIANO", "PIANO", "البيانو"}},
        {"snow", {"SNOW", "NEIGE", "SNEEUW", "NIEVE", "الثلج"}},
        {"spring", {"SPRING", "PRINTEMPS", "DE LENTE", "PRIMAVERA", "الربيع"}},
        {"city", {"CITY", "VILLE", "STAD", "CIUDAD", "المدينة"}},
        {"forest", {"FOREST", "FORÊT", "BOS", "BOSQUE", "الغابة"}},
        {"autumn", {"AUTUMN", "L'AUTOMNE", "HERFST", "OTOÑO", "الخريف"}},
        {"pirate", {"PIRATE", "PIRATE", "PIRAAT", "PIRATA", "القراصنة"}},
        {"space", {"SPACE", "ESPACE", "RUIMTE", "ESPACIO", "الفضاء"}},
        {"lostland", {"LOST LAND", "TERRES PERDUES", "VERLOREN LAND", "TIERRA PERDIDA", "الارض المفقودة"}},
    };
    ASSERT_EQ(levels->titles.size(), 9u);
    for (size_t level = 0; level < levels->titles.size(); ++level) {
        // Level files count from 1 and titles from 0: titles[0] belongs to level1.json.
        std::ifstream in(std::string(TRELLUNE_ASSET_DIR) + "/levels/level" + std::to_string(level + 1) + ".json");
        ASSERT_TRUE(in) << "level " << level + 1;
        const std::string theme = nlohmann::json::parse(in).at("theme").get<std::string>();
        // Reports an unknown theme by name, where the at() below would throw.
        ASSERT_EQ(scenery.count(theme), 1u) << theme;
        for (int language = 0; language < 5; ++language) {
            SCOPED_TRACE("level " + std::to_string(level + 1) + " (" + theme + ") in language " +
                         std::to_string(language));
            prefs->language = language;
            texts->Set_LevelSelectionMenu_TxtLanguage(levels);
            const std::string& name = scenery.at(theme)[static_cast<size_t>(language)];
            EXPECT_EQ(levels->titles[level]->GetText(), language == 4 ? Shaped(name) : name);
        }
    }
}

TEST_F(ScreenTextsTest, ALanguageOutsideTheFiveLeavesEveryTextAsPlaced) {
    // 5 is the first number past the last language and -1 the one just below the first; 7 lies
    // further out.
    for (const int language : {7, -1, 5}) {
        SCOPED_TRACE(language);
        for (Screen& screen : Screens()) {
            for (auto& [field, text] : screen.fields) text->SetText("placed");
            prefs->language = language;
            screen.apply();
            for (auto& [field, text] : screen.fields)
                EXPECT_EQ(text->GetText(), "placed") << screen.table << " " << field;
        }
        // The getters have no placed text to leave alone, so they answer with no value, or with an
        // empty string for the loading caption. The preference still holds the invalid language
        // here.
        EXPECT_EQ(texts->CharacterMenu_GetButtonTxt(0), std::nullopt);
        EXPECT_EQ(texts->SettingsMenu_GetQualityTxt(1), std::nullopt);
        EXPECT_EQ(texts->LoadingMenu_GetLoadingTxt(), "");
    }
}

TEST_F(ScreenTextsTest, ArabicIsShapedWithItsDigitsAndItsUnshapedCellsStayAsWritten) {
    // Shaped: joined presentation forms, not the letters as stored, and Arabic-Indic digits.
    prefs->language = 4;
    texts->Set_QuitMenu_TxtLanguage(quit);
    // Shows that shaping really changes this text; otherwise the next comparison would also hold
    // for a setter that did no shaping.
    EXPECT_NE(quit->message->GetText(), "هل تريد إنهاء اللعبة؟");
    EXPECT_EQ(quit->message->GetText(), Shaped("هل تريد إنهاء اللعبة؟"));
    const std::string offer = game::LanguageHandler::ShapeArabic("احصل على 10 مكعبات");
    // The digits stay in the order 1, 0 within the shaped string.
    EXPECT_NE(offer.find("\u0661\u0660"), std::string::npos) << "10 in Arabic-Indic digits";
    EXPECT_EQ(offer.find("10"), std::string::npos);
    // The cells kept unshaped: the result titles, the quality names and the loading caption.
    const Expected expected = LoadExpected();
    std::vector<std::string> unshaped;
    for (const auto& [screen, rows] : expected)
        for (const ExpectedRow& row : rows)
            if (!row.shapeArabic) unshaped.push_back(screen + "." + row.field);
    // The order counts: screens sorted by name, and within a screen the rows as the fixture lists
    // them.
    EXPECT_EQ(unshaped,
              (std::vector<std::string>{"LevelCompleteMenu.title", "LevelCompleteMenu.goldTitle", "LevelFailMenu.title",
                                        "LoadingMenu.loading", "SettingsMenu.quality[0]", "SettingsMenu.quality[1]",
                                        "SettingsMenu.quality[2]", "SettingsMenu.quality[3]"}));
    // The language is still Arabic from the start of the test, so these getters read the Arabic
    // column.
    EXPECT_EQ(texts->SettingsMenu_GetQualityTxt(2), "جيد");
    EXPECT_EQ(texts->LoadingMenu_GetLoadingTxt(), "...جار التحميل");
    // For contrast, a getter whose cell is marked for shaping.
    EXPECT_EQ(texts->CharacterMenu_GetButtonTxt(0), Shaped("مجهز"));
}

} // namespace

namespace {

using engine::LogCapture;
using engine::LogLevel;

TEST_F(ScreenTextsTest, TheShippedMapNamesOnlyRealScreensFieldsAndRows) {
    // Opened before the map is parsed, since the parser reports a bad line through the log. Any
    // entry at all becomes a failure below.
    LogCapture logs;
    std::string error;
    const std::string file = world->resources().ResolveAsset("Texts/ScreenFields.tsv");
    const std::optional<std::string> text = engine::ReadTextFile(file, error);
    ASSERT_TRUE(text) << error;
    // The type registry lets the parser check each screen and field name against the registered
    // components.
    const game::ScreenTextMap map = game::ScreenTextMap::Parse(*text, "Texts/ScreenFields.tsv", world->types());
    for (const engine::LogEntry& e : logs.Entries()) ADD_FAILURE() << e.text;
    std::vector<std::string> screens;
    for (const auto& [name, screen] : map.screens()) {
        screens.push_back(name);
        for (const game::ScreenTextMap::Entry& e : screen.entries) {
            const std::optional<game::TextTable> table =
                game::TextTable::Load(world->resources().ResolveAsset("Texts/" + e.table + ".tsv"), error);
            ASSERT_TRUE(table) << error;
            // A list field has one row per element, so its map line gives the bare name. For a row
            // named "titles" the table is searched for "titles[0]".
            const bool list = e.field->type->kind == engine::FieldKind::List;
            EXPECT_TRUE(table->Find(list ? e.row + "[0]" : e.row)) << name << "." << e.field->name;
        }
    }
    // Every screen whose component keeps its own text fields; the popups name theirs in PopupTexts.
    EXPECT_EQ(screens, (std::vector<std::string>{
                           "AboutUsController", "CalibrationEventListner", "ConsentHandler", "CubesMenuEventListner",
                           "GoldMenuEventListner", "IntroLanguageHandler", "LevelCompleteEventListner",
                           "LevelFailEventListner", "LevelSelectionMenuEventListner", "PracticeMenu",
                           "QuitGameEventListner", "SettingsMenuEventListner", "TryAgainEventListner"}));
}

TEST_F(ScreenTextsTest, AMapLineNamingAnUnknownScreenOrFieldIsLoggedOnceAndTheOtherLinesStillApply) {
    // Replaced before the first setter call of this test, so that the setters work from the faulty
    // map.
    texts->screenFieldsAsset = "localization/ScreenFieldsFaulty.tsv";
    for (Screen& screen : Screens())
        for (auto& [field, text] : screen.fields) text->SetText("placed");
    prefs->language = 1;
    LogCapture logs;
    // The second round must add no messages: each problem is reported once, not once per call.
    for (int i = 0; i < 2; ++i) {
        texts->Set_QuitMenu_TxtLanguage(quit);
        texts->Set_Settings_TxtLanguage(settings);
        texts->Set_aboutusMenu_TxtLanguage(about);
    }
    // Lines without a fault still apply, even for a screen that has other lines left out: the
    // message is in French, while yes and no stay as placed.
    EXPECT_EQ(quit->message->GetText(), "Voulez-vous quitter le jeu?");
    EXPECT_EQ(quit->yes->GetText(), "placed");
    EXPECT_EQ(quit->no->GetText(), "placed");
    EXPECT_EQ(settings->fbTxt->GetText(), "Facebook");
    EXPECT_EQ(settings->achievementTxt->GetText(), "placed");
    // This screen has no line in the map at all, which is logged as an error of its own.
    EXPECT_EQ(about->test1->GetText(), "placed");
    const std::string f = "localization/ScreenFieldsFaulty.tsv";
    for (const std::string& line : {
             f + ":3: no screen named QuitGameEventListnr; the line is left out",
             f + ":4: QuitGameEventListner has no text field named yess; the line is left out",
             f + ":5: SettingsMenuEventListner has no text field named currentQuality; the line is left out",
             f + ":7: expected a screen, a table, a field and a row, found 3 cells; the line is left out",
             "LanguageHandler: " + f + ":6: Texts/QuitMenu.tsv has no row nope for QuitGameEventListner.no",
             "LanguageHandler: " + f + " has no line for AboutUsController; its texts stay as placed",
         })
        EXPECT_EQ(logs.Count(LogLevel::Error, line), 1) << line;
    // Together with the single count of each line above, this rules out any further message.
    EXPECT_EQ(logs.Entries().size(), 6u);
}

TEST_F(ScreenTextsTest, AMissingOrHeaderlessMapLeavesEveryTextAsPlaced) {
    struct Case {
        std::string asset, error;
    };
    // The first file does not exist. The second does, but it is a table of texts, so its first
    // line is not the header a map needs.
    const Case cases[] = {
        {"Texts/Missing.tsv", "LanguageHandler: Texts/Missing.tsv: not found; every screen keeps the scene's texts"},
        {"Texts/QuitMenu.tsv",
         "Texts/QuitMenu.tsv:1: the first line must be the header \"screen table field row\"; "
         "every screen keeps the scene's texts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset);
        // Each case starts in a fresh world, so no map read for the case before, or error already
        // reported, carries over.
        Restart();
        ASSERT_TRUE(Load("flow_registry"));
        ASSERT_TRUE(Load("texts_screens"));
        Frames(1);
        // The pointers from SetUp belong to the world before the restart. The two used here are
        // looked up again, and the preferences are fetched directly below.
        texts = game::Toolbox::Texts();
        quit = Find<game::QuitGameEventListner>();
        texts->screenFieldsAsset = c.asset;
        game::Toolbox::Prefs()->language = 2;
        quit->message->SetText("placed");
        LogCapture logs;
        texts->Set_QuitMenu_TxtLanguage(quit);
        // A second call, to show that the failure is remembered: one entry is expected for both.
        texts->Set_QuitMenu_TxtLanguage(quit);
        EXPECT_EQ(quit->message->GetText(), "placed");
        ASSERT_EQ(logs.Entries().size(), 1u);
        EXPECT_EQ(logs.Entries()[0].text, c.error);
    }
}

TEST_F(ScreenTextsTest, ASetterGivenAnotherScreenLogsAndLeavesItsTexts) {
    prefs->language = 3;
    settings->achievementTxt->SetText("placed");
    LogCapture logs;
    // The setter accepts any component, so the wrong kind of screen is found out at run time, by
    // its type.
    texts->Set_QuitMenu_TxtLanguage(settings);
    // A null screen is passed over without a message, which is why a single entry is expected at
    // the end.
    texts->Set_QuitMenu_TxtLanguage(nullptr);
    EXPECT_EQ(settings->achievementTxt->GetText(), "placed");
    EXPECT_TRUE(logs.Contains(LogLevel::Error,
                              "LanguageHandler: SettingsMenuEventListner is not a QuitGameEventListner; its texts "
                              "stay as placed"));
    EXPECT_EQ(logs.Entries().size(), 1u);
}

} // namespace
