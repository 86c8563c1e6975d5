/*
 * Draws interface elements into frames of 200 x 200 pixels and checks single pixels, ink counts
 * and draw statistics. Blank gives a frame without sky or shadows, Draw renders a frame and
 * returns its pixels, and RenderOne joins the two for a lone element. White on black lets one
 * colour channel decide whether a pixel is covered.
 */
#include <gtest/gtest.h>

#include "GlTestContext.h"
#include "engine/render/GlUiRenderer.h"

namespace engine {
namespace {

class GlUiRendererTest : public GlTestContext {
protected:
    // A black 200 x 200 frame with nothing but the interface.
    static RenderFrame Blank() {
        RenderFrame frame;
        frame.viewportWidth = 200;
        frame.viewportHeight = 200;
        frame.sky.enabled = false;
        frame.light.shadowType = ShadowType::None;
        frame.clearColour = {0, 0, 0, 1};
        return frame;
    }
    Image Draw(const RenderFrame& frame) {
        renderer_->BeginFrame();
        renderer_->Render(frame);
        Image img;
        // A fatal ASSERT can't be used here, because it only compiles in functions that return
        // void.
        EXPECT_TRUE(renderer_->ReadPixels(img));
        return img;
    }
    // Renders one white element on black.
    Image RenderOne(const UiElement& element) {
        RenderFrame frame = Blank();
        frame.ui.push_back(element);
        return Draw(frame);
    }
};

// One pixel of the picture and whether the element should cover it.
struct Probe {
    int x, y;
    bool covered;
};

// One way of filling the square. The amount is a share from 0 to 1 and the radius is in pixels. A
// quarter from the right covers x from 150 to 200, so a probe at 180 is covered and one at 120
// isn't. With radius 60, the pixel (4, 4) lies about 79 from the corner's centre at (60, 60) and
// so stays empty.
struct FillCase {
    const char* name;
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    float radius;
    std::vector<Probe> probes;
};

// Radial fills turn around the centre, starting from the origin's side. Three quarters clockwise
// from the bottom pass through the lower left, upper left and upper right, and leave the lower
// right empty.
TEST_F(GlUiRendererTest, FillsAndRoundedCornersCoverTheRightPixels) {
    // The element is the square (0,0)-(200,200); probes sit well inside each region.
    const std::vector<FillCase> cases = {
        {"plain", FillMethod::None, FillOrigin::Left, true, 1.0f, 0.0f, {{2, 2, true}, {197, 197, true}}},
        {"rounded corners",
         FillMethod::None,
         FillOrigin::Left,
         true,
         1.0f,
         60.0f,
         {{4, 4, false}, {195, 195, false}, {100, 3, true}, {100, 100, true}}},
        {"half from the left",
         FillMethod::Horizontal,
         FillOrigin::Left,
         true,
         0.5f,
         0.0f,
         {{50, 100, true}, {150, 100, false}}},
        {"quarter from the right",
         FillMethod::Horizontal,
         FillOrigin::Right,
         true,
         0.25f,
         0.0f,
         {{180, 100, true}, {120, 100, false}, {20, 100, false}}},
        {"quarter clockwise from the top",
         FillMethod::Radial,
         FillOrigin::Top,
         true,
         0.25f,
         0.0f,
         {{150, 50, true}, {50, 50, false}, {150, 150, false}}},
        {"quarter anticlockwise from the top",
         FillMethod::Radial,
         FillOrigin::Top,
         false,
         0.25f,
         0.0f,
         {{50, 50, true}, {150, 50, false}}},
        {"three quarters clockwise from the bottom",
         FillMethod::Radial,
         FillOrigin::Bottom,
         true,
         0.75f,
         0.0f,
         {{50, 150, true}, {50, 50, true}, {150, 50, true}, {150, 150, false}}},
        {"empty", FillMethod::Radial, FillOrigin::Left, true, 0.0f, 0.0f, {{100, 50, false}, {50, 100, false}}},
    };
    for (const FillCase& c : cases) {
        UiElement e;
        e.rect = {0, 0, 200, 200};
        e.colour = {1, 1, 1, 1};
        e.fill = c.method;
        e.fillOrigin = c.origin;
        e.fillClockwise = c.clockwise;
        e.fillAmount = c.amount;
        e.cornerRadius = c.radius;
        const Image img = RenderOne(e);
        for (const Probe& p : c.probes) {
            EXPECT_EQ(img.At(p.x, p.y)[0] > 128, p.covered) << c.name << " at " << p.x << "," << p.y;
        }
    }
}

TEST_F(GlUiRendererTest, UiBatchesWhileTheTextureStaysTheSame) {
    RenderFrame frame;
    frame.viewportWidth = 200;
    frame.viewportHeight = 200;
    frame.light.shadowType = ShadowType::None;
    frame.sky.enabled = false;
    // Panels and labels alternate, so changing texture between them would need a draw call for
    // nearly every element. Neighbouring panels also overlap, being 40 wide but only 5 apart, so
    // their order matters.
    for (int i = 0; i < 20; ++i) {
        frame.AddRect({static_cast<float>(i * 5), 10, 40, 40}, {1, 0, 0, 1}, 8);
        frame.AddText("label", {static_cast<float>(i * 5), 60, 100, 30}, 16, {1, 1, 1, 1});
    }
    renderer_->BeginFrame();
    renderer_->Render(frame);
    EXPECT_EQ(renderer_->Stats().uiElements, 40);
    EXPECT_EQ(renderer_->Stats().drawCalls, 1); // panels and labels share the glyph atlas
}

TEST_F(GlUiRendererTest, ABestFitTextStaysInsideItsRectangle) {
    // A caption far too long for a 120 x 40 box at 40 pixels: without fitting it spills out. The
    // box is centred, so the picture's row order does not matter.
    const std::string caption = "Politique de confidentialité";
    struct Case {
        const char* label;
        float minFontSize;
        bool spills;
    };
    // A smallest size of 0 turns fitting off and the text keeps its 40 pixels; with 8 it may
    // shrink down to that size.
    for (const Case c : {Case{"fixed size", 0.0f, true}, Case{"best fit", 8.0f, false}}) {
        RenderFrame frame = Blank();
        UiElement& e =
            frame.AddText(caption, {40, 80, 120, 40}, 40, {1, 1, 1, 1}, TextAlignH::Centre, TextAlignV::Middle, false);
        e.minFontSize = c.minFontSize;
        const Image img = Draw(frame);
        int inside = 0, outside = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                const bool inked = img.At(x, y)[0] > 100;
                const bool in = x >= 40 && x < 160 && y >= 80 && y < 120;
                (in ? inside : outside) += inked;
            }
        // Requires some ink inside the box, so a caption that wasn't drawn at all can't pass as
        // one that fits.
        EXPECT_GT(inside, 50) << c.label;
        EXPECT_EQ(outside > 0, c.spills) << c.label << ": " << outside << " pixels outside";
    }
}

TEST_F(GlUiRendererTest, TextsOfOneFitGroupShareTheSmallestSize) {
    // "Hi" fits its box at 48 pixels; in a group with a long line it takes that line's size.
    const auto inkRows = [this](bool grouped) {
        RenderFrame frame = Blank();
        UiElement& shortOne =
            frame.AddText("Hi", {0, 0, 200, 90}, 48, {1, 1, 1, 1}, TextAlignH::Centre, TextAlignV::Middle, false);
        // Set before the next AddText, which may move the frame's elements and leave this
        // reference dangling.
        shortOne.minFontSize = 8;
        // Group 0 leaves the short text on its own, so it keeps the size that suits its own box.
        shortOne.fitGroup = grouped ? 1 : 0;
        UiElement& longOne = frame.AddText("a much longer line of text", {0, 110, 200, 90}, 48, {1, 1, 1, 1},
                                           TextAlignH::Centre, TextAlignV::Middle, false);
        longOne.minFontSize = 8;
        longOne.fitGroup = 1;
        const Image img = Draw(frame);
        // Rows with ink in the half of the picture that holds "Hi" (either way up).
        int top = 0, bottom = 0;
        // Counts rows, not pixels: the break leaves a row at its first inked pixel. The two boxes
        // end at 90 and begin at 110, so each text stays in its own half.
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (img.At(x, y)[0] > 100) {
                    (y < 100 ? top : bottom)++;
                    break;
                }
        return std::pair<int, int>(top, bottom);
    };
    const auto alone = inkRows(false), grouped = inkRows(true);
    // Alone, "Hi" is the taller text, so the larger count is its height whichever way up the
    // picture is. In a group both texts have one size, and the larger count is an upper bound for
    // "Hi".
    const int hiAlone = std::max(alone.first, alone.second), hiGrouped = std::max(grouped.first, grouped.second);
    EXPECT_LT(hiGrouped * 2, hiAlone) << "the short text shrank to the long one's size";
}

} // namespace
} // namespace engine
