/*
 * Short scripts are handed to InputScript::Parse as text, and the tests check either the refusal
 * or the commands that come out. A refused script gives a result that tests false and fills the
 * error string with the script's name, the line number and what was expected. An accepted one
 * gives its commands in the order of the lines.
 */
#include <gtest/gtest.h>
#include <string>

#include "tools/common/InputScript.h"

namespace {

using tools::InputScript;
using Kind = tools::ScriptCommand::Kind;

// Numbers out of every range a command takes are refused with the line and the usage, never
// converted first (a frame count of 1e100 does not fit an int).
TEST(InputScript, RefusesNumbersOutOfRangeNamingTheLine) {
    // A line to refuse and the complete message it must give.
    struct Case {
        std::string line;
        std::string error;
    };
    // A hundred eights are about 8.9e99: a double holds that, but no integer type does.
    const std::string huge(100, '8');
    // The rows with nan and inf matter because number readers commonly accept both words, and nan
    // compares false with everything, so a bare "less than 1" check would let it through.
    const Case cases[] = {
        {"frames " + huge, "s.txt:2: frames takes a whole number of frames, 1 or more"},
        {"frames 1e300", "s.txt:2: frames takes a whole number of frames, 1 or more"},
        {"frames 2.5", "s.txt:2: frames takes a whole number of frames, 1 or more"},
        {"frames 0", "s.txt:2: frames takes a whole number of frames, 1 or more"},
        {"frames nan", "s.txt:2: frames takes a whole number of frames, 1 or more"},
        {"wait " + huge, "s.txt:2: wait takes seconds, a number such as 1.5"},
        {"wait inf", "s.txt:2: wait takes seconds, a number such as 1.5"},
        {"wait -1", "s.txt:2: wait takes seconds, a number such as 1.5"},
        {"set-clock +" + huge, "s.txt:2: set-clock takes +SECONDS, such as +600"},
        {"autoplay-miss 0", "s.txt:2: autoplay-miss takes a turn, a whole number 1 or more"},
        {"autoplay-miss " + huge, "s.txt:2: autoplay-miss takes a turn, a whole number 1 or more"},
        {"autoplay-miss", "s.txt:2: expected: autoplay-miss K"},
        {"autoplay 40", "s.txt:2: expected: autoplay"},
        {"wait-log 0 \"x\"", "s.txt:2: wait-log takes seconds, a number such as 30"},
        {"wait-log 5 x", "s.txt:2: expected: wait-log SECONDS \"TEXT\""},
        {"expect-text \"\" \"x\"", "s.txt:2: expect-text takes a PATH, not an empty one"},
        {"press \"\"", "s.txt:2: press takes a PATH, not an empty one"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse("tap\n" + c.line + "\nquit\n", "s.txt", error)) << c.line;
        EXPECT_EQ(error, c.error) << c.line;
    }
}

TEST(InputScript, ReadsTheLargestCountsItTakes) {
    std::string error;
    // The half second also checks precision: near ten million a float moves in steps of 1 and
    // would lose it.
    const auto script = InputScript::Parse("frames 9999999\nwait 9999999.5\nset-clock +600\n", "s.txt", error);
    // The result is dereferenced from here on, so a refused script has to end the test, with the
    // parser's message.
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->commands().size(), 3u);
    EXPECT_EQ(script->commands()[0].kind, Kind::Frames);
    EXPECT_EQ(script->commands()[0].frames, 9'999'999);
    EXPECT_DOUBLE_EQ(script->commands()[1].seconds, 9'999'999.5);
    // The clock's step lands in the same seconds field that wait uses, without its plus sign.
    EXPECT_DOUBLE_EQ(script->commands()[2].seconds, 600);
}

// The autoplay's two forms: all turns, or one left out.
TEST(InputScript, ReadsTheAutoplayAndTheTurnItLeavesOut) {
    std::string error;
    const auto script = InputScript::Parse("autoplay-miss 40\nautoplay\n", "s.txt", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->commands().size(), 2u);
    // Both spellings give the same kind and differ in missTurn alone. There 0 means that no turn
    // is left out, which cannot be mistaken for a turn because "autoplay-miss 0" is refused.
    EXPECT_EQ(script->commands()[0].kind, Kind::Autoplay);
    EXPECT_EQ(script->commands()[0].missTurn, 40);
    EXPECT_EQ(script->commands()[1].kind, Kind::Autoplay);
    EXPECT_EQ(script->commands()[1].missTurn, 0);
}

} // namespace
