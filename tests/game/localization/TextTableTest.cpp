#include <gtest/gtest.h>

#include "game/localization/TextTable.h"

namespace {

using game::TextTable;

// Cell 0 is the field and the next five are the languages, so texts[0] is English and texts[4]
// Arabic; the seventh cell holds the shaping word.
const char* const kHeader = "field\tEnglish\tFrench\tDutch\tSpanish\tArabic\tarabic\n";

TEST(TextTableTest, ReadsRowsEscapesAndTheShapingColumn) {
    std::string error;
    // The CRLF ending must not stick to "unshaped", and the blank line must not count as a row, so
    // three rows remain.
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
    EXPECT_EQ(lines->texts[0], "a\nb");
    EXPECT_EQ(lines->texts[1], "c\td");
    EXPECT_EQ(lines->texts[2], "e\\f");
    EXPECT_TRUE(lines->shapeArabic) << "shaped unless the row says otherwise";
    // The empty cell keeps its place, so "shaped" is still read as the seventh cell and not as the
    // Arabic text.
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        std::string error;
        EXPECT_FALSE(TextTable::Parse(c.text, "T.tsv", error));
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
