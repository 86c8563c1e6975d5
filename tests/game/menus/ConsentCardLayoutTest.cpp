/*
 * Checks the geometry of the consent card in both orientations and five languages. For each state
 * the test changes the screen size and language, runs two frames and takes a layout snapshot with
 * the drawn font sizes. Ink turns a text and its size into the rectangle its letters fill. The
 * sentence's rectangles must then keep clear of the pills, while each pill's label must keep
 * within its own pill.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "game/ScreenLayout.h"
#include "game/menus/MenuTest.h"

namespace {

using gametest::ScreenLayout;

// The consent card a new player meets first, upright and sideways in the five languages: its
// sentence reads as one paragraph of even type, each line whole, and nothing of it touches the
// link pills or the buttons.
class ConsentCardLayoutTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        // Must come before the base SetUp, which fills the preferences and opens the menu. With
        // the flag still true, Prefill would store the consent as given.
        consentGiven = false;
        MenuTest::SetUp();
        regular = engine::Font::OpenDefault();
        bold = engine::Font::OpenDefault(true);
        if (!regular) GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    engine::GameObject* Card(const std::string& name) const { return InMenu("Content/Consent/Panel/" + name); }
    // A bold text is measured in the regular face when there is no bold one. The regular face is
    // dereferenced unchecked, which the skip in SetUp allows.
    engine::Font& FaceOf(const engine::Text& text) { return text.bold && bold ? *bold : *regular; }
    // Where the lines of a text lie in its box at the size drawn (it is centred both ways).
    engine::UiBox Ink(const engine::Text& text, float size) {
        const engine::UiBox box = ScreenLayout::OnScreen(text.gameObject());
        // Only a wrapping text is measured against its box width; for the others 0 is passed, so
        // the box does not affect the result.
        const glm::vec2 need = FaceOf(text).Measure(text.text, size, text.wrap ? box.width : 0.0f);
        // Half the spare room goes on each side: a text 200 wide in a box 300 wide at x 100 starts
        // at 150. A text wider than its box gives a negative offset, so 320 in the same box starts
        // at 90 and the overflow shows up in the checks.
        return {box.x + (box.width - need.x) * 0.5f, box.y + (box.height - need.y) * 0.5f, need.x, need.y};
    }

    std::unique_ptr<engine::Font> regular;
    std::unique_ptr<engine::Font> bold;
};

TEST_F(ConsentCardLayoutTest, TheSentenceIsEvenWholeLinesClearOfThePillsAndButtons) {
    ASSERT_TRUE(Shown("Consent"));
    const std::vector<std::string> lines = {"Test1", "Test2", "Test3", "Test4", "Test5"};
    const std::vector<std::string> pills = {"PrivacyLink", "TermsLink", "Yes", "No"};
    int checked = 0;
    for (const bool portrait : {true, false}) {
        world->application().SetScreenSize(portrait ? 720 : 1280, portrait ? 1280 : 720);
        for (int language = 0; language < 5; ++language) {
            prefs->language = language;
            menu->UpdateAllMenuTexts_Language();
            Frames(2);
            const std::string where =
                std::string(portrait ? "portrait" : "landscape") + ", language " + std::to_string(language);
            const ScreenLayout layout(*world);
            const std::map<const engine::Text*, float> sizes = layout.DrawnSizes(*regular, bold.get());
            // 0 means that no line has been measured yet; the first line with text sets the size
            // the others must match.
            float paragraph = 0;
            for (const std::string& line : lines) {
                const auto* text = Card(line)->GetComponent<engine::Text>();
                // A sentence may need fewer than five lines in some language; an unused line is
                // neither checked nor counted.
                if (text->text.empty()) continue;
                const float size = sizes.at(text);
                if (paragraph == 0) paragraph = size;
                EXPECT_NEAR(size, paragraph, 0.5f) << where << ": " << line << " \"" << text->text << "\"";
                const engine::UiBox ink = Ink(*text, size);
                // One line's height plus half a pixel for rounding. A wrapped second line would
                // add a whole line height and fail.
                EXPECT_LE(ink.height,
                          static_cast<float>(FaceOf(*text).LineHeight(engine::Font::PixelSize(size))) + 0.5f)
                    << where << ": " << line << " \"" << text->text << "\" breaks into a second line";
                for (const std::string& pill : pills) {
                    engine::UiBox clear = ScreenLayout::OnScreen(*Card(pill));
                    // Grown by 2 pixels on each side, so a near miss fails too: a pill from 100 to
                    // 300 is treated as 98 to 302.
                    clear = {clear.x - 2, clear.y - 2, clear.width + 4, clear.height + 4};
                    EXPECT_EQ(ScreenLayout::Overlap(ink, clear), 0.0f)
                        << where << ": " << line << " \"" << text->text << "\" " << ScreenLayout::Describe(ink)
                        << " touches " << pill << " " << ScreenLayout::Describe(clear);
                }
                ++checked;
            }
            for (const std::string& pill : pills) {
                const auto* label = Card(pill + "/Label")->GetComponent<engine::Text>();
                const engine::UiBox ink = Ink(*label, sizes.at(label));
                engine::UiBox inside = ScreenLayout::OnScreen(*Card(pill));
                // The opposite of the check above: the pill is shrunk, so a label has to stay 2
                // pixels inside. A pill from 100 to 300 leaves 102 to 298.
                inside = {inside.x + 2, inside.y + 2, inside.width - 4, inside.height - 4};
                EXPECT_TRUE(ScreenLayout::Covers(inside, ink, 0.0f))
                    << where << ": " << pill << " \"" << label->text << "\" " << ScreenLayout::Describe(ink)
                    << " touches its edge " << ScreenLayout::Describe(inside);
            }
        }
    }
    // At least 40 of the 50 possible lines, an average of four per state, so that skipped empty
    // lines cannot hollow out the test.
    EXPECT_GE(checked, 2 * 5 * 4);
}

} // namespace
