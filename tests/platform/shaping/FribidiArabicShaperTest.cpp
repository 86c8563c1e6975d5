#include <algorithm>
#include <fribidi.h>
#include <gtest/gtest.h>
#include <vector>

#include "platform/shaping/FribidiArabicShaper.h"
#include "support/GuardedText.h"

namespace {

std::vector<std::uint32_t> CodePoints(const std::string& utf8) {
    std::vector<FriBidiChar> out(utf8.size() + 1);
    FriBidiStrIndex n = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, utf8.data(),
                                                   static_cast<FriBidiStrIndex>(utf8.size()), out.data());
    return {out.begin(), out.begin() + n};
}

TEST(FribidiArabicShaper, ShapesTheCubesOffer) {
    // "احصل على 10 مكعبات" in logical order: alef hah sad lam, ain lam alef-maksura, 1 0,
    // meem kaf ain beh alef teh.
    // Joining: alef never joins the letter after it, so
    //   alef isolated FE8D | hah initial FEA3 | sad medial FEBC | lam final FEDE
    //   ain initial FECB | lam medial FEE0 | alef maksura final FEF0
    //   meem initial FEE3 | kaf medial FEDC | ain medial FECC | beh medial FE92 | alef final FE8E
    //   teh isolated FE95 (after an alef)
    // Digits become Arabic-Indic: 1 -> 0661, 0 -> 0660.
    // Visual order for a left-to-right renderer: the right-to-left line reversed, the number
    // keeping its own left-to-right order.
    const std::vector<std::uint32_t> expected = {0xFE95, 0xFE8E, 0xFE92, 0xFECC, 0xFEDC, 0xFEE3,
                                                 0x20,   0x0661, 0x0660, 0x20,   0xFEF0, 0xFEE0,
                                                 0xFECB, 0x20,   0xFEDE, 0xFEBC, 0xFEA3, 0xFE8D};
    platform::FribidiArabicShaper shaper;
    EXPECT_EQ(CodePoints(shaper.Shape("احصل على 10 مكعبات")), expected);
}

TEST(FribidiArabicShaper, DropsDiacritics) {
    platform::FribidiArabicShaper shaper;
    // "ذَهَب" (gold with fathas) shapes like "ذهب".
    EXPECT_EQ(shaper.Shape("ذَهَب"), shaper.Shape("ذهب"));
    for (std::uint32_t c : CodePoints(shaper.Shape("ذَهَب"))) EXPECT_FALSE(c >= 0x064B && c <= 0x065F);
}

TEST(FribidiArabicShaper, TextWithoutArabicPassesUnchanged) {
    platform::FribidiArabicShaper shaper;
    for (const char* text : {"Get 10 cubes", "", "ÉXITO 3", "a (b) c"}) EXPECT_EQ(shaper.Shape(text), text);
}

TEST(FribidiArabicShaper, ShapesEachLineOnItsOwnAndKeepsTheirOrder) {
    platform::FribidiArabicShaper shaper;
    const std::string first = "للحصول على افضل تجربة استخدم", second = "السماعات";
    struct Case {
        std::string logical;
        std::string shaped;
    };
    const Case cases[] = {
        {first + "\n" + second, shaper.Shape(first) + "\n" + shaper.Shape(second)},
        {second + "\n" + first + "\n", shaper.Shape(second) + "\n" + shaper.Shape(first) + "\n"},
        {"\n" + second, "\n" + shaper.Shape(second)},
        // A line of its own in an Arabic text still gets Arabic-Indic digits.
        {second + "\n10", shaper.Shape(second) + "\n\u0661\u0660"},
    };
    for (const Case& c : cases) EXPECT_EQ(shaper.Shape(c.logical), c.shaped) << c.logical;
    // The top line is still the first one read: its first letter (lam) ends the first line.
    const std::vector<std::uint32_t> shaped = CodePoints(shaper.Shape(first + "\n" + second));
    const auto newline = std::find(shaped.begin(), shaped.end(), 0x0A);
    ASSERT_NE(newline, shaped.end());
    EXPECT_EQ(*(newline - 1), 0xFEDFu) << "initial lam at the right end of the top line";
}

// Malformed UTF-8 (a damaged table, a text from outside) is read within its own bytes: a bad
// sequence shows as replacement characters, as the renderer shows it, and neither the next line
// nor whatever lies after the text in memory is taken into a letter.
TEST(FribidiArabicShaper, MalformedUtf8IsReadWithinTheTextAndShownAsReplacement) {
    platform::FribidiArabicShaper shaper;
    const std::string word = "\u0628\u0627\u0628", bad = "\uFFFD";
    struct Case {
        const char* name;
        std::string logical;
        std::string readable;
    };
    const Case cases[] = {
        {"two-byte letter cut at the end", word + "\xD8", word + bad},
        {"three-byte sequence cut at the end", word + "\xE0\xA4", word + bad + bad},
        {"four-byte sequence cut at the end", word + "\xF0\x9F\x98", word + bad + bad + bad},
        {"lead byte before a Latin letter", word + "\xD8" + "A", word + bad + "A"},
        {"bytes that start nothing", "\xFF\xFE" + word, bad + bad + word},
        {"surrogate", word + "\xED\xA0\x80", word + bad},
        {"past U+10FFFF", word + "\xF4\x90\x80\x80", word + bad},
        {"cut sequence ending a line", word + "\xD8\n" + word, word + bad + "\n" + word},
    };
    for (const Case& c : cases) {
        const testsupport::GuardedText guarded(c.logical);
        EXPECT_EQ(shaper.Shape(guarded.text()), shaper.Shape(c.readable)) << c.name;
    }
}

} // namespace
