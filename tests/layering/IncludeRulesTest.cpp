/*
 * Holds the include rules against two kinds of input: the real source tree, where the tree-wide
 * queries must come back empty, and hand-written include lines with a known verdict. The table
 * cases take the path a scanned file would: Parse turns a file's path and text into Include
 * records, and Violation judges one record by where its two sides lie. Verdicts are compared as
 * whole texts, so a change in the wording of a message has to be made in the table too.
 */
#include <gtest/gtest.h>

#include "layering/IncludeRules.h"

using layering::Include;
using layering::IncludeRules;

namespace {

// Built anew on each call from the source root that the build passes in as a macro, so the tests
// share no state.
IncludeRules Rules() { return IncludeRules(TRELLUNE_SOURCE_DIR); }

// Puts each entry on its own line, so a failed expectation shows the whole list at once. An empty
// list gives an empty text.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// One row of the table: the including file's path from the source root, a single include line as
// it would stand in that file, and the exact message expected.
struct IncludeCase {
    const char* file;
    const char* line;
    const char* violation; // "" when allowed
};
// Carries only the parameter; the rules are built in the test body.
class IncludeLines : public ::testing::TestWithParam<IncludeCase> {};

} // namespace

TEST(IncludeRules, TheSourceTreeKeepsTheLayers) {
    const auto violations = Rules().LayerViolations();
    // The list is streamed into the failure message, so one run names every include that has to
    // change, not just the first.
    EXPECT_TRUE(violations.empty()) << Joined(violations);
}

TEST(IncludeRules, EveryFolderOfTheGameHasAPlaceInTheOrder) {
    const auto unordered = Rules().UnorderedGameFolders();
    EXPECT_TRUE(unordered.empty()) << "add them to the order of game's folders:\n" << Joined(unordered);
    // The order runs from the bottom up: a folder may include those before it in the list, not
    // those after it. The front is therefore the folder that all others may use and that may
    // itself use none of them.
    EXPECT_EQ(IncludeRules::GameFolderOrder().front(), "foundation");
}

TEST(IncludeRules, ComponentHeadersDoNotReachTheJsonLibrary) {
    const auto headers = Rules().HeadersReachingJson();
    EXPECT_TRUE(headers.empty()) << "only the scene code's .cpp files include nlohmann/json.hpp:\n" << Joined(headers);
}

TEST(IncludeRules, ParsesIncludeLinesOnlyOutsideComments) {
    const auto includes = IncludeRules::Parse("engine/x.cpp",
                                              "#include \"game/a.h\"\n"
                                              "  #  include <game/b.h>  // why\n"
                                              "// #include \"game/c.h\"\n"
                                              "/* a comment\n"
                                              "#include \"game/d.h\"\n"
                                              "*/\n"
                                              "#include_next <e.h>\n"
                                              "#include \"engine/f.h\" /* trailing */\n");
    // An assertion rather than an expectation, because the indexing below would run past the end
    // of a shorter list.
    ASSERT_EQ(includes.size(), 3u);
    EXPECT_EQ(includes[0].target, "game/a.h");
    EXPECT_EQ(includes[0].line, 1);
    EXPECT_FALSE(includes[0].angled);
    EXPECT_EQ(includes[1].target, "game/b.h");
    EXPECT_TRUE(includes[1].angled);
    EXPECT_EQ(includes[2].target, "engine/f.h");
    EXPECT_EQ(includes[2].line, 8);
}

TEST_P(IncludeLines, AreJudgedByTheLayerOfBothSides) {
    const IncludeRules rules = Rules();
    const auto includes = IncludeRules::Parse(GetParam().file, GetParam().line);
    // Guards the index below, and also catches a row whose include line does not parse, which
    // could otherwise pass for an allowed one.
    ASSERT_EQ(includes.size(), 1u);
    // Violation gives no value for an allowed include; value_or turns that into the empty text
    // which the allowed rows of the table carry.
    EXPECT_EQ(rules.Violation(includes[0]).value_or(""), GetParam().violation);
}

// Relative targets count from the including file's folder: "../../game/GameTypes.h" in engine/core
// is game/GameTypes.h, and so refused. Angle brackets exempt nothing, as the platform/Clock.h row
// shows. Inside game/ the first folder decides: game/play/run may include game/play/sound, and its
// messages say game/play. Cases are named by their index, since paths hold characters that
// GoogleTest does not accept in a test name; a row put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, IncludeLines,
    ::testing::Values(
        IncludeCase{"engine/core/Engine.cpp", "#include \"game/play/decor/Rotate.h\"", "engine may not include game"},
        IncludeCase{"engine/core/Engine.h", "#include <platform/Clock.h>", "engine may not include platform"},
        IncludeCase{"engine/core/Engine.h", "#include \"../../game/GameTypes.h\"", "engine may not include game"},
        IncludeCase{"engine/core/Engine.cpp", "#include \"engine/core/Log.h\"", ""},
        IncludeCase{"engine/core/Engine.cpp", "#include \"Log.h\"", ""},
        IncludeCase{"platform/clock/Clock.h", "#include \"game/foundation/Toolbox.h\"",
                    "platform may not include game"},
        IncludeCase{"platform/clock/Clock.h", "#include \"engine/core/Log.h\"", ""},
        IncludeCase{"game/GameTypes.cpp", "#include \"platform/x.h\"", ""},
        IncludeCase{"game/GameTypes.cpp", "#include \"app/AppRunner.h\"", "game may not include app"},
        IncludeCase{"tools/levelgen/main.cpp", "#include \"game/GameTypes.h\"", ""},
        IncludeCase{"tools/levelgen/main.cpp", "#include \"app/AppOptions.h\"", "tools may not include app"},
        IncludeCase{"tests/engine/core/TimeTest.cpp", "#include \"app/AppOptions.h\"", "tests may not include app"},
        IncludeCase{"bench/frame_bench.cpp", "#include \"app/AppOptions.h\"", "bench may not include app"},
        // Test helpers live under tests/ with the same folder names as the layers.
        IncludeCase{"tests/game/GameFixture.h", "#include \"engine/EngineFixture.h\"", ""},
        IncludeCase{"app/main.cpp", "#include \"app/AppRunner.h\"", ""},
        IncludeCase{"app/main.cpp", "#include \"game/GameTypes.h\"", ""},
        // The harness sits on the app; only main.cpp brings it into the game's start-up.
        IncludeCase{"app/main.cpp", "#include \"harness/Harness.h\"", ""},
        IncludeCase{"app/AppRunner.cpp", "#include \"harness/Harness.h\"", "app may not include harness"},
        IncludeCase{"app/FrameLoop.h", "#include \"../harness/ScriptPlayer.h\"", "app may not include harness"},
        IncludeCase{"harness/Gallery.cpp", "#include \"app/Backends.h\"", ""},
        IncludeCase{"game/flow/LevelStarter.cpp", "#include \"harness/autoplay/AutoPlayer.h\"",
                    "game may not include harness"},
        IncludeCase{"engine/core/Engine.cpp", "#include \"harness/Harness.h\"", "engine may not include harness"},
        IncludeCase{"tools/levelgen/main.cpp", "#include \"harness/Harness.h\"", "tools may not include harness"},
        IncludeCase{"bench/LevelSession.cpp", "#include \"harness/autoplay/AutoPlayer.h\"", ""},
        // Inside game/ a folder includes only itself and the folders below it.
        IncludeCase{"game/play/run/GameplayScript.cpp", "#include \"game/timing/TapClock.h\"", ""},
        IncludeCase{"game/play/run/GameplayScript.cpp", "#include \"game/play/sound/SoundManager.h\"", ""},
        IncludeCase{"game/play/run/GameplayScript.cpp", "#include \"../sound/SoundManager.h\"", ""},
        IncludeCase{"game/play/run/GameplayScript.cpp", "#include \"game/flow/GameManager.h\"",
                    "game/play may not include game/flow, which sits above it"},
        IncludeCase{"game/foundation/UserPrefs.cpp", "#include \"game/progression/PracticeSession.h\"",
                    "game/foundation may not include game/progression, which sits above it"},
        IncludeCase{"game/timing/TurnTiming.cpp", "#include \"../play/run/GameplayScript.h\"",
                    "game/timing may not include game/play, which sits above it"},
        IncludeCase{"game/progression/ResultScreen.cpp", "#include \"game/menus/MenuHandler.h\"", ""},
        IncludeCase{"game/newfolder/Thing.cpp", "#include \"game/foundation/Toolbox.h\"",
                    "game/newfolder has no place in the order of game's folders"},
        // The list of all components and the registry's wiring sit above every folder.
        IncludeCase{"game/GameTypes.cpp", "#include \"game/progression/PracticeSession.h\"", ""},
        IncludeCase{"game/foundation/Toolbox.h", "#include \"game/GameTypes.h\"",
                    "game/foundation may not include game/GameTypes.h, which sits above every folder"},
        // The text service fills screens from data, so it includes none of them.
        IncludeCase{"game/localization/LanguageHandler.cpp", "#include \"game/menus/MenuHandler.h\"",
                    "game/localization may not include game/menus, which sits above it"},
        IncludeCase{"game/localization/LanguageHandler.cpp", "#include \"game/flow/GameManager.h\"",
                    "game/localization may not include game/flow, which sits above it"},
        IncludeCase{"game/localization/TextTable.cpp", "#include \"game/menus/MenuHandler.h\"",
                    "game/localization may not include game/menus, which sits above it"},
        // Tests mirror the folders and may include any of them.
        IncludeCase{"tests/game/timing/TurnTimingTest.cpp", "#include \"game/progression/PracticeSession.h\"", ""}),
    [](const auto& info) { return std::to_string(info.index); });
