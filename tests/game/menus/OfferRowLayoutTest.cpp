/*
 * Checks the offer rows of the cube and gold pages in both orientations and five languages. Each
 * state is laid out for two frames and captured in a ScreenLayout, whose drawn sizes feed Ink to
 * find the area the letters really cover. That area is compared with the line height, with the row
 * and with the button's pill, the last two shrunk by Inset to demand a margin.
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

// The cube and gold offers of the menu, upright and sideways in the five languages: a caption
// takes two lines at most and stays inside its row, and a button's label inside its pill.
class OfferRowLayoutTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        regular = engine::Font::OpenDefault();
        bold = engine::Font::OpenDefault(true);
        if (!regular) GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    // The bold face is optional and falls back to the regular one, which SetUp guarantees by
    // skipping the test without it.
    engine::Font& FaceOf(const engine::Text& text) { return text.bold && bold ? *bold : *regular; }
    // Where the lines of a centred text lie in its box at the size drawn.
    engine::UiBox Ink(const engine::Text& text, float size) {
        const engine::UiBox box = ScreenLayout::OnScreen(text.gameObject());
        const glm::vec2 need = FaceOf(text).Measure(text.text, size, text.wrap ? box.width : 0.0f);
        // The offset may be negative: a text larger than its box sticks out equally on both sides,
        // which lets the Covers checks see the overflow.
        return {box.x + (box.width - need.x) * 0.5f, box.y + (box.height - need.y) * 0.5f, need.x, need.y};
    }
    // Moves every edge inwards, so width and height lose twice the margin: x 10 and width 100 with
    // a margin of 4 become x 14 and width 92.
    static engine::UiBox Inset(engine::UiBox b, float by) {
        return {b.x + by, b.y + by, b.width - 2 * by, b.height - 2 * by};
    }

    std::unique_ptr<engine::Font> regular;
    std::unique_ptr<engine::Font> bold;
};

TEST_F(OfferRowLayoutTest, CaptionsTakeTwoLinesAtMostAndLabelsKeepInsideTheirPills) {
    int checked = 0;
    for (const bool portrait : {true, false}) {
        world->application().SetScreenSize(portrait ? 720 : 1280, portrait ? 1280 : 720);
        for (int language = 0; language < 5; ++language) {
            prefs->language = language;
            menu->UpdateAllMenuTexts_Language();
            // Declared as std::string, not auto, so that the comparison with the other names is by
            // content and paths can be joined with +.
            for (const std::string page : {"CubesOffers", "GoldOffers"}) {
                // LevelSelection never equals the page under test, so it is switched off each time
                // and cannot lie beneath the offers.
                for (const std::string other : {"LevelSelection", "CubesOffers", "GoldOffers"})
                    Page(other)->SetActive(other == page);
                Frames(2);
                const std::string where = std::string(portrait ? "portrait " : "landscape ") + page + ", language " +
                                          std::to_string(language);
                const ScreenLayout layout(*world);
                const std::map<const engine::Text*, float> sizes = layout.DrawnSizes(*regular, bold.get());
                for (int i = 0; i < 4; ++i) {
                    engine::GameObject* row = Page(page + "/Panel/Offer" + std::to_string(i));
                    // The two pages need not have four rows each; a slot that is absent or hidden
                    // is passed over and not counted.
                    if (!row || !row->activeInHierarchy()) continue;
                    const auto* caption = InMenu("Content/" + page + "/Panel/Offer" + std::to_string(i) + "/Caption")
                                              ->GetComponent<engine::Text>();
                    // Throws if the caption is not among the drawn texts, so a row whose caption
                    // is not drawn fails the test.
                    const float size = sizes.at(caption);
                    const engine::UiBox ink = Ink(*caption, size);
                    const float line = static_cast<float>(FaceOf(*caption).LineHeight(engine::Font::PixelSize(size)));
                    // With a line height of 20 the limit is 40.5: two lines pass, three need 60
                    // and fail.
                    EXPECT_LE(ink.height, 2 * line + 0.5f)
                        << where << ": \"" << caption->text << "\" takes more than two lines";
                    EXPECT_TRUE(ScreenLayout::Covers(Inset(ScreenLayout::OnScreen(*row), 4), ink, 0.0f))
                        << where << ": \"" << caption->text << "\" " << ScreenLayout::Describe(ink)
                        << " reaches the edge of its row";
                    const auto* label = InMenu("Content/" + page + "/Panel/Offer" + std::to_string(i) + "/Label")
                                            ->GetComponent<engine::Text>();
                    engine::GameObject* pill = InMenu("Content/" + page + "/Panel/Offer" + std::to_string(i) + "/Pill");
                    // The label and the pill are siblings under the row, and the label is centred
                    // in its own box, not in the pill. A pill moved without its label is therefore
                    // caught here.
                    EXPECT_TRUE(ScreenLayout::Covers(Inset(ScreenLayout::OnScreen(*pill), 2),
                                                     Ink(*label, sizes.at(label)), 0.0f))
                        << where << ": \"" << label->text << "\" touches the edge of its pill";
                    ++checked;
                }
            }
        }
    }
    // At most 2 * 5 * 2 * 4 = 80 rows can be checked, so this asks for more than three rows per
    // page on average.
    EXPECT_GT(checked, 60);
}

} // namespace
