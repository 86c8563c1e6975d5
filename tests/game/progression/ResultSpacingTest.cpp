/*
 * Opens the level-complete and level-fail screens in each form and language, and measures where
 * the timing line lands on screen against the award and the buttons around it. The shared fixture
 * supplies the loop over popups and calls the lambda with each opened screen. The lambda puts a
 * sample text into the line, then compares its box with each visible neighbour's box, enlarged by
 * the gap.
 */
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/ScreenLayout.h"
#include "game/flow/PopupCatalogue.h"
#include "game/progression/ResultTest.h"

namespace {

using gametest::ScreenLayout;
using Popup = game::PopupCatalogue::Popup;

// The timing line of a result card has room of its own: a clear gap to the gold award and the
// buttons, upright and sideways.
class ResultSpacingTest : public resulttest::ResultTest {};

TEST_F(ResultSpacingTest, TheTimingLineKeepsClearOfTheAwardAndTheButtons) {
    constexpr float kGap = 16.0f;
    int checked = 0;
    ForEachPopupFormAndLanguage(
        {Popup::LevelComplete, Popup::LevelFail}, 2,
        [&](engine::GameObject& screen, const std::string& where, bool, int) {
            engine::Transform* card = screen.transform().Find("Result/Card");
            engine::Transform* timing = card ? card->Find("Timing") : nullptr;
            ASSERT_NE(timing, nullptr) << where;
            // Shown and filled by hand, as no run was played to give the line a text of its own to
            // measure.
            timing->gameObject().SetActive(true);
            timing->gameObject().GetComponent<engine::Text>()->SetText("On the beat, 12 ms early");
            const engine::UiBox line = ScreenLayout::OnScreen(timing->gameObject());
            for (const char* name : {"Award", "Home", "Next", "Share", "Restart", "Revive"}) {
                engine::Transform* other = card->Find(name);
                // The names cover both popups, so one that a screen lacks or hides is passed over.
                if (!other || !other->gameObject().activeInHierarchy()) continue;
                engine::UiBox box = ScreenLayout::OnScreen(other->gameObject());
                // Grown by the gap on all four sides: a button at x 100, 50 wide, becomes x 84, 82
                // wide. No overlap with the grown box then means at least 16 px between the real
                // ones.
                box = {box.x - kGap, box.y - kGap, box.width + 2 * kGap, box.height + 2 * kGap};
                EXPECT_EQ(ScreenLayout::Overlap(line, box), 0.0f)
                    << where << ": the timing line " << ScreenLayout::Describe(line) << " is within " << kGap
                    << " px of " << name << " "
                    << ScreenLayout::Describe(other->gameObject().GetComponent<engine::RectTransform>()
                                                  ? ScreenLayout::OnScreen(other->gameObject())
                                                  : box);
                ++checked;
            }
        });
    // Skipped neighbours are not counted, so this fails if renamed or hidden objects leave the
    // loop with little to compare.
    EXPECT_GT(checked, 40);
}

} // namespace
