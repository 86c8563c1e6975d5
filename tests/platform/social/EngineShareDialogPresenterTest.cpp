/*
 * Drives the share dialog drawn by the engine with taps and the Escape key, and checks that each
 * showing gives its callback one answer.
 */
#include <gtest/gtest.h>
#include <vector>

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
    // The first tap has closed the dialog, so a second one on the same spot must not answer again.
    Tap(360, 750);
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_FALSE(dialog.IsOpen());

    dialog.Show({"https://example.invalid/trellune", "", ""}, [&](bool s) { answers.push_back(s); });
    // A queued key takes effect only in the next frame.
    world.input().QueueKeyDown(engine::Key::Escape);
    world.Frame(1.0 / 60);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

} // namespace
