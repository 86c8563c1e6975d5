/*
 * Holds the engine's JSON reader to the behaviour of the nlohmann library. JsonDocument::Parse is
 * the quick path, which returns null for text it does not take, while Resources::ParseJson gives
 * the final answer with an error text. ExpectSame walks both trees side by side, and the tests
 * feed it hand-picked texts, asset files and a converted library value. Malformed texts must
 * produce the library's own message, and nesting has a separate limit.
 */
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/scene/JsonDocument.h"
#include "engine/scene/Resources.h"

namespace {

using engine::JsonValue;
using nlohmann::json;

// The same tree as the JSON library's: kinds, values, keys and their order.
void ExpectSame(const JsonValue& ours, const json& lib, const std::string& where) {
    // Adds the path of the current node to failure messages, so a mismatch deep in a file can be
    // found.
    SCOPED_TRACE(where);
    // The library's type decides which check runs, so a value of another kind on our side fails
    // instead of being converted.
    switch (lib.type()) {
    case json::value_t::null: EXPECT_TRUE(ours.isNull()); break;
    case json::value_t::boolean:
        ASSERT_TRUE(ours.isBool());
        EXPECT_EQ(ours.boolean(), lib.get<bool>());
        break;
    // The library stores whole numbers with a minus sign as signed and those without as unsigned,
    // so -1 and 1 are different kinds here and our reader must make the same choice.
    case json::value_t::number_integer:
        ASSERT_EQ(ours.kind(), JsonValue::Kind::Integer);
        EXPECT_EQ(ours.integer(), lib.get<std::int64_t>());
        break;
    case json::value_t::number_unsigned:
        ASSERT_EQ(ours.kind(), JsonValue::Kind::Unsigned);
        EXPECT_EQ(ours.unsignedInteger(), lib.get<std::uint64_t>());
        break;
    case json::value_t::number_float: {
        ASSERT_EQ(ours.kind(), JsonValue::Kind::Float);
        const double a = ours.number(), b = lib.get<double>();
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << a << " against " << b; // bit for bit, -0 too
        break;
    }
    case json::value_t::string:
        ASSERT_TRUE(ours.isString());
        EXPECT_EQ(ours.str(), lib.get<std::string>());
        break;
    case json::value_t::array:
        ASSERT_TRUE(ours.isArray());
        // Sizes are asserted first, as the loop indexes our side by the library's length.
        ASSERT_EQ(ours.size(), lib.size());
        for (size_t i = 0; i < lib.size(); ++i) ExpectSame(ours[i], lib[i], where + "/" + std::to_string(i));
        break;
    case json::value_t::object: {
        ASSERT_TRUE(ours.isObject());
        ASSERT_EQ(ours.size(), lib.size());
        size_t i = 0;
        // The library's objects iterate in sorted key order, so walking ours by index alongside
        // also proves that its members are sorted.
        for (auto it = lib.begin(); it != lib.end(); ++it, ++i) {
            EXPECT_EQ(std::string(ours[i].key()), it.key());
            ExpectSame(ours[i], *it, where + "/" + it.key());
            ASSERT_NE(ours.Find(it.key()), nullptr);
            // The addresses are compared, so looking up a key must lead to the very element that
            // the index gives and not to an equal one.
            EXPECT_EQ(ours.Find(it.key()), &ours[i]);
        }
        EXPECT_EQ(ours.Find("no such key"), nullptr);
        break;
    }
    default: FAIL() << "unexpected kind";
    }
}

struct Text {
    const char* name;
    std::string text;
    bool quick; // read by the quick reader itself, not handed to the library
};

class WellFormed : public ::testing::TestWithParam<Text> {};

TEST_P(WellFormed, ReadsAsTheJsonLibraryDoes) {
    const Text& c = GetParam();
    std::string error;
    // The public entry point must succeed for each text, whichever reader handled it.
    const auto doc = engine::Resources::ParseJson(c.text, "t.json", error);
    ASSERT_TRUE(doc) << error;
    ExpectSame(doc->root(), json::parse(c.text), "");
    // Parse works on a string that it may change, so it gets a copy and the original stays
    // available for comparison.
    std::string copy = c.text;
    const auto quick = engine::JsonDocument::Parse(copy, engine::Resources::kMaxJsonDepth);
    EXPECT_EQ(quick != nullptr, c.quick);
    if (!quick) {
        EXPECT_EQ(copy, c.text) << "a refused text goes back to the library as it was";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WellFormed,
    ::testing::Values(
        Text{"scene", R"({"objects":[{"name":"A","position":[1,-2.5,3e2],"children":[]},{"components":[{}]}]})", true},
        Text{"keys_sorted_last_repeat_wins", R"({"z":1,"b":{"y":[],"a":null},"a":true,"z":2,"ab":false,"b":3})", true},
        Text{"numbers",
             "[0,-0,0.0,-0.0,1.5,-1e-3,1E+2,2e-308,4.9e-324,0.1,123456.789e3,9007199254740993,"
             "18446744073709551615,-9223372036854775808,9223372036854775808,1.7976931348623157e308]",
             true},
        Text{"escapes", R"(["a\"b\\c\/d\b\f\n\r\t", "plain", "\\", ""])", true},
        Text{"utf8", "[\"caf\xC3\xA9\", \"\xE2\x82\xAC\", \"\xF0\x9F\x8E\xB5\", \"\xEF\xBF\xBF\"]", true},
        Text{"space", " \t\r\n{ \"a\" : [ 1 , 2 ] } \n", true}, Text{"scalar", "42", true},
        Text{"unicode_escape_after_an_escape", R"(["a\nb", "\u00e9\ud83c\udfb5"])", false},
        Text{"byte_order_mark", "\xEF\xBB\xBF{\"a\":1}", false},
        Text{"integer_beyond_64_bits", "[123456789012345678901, -9223372036854775809]", false},
        Text{"underflow", "[1e-400]", false}),
    [](const auto& info) { return std::string(info.param.name); });

class Malformed : public ::testing::TestWithParam<Text> {};

// Refused by the quick reader, then by the library, whose words the error keeps.
TEST_P(Malformed, IsRefusedWithTheJsonLibrarysError) {
    // The quick flag is not looked at here, because each of these texts must be refused.
    const Text& c = GetParam();
    std::string copy = c.text;
    EXPECT_EQ(engine::JsonDocument::Parse(copy, engine::Resources::kMaxJsonDepth), nullptr);
    std::string expected;
    try {
        const json lib = json::parse(c.text);
        FAIL() << "the library reads it: " << lib.dump();
    } catch (const json::exception& e) {
        // The file name is put in front of the library's words, so the expected text follows the
        // installed library instead of being written out here.
        expected = std::string("t.json: ") + e.what();
    }
    std::string error;
    EXPECT_EQ(engine::Resources::ParseJson(c.text, "t.json", error), nullptr);
    EXPECT_EQ(error, expected);
}

// Several cases are well-formed in outline but hold bytes that UTF-8 forbids: C0 80 is an overlong
// zero, ED A0 80 encodes the surrogate U+D800, F4 90 80 80 would be U+110000, just past the last
// code point, and E2 82 lacks its third byte.
INSTANTIATE_TEST_SUITE_P(
    Texts, Malformed,
    ::testing::Values(Text{"empty", "", false}, Text{"open", "{", false}, Text{"trailing_comma", "[1,]", false},
                      Text{"trailing_member", R"({"a":1,})", false}, Text{"leading_zero", "01", false},
                      Text{"bare_point", "1.", false}, Text{"no_integer_part", ".5", false}, Text{"minus", "-", false},
                      Text{"plus", "+1", false}, Text{"exponent", "1e", false},
                      Text{"control_character", "[\"a\x01\"]", false}, Text{"overlong", "[\"\xC0\x80\"]", false},
                      Text{"surrogate_bytes", "[\"\xED\xA0\x80\"]", false},
                      Text{"beyond_unicode", "[\"\xF4\x90\x80\x80\"]", false},
                      Text{"cut_sequence", "[\"\xE2\x82\"]", false}, Text{"literal", "[tru]", false},
                      Text{"missing_comma", "[1 2]", false}, Text{"missing_colon", R"({"a" 1})", false},
                      Text{"number_key", "{1:2}", false}, Text{"two_values", "1 2", false},
                      Text{"open_string", "\"abc", false}, Text{"bad_escape", R"(["\x"])", false},
                      Text{"lone_surrogate", R"(["\ud800"])", false}, Text{"overflow", "[1e999]", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonDocument, NestingPastTheCapIsLeftToTheLibrarysCheck) {
    const int cap = engine::Resources::kMaxJsonDepth;
    // Brackets nested exactly as deep as allowed; one more level on each side makes the text that
    // has to fail. With the limit of 256 named in the message, that is 256 against 257.
    const std::string atCap = std::string(cap, '[') + std::string(cap, ']');
    const std::string pastCap = std::string(cap + 1, '[') + std::string(cap + 1, ']');
    std::string copy = atCap, error;
    EXPECT_NE(engine::JsonDocument::Parse(copy, cap), nullptr);
    copy = pastCap;
    EXPECT_EQ(engine::JsonDocument::Parse(copy, cap), nullptr);
    // Brackets like these are valid JSON, so the refusal has to come from the depth check and not
    // from a syntax error.
    EXPECT_EQ(engine::Resources::ParseJson(pastCap, "t.json", error), nullptr);
    EXPECT_EQ(error, "t.json: nested deeper than 256 levels");
}

// Every file the game reads (shipped, generated levels, test fixtures): the same tree either way.
TEST(JsonDocument, EveryAssetFileReadsAsTheJsonLibraryReadsIt) {
    int files = 0;
    for (const std::string& root : {std::string(TRELLUNE_ASSET_DIR), std::string(TRELLUNE_BINARY_DIR) + "/assets",
                                    std::string(TRELLUNE_FIXTURE_DIR)}) {
        // Errors go into ec instead of being thrown. A folder that does not exist sets it at once,
        // so the loop is skipped and the next root is tried.
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->path().extension() != ".json") continue;
            // Binary mode keeps line endings and other bytes exactly as stored, so both readers
            // get the same text.
            std::ifstream in(it->path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            json lib;
            try {
                lib = json::parse(text.str());
            } catch (const json::exception&) {
                continue; // the malformed fixtures have their own tests
            }
            std::string error;
            const auto doc = engine::Resources::ParseJson(text.str(), it->path().string(), error);
            // Too much nesting is the one accepted reason for a difference. Such a file is not
            // counted, since no trees were compared.
            if (!doc) { // the library reads it, but deeper than any scene may go
                EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
                continue;
            }
            ExpectSame(doc->root(), lib, it->path().string());
            // Counts the files that were really compared, because without the final check a wrong
            // folder would let the test pass with nothing read.
            ++files;
        }
    }
    EXPECT_GT(files, 0) << "no JSON files found under the asset folders";
}

TEST(JsonDocument, ACopyOfALibraryValueKeepsItsKindsAndOrder) {
    // The values cover each kind: 1 is unsigned, -1 signed and 1.5 a float. The keys are written
    // as b, a, c, so the copy has to show them sorted.
    const json lib = json::parse(R"({"b":[1,-1,1.5,"s",null,true],"a":{"k":{}},"c":[]})");
    // The document made by FromLibrary is a temporary that lives until the end of this statement,
    // which is long enough for its root to be walked.
    ExpectSame(engine::JsonDocument::FromLibrary(lib)->root(), lib, "");
}

} // namespace
