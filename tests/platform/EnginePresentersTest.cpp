/*
 * Drives the house ad and the share dialog inside a real engine, using queued pointer and key
 * events instead of calling their handlers. Input takes effect when a frame runs, so each test
 * queues events, advances the engine and then checks the callbacks and the object tree.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/ads/EngineAdOverlayPresenter.h"
#include "platform/social/EngineShareDialogPresenter.h"

namespace {

// The overlays are real UI: tapped through the engine's input like any screen.
class EnginePresenters : public ::testing::Test {
protected:
    // Press and release go into separate frames, so the interface sees a full tap.
    void Tap(float x, float y) {
        world.input().QueuePointer({engine::PointerPhase::Down, 0, {x, y}});
        world.Frame(1.0 / 60);
        world.input().QueuePointer({engine::PointerPhase::Up, 0, {x, y}});
        world.Frame(1.0 / 60);
    }
    // Gives an empty string when the label is missing, so a comparison fails instead of
    // dereferencing null.
    std::string CloseCaption() {
        engine::GameObject* close = world.Find("House Ad/Close/Label");
        return close ? close->GetComponent<engine::Text>()->text : "";
    }
    engine::Engine world;
};

} // namespace

TEST_F(EnginePresenters, HouseAdShowsACountdownAndReportsCloseAndClick) {
    platform::EngineAdOverlayPresenter ad(world);
    int closes = 0, clicks = 0;
    ad.Show({"AdMob", "rewarded", "Trellune Deluxe", 5}, [&] { ++closes; }, [&] { ++clicks; });
    world.Frame(1.0 / 60);
    EXPECT_EQ(CloseCaption(), "Close in 5");
    ad.SetCountdown(0);
    // No frame runs in between: SetCountdown must change the caption at once.
    EXPECT_EQ(CloseCaption(), "Close");
    Tap(360, 540);  // the ad card
    EXPECT_EQ(clicks, 1);
    Tap(360, 1110);  // the close button near the bottom
    EXPECT_EQ(closes, 1);
    ad.Close();
    // The closed overlay is looked for only after another frame has run.
    world.Frame(1.0 / 60);
    EXPECT_EQ(world.Find("House Ad"), nullptr);
    EXPECT_FALSE(ad.IsOpen());
}

TEST_F(EnginePresenters, ShareDialogAnswersOnceAndTheBackKeyCancels) {
    platform::EngineShareDialogPresenter dialog(world);
    std::vector<bool> answers;
    dialog.Show({"https://example.invalid/trellune", "Trellune", "Run to the beat"}, [&](bool s) { answers.push_back(s); });
    world.Frame(1.0 / 60);
    Tap(360, 750);  // Share
    // The second tap hits the same spot after the dialog has answered and must not add another
    // answer.
    Tap(360, 750);
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_FALSE(dialog.IsOpen());

    dialog.Show({"https://example.invalid/trellune", "", ""}, [&](bool s) { answers.push_back(s); });
    world.input().QueueKeyDown(engine::Key::Escape);
    world.Frame(1.0 / 60);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}
