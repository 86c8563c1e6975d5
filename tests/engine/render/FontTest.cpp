/*
 * Checks text measuring, wrapping, alignment, right-to-left order, size fitting and glyph caching
 * against an installed font. Expected widths and heights come mostly from the font's own Measure,
 * Advance and LineHeight, so the tests don't depend on fixed glyph sizes. Layout then fills a list
 * of placed glyphs whose order and positions are compared with those figures. The last two tests
 * open fonts themselves and need no fixture.
 */
#include <gtest/gtest.h>

#include "TestScenes.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"

namespace engine {
namespace {

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GoogleTest builds a new fixture for each test, so the font is opened anew every time. A
        // skip raised in SetUp keeps the test body from running, which is why the bodies use font_
        // without a null check.
        font_ = Font::OpenDefault();
        if (!font_) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    }
    std::unique_ptr<Font> font_;
};

TEST_F(FontTest, FindsDejaVuSans) { EXPECT_NE(font_->Path().find("DejaVuSans"), std::string::npos) << font_->Path(); }

TEST_F(FontTest, MeasuresOneLineAsTheSumOfAdvances) {
    const int px = Font::PixelSize(32.0f);
    const float sum = font_->Advance(U'H', px) + font_->Advance(U'i', px) + font_->Advance(U'!', px);
    const glm::vec2 size = font_->Measure("Hi!", 32.0f);
    // Two pixels of slack leave room for small differences between the sum of single advances and
    // the measured line.
    EXPECT_NEAR(size.x, sum, 2.0f);
    EXPECT_FLOAT_EQ(size.y, static_cast<float>(font_->LineHeight(px)));
    EXPECT_GT(font_->Measure("WWW", 32.0f).x, font_->Measure("iii", 32.0f).x);
    // Twice the font size should give about twice the width; 1.8 leaves room for rounding to whole
    // pixels.
    EXPECT_GT(font_->Measure("Hi!", 64.0f).x, size.x * 1.8f);
    // Empty text has no height either: it doesn't count as one blank line.
    EXPECT_EQ(font_->Measure("", 32.0f), glm::vec2(0.0f));
}

TEST_F(FontTest, WrapsAtSpacesAndInsideOverlongWords) {
    const float line = static_cast<float>(font_->LineHeight(Font::PixelSize(24.0f)));
    const float twoWords = font_->Measure("one two", 24.0f).x;
    struct Case {
        const char* text;
        float maxWidth;
        int lines;
    };
    // A limit one pixel wider than "one two" pushes "three" to a second line. A limit of 0 means
    // no wrapping, so only the newline breaks. Twelve letters without a space, in a width made for
    // four, are split inside the word into three lines.
    for (const Case c :
         {Case{"one two three", twoWords + 1.0f, 2}, Case{"one two three", 0.0f, 1}, Case{"one\ntwo", 0.0f, 2},
          Case{"one two three", 1000.0f, 1}, Case{"abcdefghijkl", font_->Measure("abcd", 24.0f).x + 0.5f, 3}}) {
        const glm::vec2 size = font_->Measure(c.text, 24.0f, c.maxWidth);
        EXPECT_FLOAT_EQ(size.y, line * static_cast<float>(c.lines)) << c.text << " in " << c.maxWidth;
        if (c.maxWidth > 0.0f) {
            EXPECT_LE(size.x, c.maxWidth) << c.text;
        }
    }
    // The widest line is "one two". Its width matches to a hundredth of a pixel, so the space at
    // the break isn't counted.
    EXPECT_NEAR(font_->Measure("one two three", 24.0f, twoWords + 1.0f).x, twoWords, 0.01f);
}

TEST_F(FontTest, AlignsInsideTheRectangle) {
    const UiRect rect{100, 200, 300, 100};
    const glm::vec2 size = font_->Measure("Hi", 30.0f);
    struct Case {
        TextAlignH h;
        TextAlignV v;
        float x;
        float y;
    };
    // The rectangle's right edge is at 100 + 300 = 400 and its bottom at 200 + 100 = 300. Right
    // and bottom alignment subtract the text size from those, while centring halves the free space
    // left over.
    for (const Case c :
         {Case{TextAlignH::Left, TextAlignV::Top, 100, 200},
          Case{TextAlignH::Centre, TextAlignV::Middle, 100 + (300 - size.x) / 2, 200 + (100 - size.y) / 2},
          Case{TextAlignH::Right, TextAlignV::Bottom, 400 - size.x, 300 - size.y}}) {
        std::vector<PlacedGlyph> glyphs;
        font_->Layout("Hi", 30.0f, rect, c.h, c.v, true, glyphs);
        ASSERT_EQ(glyphs.size(), 2u);
        EXPECT_EQ(glyphs[0].codepoint, static_cast<char32_t>(U'H'));
        EXPECT_NEAR(glyphs[0].x, c.x, 1.0f) << static_cast<int>(c.h);
        // A placed glyph's y is the top of its line, not the baseline, so it compares directly
        // with the top of the text block.
        EXPECT_NEAR(glyphs[0].y, c.y, 1.0f) << static_cast<int>(c.v);
        EXPECT_GT(glyphs[1].x, glyphs[0].x);
    }
}

TEST_F(FontTest, CoversArabicPresentationFormsAndReplacesMissingGlyphs) {
    for (char32_t cp : {0xFEE3, 0xFEDC, 0xFECC, 0xFE92, 0xFE8E, 0xFE95})
        EXPECT_TRUE(font_->HasGlyph(cp)) << std::hex << static_cast<unsigned>(cp);
    std::vector<PlacedGlyph> glyphs;
    font_->Layout(testscenes::kArabicTitle, 40.0f, {0, 0, 400, 60}, TextAlignH::Left, TextAlignV::Top, false, glyphs);
    ASSERT_EQ(glyphs.size(), 6u);
    // This letter form ends an Arabic word, so finding it first shows that the glyphs come out in
    // visual order, left to right.
    EXPECT_EQ(glyphs[0].codepoint, 0xFE95u);
    glyphs.clear();
    // The sequence after the "a" has no glyph in the font. It must still yield exactly one placed
    // glyph, a replacement sign, instead of vanishing or turning into one glyph per byte.
    font_->Layout("a\xF3\xBF\xBF\xBD", 40.0f, {0, 0, 400, 60}, TextAlignH::Left, TextAlignV::Top, false, glyphs);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_TRUE(glyphs[1].codepoint == 0xFFFD || glyphs[1].codepoint == U'?');
}

TEST_F(FontTest, AtlasRasterisesOnceAndKeepsGlyphsAcrossGrowth) {
    GlyphAtlas atlas(*font_, 128, 4096);
    const AtlasGlyph* a = atlas.Get(0xFEE3, 48);
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->width, 0);
    // Kept by value, so the old position can be compared after the atlas has grown without relying
    // on the pointer.
    const AtlasGlyph copy = *a;
    const std::uint64_t version = atlas.Version();
    // The same pointer and an unchanged version show that the second request was answered without
    // touching the pixels.
    EXPECT_EQ(atlas.Get(0xFEE3, 48), a);
    EXPECT_EQ(atlas.Version(), version);
    // The atlas holds one byte per pixel, row after row. In an atlas 128 wide, pixel (2, 3) of a
    // glyph placed at (10, 5) is at (5 + 3) * 128 + 10 + 2 = 1036.
    int inked = 0;
    for (int y = 0; y < copy.height; ++y)
        for (int x = 0; x < copy.width; ++x)
            inked += atlas.Pixels()[static_cast<std::size_t>(copy.y + y) * atlas.Width() + copy.x + x] > 128;
    EXPECT_GT(inked, 20);
    // The alphabet at 48 pixels doesn't fit into the starting height of 128, which forces the
    // growth checked next.
    for (char32_t c = U'A'; c <= U'Z'; ++c) ASSERT_NE(atlas.Get(c, 48), nullptr);
    EXPECT_GT(atlas.Height(), 128);
    const AtlasGlyph* again = atlas.Get(0xFEE3, 48);
    EXPECT_EQ(again->x, copy.x);
    EXPECT_EQ(again->y, copy.y);
}

// Glyphs of one laid-out line, by their top edge.
std::vector<char32_t> LineAt(const std::vector<PlacedGlyph>& glyphs, float y) {
    std::vector<char32_t> line;
    // The comparison is exact, so y must be the very value Layout stored for the line; a nearly
    // equal one gives an empty list.
    for (const PlacedGlyph& g : glyphs)
        if (g.y == y) line.push_back(g.codepoint);
    return line;
}

TEST_F(FontTest, RightToLeftLinesWrapFromTheirRightEndAndKeepTheirWordsInOrder) {
    // Three words in visual order: the first word read stands at the right end.
    const std::string first = "\uFE8F", second = "\uFE95\uFE95", third = "\uFE99\uFE99\uFE99";
    const std::string visual = third + " " + second + " " + first;
    // Wide enough for the two words read first, which are the last two in the string. Wrapping
    // from the left would wrongly put the third word on top.
    const float fits = font_->Measure(second + " " + first, 30.0f).x + 1.0f;
    std::vector<PlacedGlyph> glyphs;
    font_->Layout(visual, 30.0f, {0, 0, fits, 200}, TextAlignH::Right, TextAlignV::Top, true, glyphs);
    // 3 + 2 + 1 letters: the spaces produce no glyphs.
    ASSERT_EQ(glyphs.size(), 6u);
    const float top = glyphs.front().y, lineHeight = static_cast<float>(font_->LineHeight(30));
    EXPECT_EQ(LineAt(glyphs, top), (std::vector<char32_t>{0xFE95, 0xFE95, 0xFE8F})) << "the first two words on top";
    EXPECT_EQ(LineAt(glyphs, top + lineHeight), (std::vector<char32_t>{0xFE99, 0xFE99, 0xFE99}));
    EXPECT_FLOAT_EQ(font_->Measure(visual, 30.0f, fits).y, 2 * lineHeight);

    // The same words in Latin letters fill from the left; digits alone decide nothing.
    glyphs.clear();
    font_->Layout("a bb ccc", 30.0f, {0, 0, font_->Measure("a bb", 30.0f).x + 1.0f, 200}, TextAlignH::Left,
                  TextAlignV::Top, true, glyphs);
    ASSERT_EQ(glyphs.size(), 6u);
    EXPECT_EQ(LineAt(glyphs, glyphs.front().y), (std::vector<char32_t>{U'a', U'b', U'b'}));
    glyphs.clear();
    font_->Layout("1 22 333", 30.0f, {0, 0, font_->Measure("1 22", 30.0f).x + 1.0f, 200}, TextAlignH::Left,
                  TextAlignV::Top, true, glyphs);
    EXPECT_EQ(LineAt(glyphs, glyphs.front().y), (std::vector<char32_t>{U'1', U'2', U'2'}));
}

TEST_F(FontTest, RightToLeftLinesOfAHardBreakStayInTheirOrder) {
    std::vector<PlacedGlyph> glyphs;
    // Only wrapping works from the right end. Lines split by a newline keep the order of the
    // string, so the two glyphs before it stay on top.
    font_->Layout("\uFE8F\uFE8F\n\uFE95", 30.0f, {0, 0, 400, 200}, TextAlignH::Left, TextAlignV::Top, true, glyphs);
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[0].codepoint, 0xFE8Fu);
    EXPECT_LT(glyphs[0].y, glyphs[2].y);
    EXPECT_EQ(glyphs[2].codepoint, 0xFE95u);
}

TEST_F(FontTest, FitShrinksUntilTheTextFitsWithoutCuttingAWord) {
    const std::string caption = "Politique de confidentialité";
    struct Case {
        const char* label;
        UiRect rect;
        bool wrap;
        bool shrinks;
    };
    const float wide = font_->Measure(caption, 40.0f).x + 2.0f;
    for (const Case c :
         {Case{"room enough", {0, 0, wide, 60}, false, false}, Case{"one line, narrow", {0, 0, 300, 60}, false, true},
          Case{"wrapped, narrow and low", {0, 0, 240, 70}, true, true},
          Case{"wrapped, tall", {0, 0, 300, 200}, true, false}}) {
        SCOPED_TRACE(c.label);
        // The preferred size comes first, then the smallest one allowed.
        const int px = font_->FitPixelSize(caption, 40.0f, 12.0f, c.rect, c.wrap);
        EXPECT_EQ(px < 40, c.shrinks) << px;
        EXPECT_GE(px, 12);
        const glm::vec2 size = font_->Measure(caption, static_cast<float>(px), c.wrap ? c.rect.width : 0.0f);
        EXPECT_LE(size.x, c.rect.width + 0.5f);
        EXPECT_LE(size.y, c.rect.height + 0.5f);
        // One pixel more must overflow. Since wrapping splits an overlong word, the wrapped width
        // alone could still seem to fit, so the longest word is also measured unwrapped.
        if (px < 40) {
            const glm::vec2 larger = font_->Measure(caption, static_cast<float>(px + 1), c.wrap ? c.rect.width : 0.0f);
            EXPECT_TRUE(larger.x > c.rect.width + 0.5f || larger.y > c.rect.height + 0.5f ||
                        font_->Measure("confidentialité", static_cast<float>(px + 1)).x > c.rect.width)
                << "the size is the largest that fits";
        }
    }
    // A word too long even at the smallest size stays at the smallest size.
    EXPECT_EQ(font_->FitPixelSize("confidentialité", 40.0f, 12.0f, {0, 0, 20, 400}, true), 12);
}

TEST(FontBold, TheBoldFaceIsHeavierThanTheRegularOne) {
    auto regular = Font::OpenDefault();
    auto bold = Font::OpenDefault(true);
    if (!regular || !bold) GTEST_SKIP() << "DejaVu Sans (bold) is not installed";
    // Different paths show that the request for bold didn't end at the regular file.
    EXPECT_NE(bold->Path(), regular->Path());
    EXPECT_GT(bold->Measure("Settings", 40.0f).x, regular->Measure("Settings", 40.0f).x);
    EXPECT_TRUE(bold->HasGlyph(0xFEE3));
}

TEST(FontOpen, MissingFileFailsWithALogLine) {
    // The capture has to exist before Open runs, or the message would be missed.
    LogCapture log;
    EXPECT_EQ(Font::Open("/nonexistent/font.ttf"), nullptr);
    EXPECT_TRUE(log.ContainsFragment(LogLevel::Error, "Font: cannot open /nonexistent/font.ttf"));
}

} // namespace
} // namespace engine
