/*
 * Drives the share dialog with queued input and frames, then reads back the answers it gave and
 * the text it laid out. The first test holds it to one answer per showing, true for the Share tap
 * and false for the back key. The second works out the pixel size the link is drawn at and
 * measures it against its box.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/overlay/EngineOverlayTest.h"
#include "platform/social/EngineShareDialogPresenter.h"

namespace {

using EngineShareDialogPresenterTest = platformtest::EngineOverlayTest;

TEST_F(EngineShareDialogPresenterTest, ShareDialogAnswersOnceAndTheBackKeyCancels) {
    platform::EngineShareDialogPresenter dialog(world);
    std::vector<bool> answers;
    dialog.Show({"https://example.invalid/trellune", "Trellune", "Run to the beat"},
                [&](bool s) { answers.push_back(s); });
    world.Frame(1.0 / 60);
    Tap(360, 750); // Share
    // The same spot again: a tap that still reached the closed dialog would add a second true.
    Tap(360, 750);
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_FALSE(dialog.IsOpen());

    dialog.Show({"https://example.invalid/trellune", "", ""}, [&](bool s) { answers.push_back(s); });
    world.input().QueueKeyDown(engine::Key::Escape);
    world.Frame(1.0 / 60);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

// A long link is shown whole on one line, never broken in the middle of the address.
TEST_F(EngineShareDialogPresenterTest, TheLinkShowsWholeOnOneLine) {
    std::unique_ptr<engine::Font> font = engine::Font::OpenDefault();
    if (!font) GTEST_SKIP() << "DejaVu Sans is not installed";
    const std::string url = "https://play.google.com/store/apps/details?id=net.trellune.game";
    platform::EngineShareDialogPresenter dialog(world);
    dialog.Show({url, "Trellune", "Run to the beat"}, [](bool) {});
    world.Frame(1.0 / 60);
    const engine::Text* link = nullptr;
    // Matches on part of a text, so a link run together with other words is still found and then
    // fails the equality check below.
    for (engine::Text* text : world.FindObjectsOfType<engine::Text>())
        if (text->text.find(url) != std::string::npos) link = text;
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->text, url) << "the link has its own line";
    auto* rect = link->gameObject().GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = rect->canvas();
    const engine::UiBox box = canvas->CanvasToScreen(rect->rect());
    const float scale = canvas->scaleFactor();
    // Font sizes are in canvas units and the box is in screen pixels, hence the scale factor.
    const float size =
        link->bestFit
            ? static_cast<float>(font->FitPixelSize(link->text, link->fontSize * scale, link->minFontSize * scale,
                                                    {box.x, box.y, box.width, box.height}, link->wrap))
            : link->fontSize * scale;
    const glm::vec2 need = font->Measure(link->text, size, link->wrap ? box.width : 0.0f);
    EXPECT_LE(need.x, box.width + 0.5f);
    // Wrapped text could pass the width check by breaking in two, so the height is held to one
    // line.
    EXPECT_LE(need.y, static_cast<float>(font->LineHeight(engine::Font::PixelSize(size))) + 0.5f)
        << "one line at " << size << " px";
    EXPECT_GE(size, 12.0f);
}

} // namespace
