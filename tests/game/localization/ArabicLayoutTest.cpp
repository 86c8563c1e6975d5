/*
 * Lays out shaped Arabic with the real default font and checks which words end up on which line,
 * then checks that the font can draw every text the game ships. Text goes through ShapeArabic
 * first and then through the font's layout, whose glyphs Lines groups into rows from the top.
 * Expected rows are built by shaping the matching words on their own and passing them through
 * Glyphs. All the tests share the font opened in SetUp and are skipped when there is none.
 */
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/Utf8.h"
#include "game/GameFixture.h"
#include "game/localization/LanguageHandler.h"
#include "game/localization/TextTable.h"

namespace {

// Shaped Arabic as the renderer lays it out: line order, word order and the glyphs it needs.
class ArabicLayoutTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        font = engine::Font::OpenDefault();
        // A skip raised in SetUp keeps the test body from running, so the tests use font without a
        // null check.
        if (!font) GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    // Lines does not filter what the layout returns, so comparing the two needs a layout that
    // places no glyph for a space or a break.
    static std::u32string Glyphs(const std::string& utf8) {
        std::vector<char32_t> cps;
        engine::Utf8::Decode(utf8, cps);
        std::u32string out;
        for (char32_t c : cps)
            if (c != U' ' && c != U'\n') out += c;
        return out;
    }
    // The glyphs of each laid-out line, top line first.
    std::vector<std::u32string> Lines(const std::string& shaped, float width) {
        std::vector<engine::PlacedGlyph> glyphs;
        font->Layout(shaped, 32.0f, {0, 0, width, 1000}, engine::TextAlignH::Centre, engine::TextAlignV::Top, true,
                     glyphs);
        // Keyed by the exact y, so the glyphs of one line must share the same float. The map sorts
        // upwards, which puts the smallest y, the top line, first. Within a line the codepoints
        // keep the order in which the layout placed them; they are not sorted by x.
        std::map<float, std::u32string> byTop;
        for (const engine::PlacedGlyph& g : glyphs) byTop[g.y] += g.codepoint;
        std::vector<std::u32string> lines;
        for (auto& [y, line] : byTop) lines.push_back(line);
        return lines;
    }
    // Splits at single spaces: "a b" gives "a" and "b". Two spaces in a row would give an empty
    // word between them, while one trailing space adds nothing.
    static std::vector<std::string> Words(const std::string& text) {
        std::vector<std::string> words;
        for (size_t start = 0; start < text.size();) {
            const size_t space = text.find(' ', start);
            words.push_back(text.substr(start, space == std::string::npos ? space : space - start));
            if (space == std::string::npos) break;
            start = space + 1;
        }
        return words;
    }
    // Takes the half-open range from..to, so words 1 to 3 of "a b c" give "b c". The caller must
    // keep to within words.size(), as nothing here checks it.
    static std::string Join(const std::vector<std::string>& words, size_t from, size_t to) {
        std::string out;
        for (size_t i = from; i < to; ++i) out += (i > from ? " " : "") + words[i];
        return out;
    }

    std::unique_ptr<engine::Font> font;
};

TEST_F(ArabicLayoutTest, AWrappedArabicTextReadsFromTheTopLineDownWithItsWordsInOrder) {
    for (const std::string& logical :
         {std::string("ولقراءة المزيد عنا من فضلك"), std::string("نحن نبذل قصارى جهدنا لتوفير"),
          std::string("للحصول على افضل تجربة استخدم")}) {
        SCOPED_TRACE(logical);
        const std::vector<std::string> words = Words(logical);
        const std::string shaped = game::LanguageHandler::ShapeArabic(logical);
        // Narrow: about two words to a line.
        const float width = font->Measure(game::LanguageHandler::ShapeArabic(Join(words, 0, 2)), 32.0f).x + 4.0f;
        const std::vector<std::u32string> lines = Lines(shaped, width);
        ASSERT_GE(lines.size(), 2u);
        // Each line must be the next logical words shaped on their own.
        size_t next = 0;
        for (const std::u32string& line : lines) {
            // Starts one past next, so a line must use up at least one word. With five words
            // broken 2, 2, 1, next would go 0, 2, 4, 5.
            size_t end = next + 1;
            // The bound is tested before Join runs, which keeps Join inside the list. When nothing
            // matches, end stops at words.size() + 1 and the assertion below fails.
            while (end <= words.size() && Glyphs(game::LanguageHandler::ShapeArabic(Join(words, next, end))) != line)
                ++end;
            ASSERT_LE(end, words.size()) << "a line that is not the next words in reading order";
            next = end;
        }
        // Catches words missing after the last line, which the loop alone would not notice.
        EXPECT_EQ(next, words.size());
    }
}

TEST_F(ArabicLayoutTest, TheLinesOfAnArabicTextWithABreakStayInTheirOrder) {
    const std::string first = "للحصول على افضل تجربة استخدم", second = "السماعات";
    // The box is wide enough that the break alone should divide the text, hence exactly two lines.
    const std::vector<std::u32string> lines = Lines(game::LanguageHandler::ShapeArabic(first + "\n" + second), 2000);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], Glyphs(game::LanguageHandler::ShapeArabic(first)));
    EXPECT_EQ(lines[1], Glyphs(game::LanguageHandler::ShapeArabic(second)));
}

TEST_F(ArabicLayoutTest, EveryGlyphOfEveryTextOfTheFiveLanguagesIsInTheFont) {
    // May be null when there is no bold face; the bold checks are then left out instead of
    // failing.
    std::unique_ptr<engine::Font> bold = engine::Font::OpenDefault(true);
    int checked = 0;
    // Whatever else lies in this folder must load as a text table, or the test stops at the
    // assertion below.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(TRELLUNE_ASSET_DIR) + "/Texts")) {
        if (entry.path().filename() == "ScreenFields.tsv") continue; // the map of fields to rows, no texts
        std::string error;
        const std::optional<game::TextTable> table = game::TextTable::Load(entry.path().string(), error);
        ASSERT_TRUE(table) << error;
        for (const game::TextTable::Row& row : table->rows()) {
            for (int language = 0; language < 5; ++language) {
                const std::string& text = row.texts[static_cast<size_t>(language)];
                // Arabic, column 4, is looked up in its shaped form, because the presentation
                // forms are other codepoints than the stored letters.
                const std::string shown = language == 4 ? game::LanguageHandler::ShapeArabic(text) : text;
                for (char32_t c : Glyphs(shown)) {
                    // An expectation, not an assertion, so one run reports every missing glyph.
                    EXPECT_TRUE(font->HasGlyph(c))
                        << entry.path().filename() << " " << row.field << " U+" << std::hex << static_cast<unsigned>(c);
                    if (bold) {
                        EXPECT_TRUE(bold->HasGlyph(c)) << "bold U+" << std::hex << static_cast<unsigned>(c);
                    }
                    ++checked;
                }
            }
        }
    }
    // Keeps an empty folder or empty tables from passing without a single glyph looked up.
    EXPECT_GT(checked, 1000);
}

} // namespace
