/*
 * Puts the lines that the result screens and the calibration popup can show into their text
 * elements and checks that each fits its box. For every text element of an opened popup, Lines
 * picks the candidates by screen and element name; the test then sets each one, runs a frame and
 * measures it. Elements without candidates are passed over, so the final count catches a renamed
 * element that would otherwise skip its checks.
 */
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/render/Font.h"
#include "game/TextOverflow.h"
#include "game/flow/PopupCatalogue.h"
#include "game/localization/LanguageHandler.h"
#include "game/progression/ResultTest.h"
#include "game/timing/TimingTexts.h"

namespace {

using Popup = game::PopupCatalogue::Popup;
using Verdict = game::TurnTiming::Verdict;

// The lines the timing and practice elements can show, longest numbers included, fit their boxes
// in the five languages, upright and sideways: on both result screens and the calibration popup.
class TimingLayoutTest : public resulttest::ResultTest {
protected:
    // Every line an element of that name can show.
    std::vector<std::string> Lines(const std::string& screen, const std::string& element) {
        game::LanguageHandler* texts = game::Toolbox::Texts();
        std::vector<std::optional<std::string>> lines;
        // Both result screens have an element named Timing, so the screen name decides between
        // single-turn verdicts and averages.
        if (element == "Timing" && screen == "LevelFail")
            lines = {game::TimingTexts::Verdict({Verdict::Kind::Late, 250}),
                     game::TimingTexts::Verdict({Verdict::Kind::Early, 250}),
                     game::TimingTexts::Verdict({Verdict::Kind::Missed, 0})};
        if (element == "Timing" && screen == "LevelComplete")
            lines = {game::TimingTexts::Average(0.250), game::TimingTexts::Average(-0.250),
                     game::TimingTexts::Average(0)};
        if (element == "CalibrationHint") lines = {game::TimingTexts::CalibrationHint()};
        if (element == "Practice") lines = {texts->FormatText("PracticeMenu", "resultNote", 0)};
        if (element == "Status")
            for (const char* f : {"listening", "found", "tooFew"})
                lines.push_back(texts->FormatText("CalibrationMenu", f, 0));
        if (element == "OffsetValue") lines = {texts->FormatText("CalibrationMenu", "offsetEarlier", 250)};
        std::vector<std::string> out;
        for (const auto& l : lines) {
            // A text missing from the tables fails here and is left out, which also makes the
            // caller's count fall short.
            EXPECT_TRUE(l) << screen << "/" << element;
            if (l) out.push_back(*l);
        }
        return out;
    }
};

TEST_F(TimingLayoutTest, EveryTimingAndPracticeLineFitsInEveryLanguageUprightAndSideways) {
    std::unique_ptr<engine::Font> regular = engine::Font::OpenDefault();
    std::unique_ptr<engine::Font> bold = engine::Font::OpenDefault(true);
    if (!regular) GTEST_SKIP() << "DejaVu Sans is not installed";
    int checked = 0;
    ForEachPopupFormAndLanguage(
        {Popup::LevelComplete, Popup::LevelFail, Popup::Calibration}, 2,
        [&](engine::GameObject& screen, const std::string& where, bool, int) {
            for (engine::Text* text : screen.GetComponentsInChildren<engine::Text>(true)) {
                const std::string element = text->gameObject().name();
                for (const std::string& line : Lines(screen.name(), element)) {
                    // The element may be hidden when the popup opens, so it is switched on and run
                    // for a frame before it is measured.
                    text->gameObject().SetActive(true);
                    text->SetText(line);
                    Frames(1);
                    // An empty result means the line fits; without a bold face, bold text is
                    // measured with the regular one.
                    EXPECT_EQ(
                        gametest::TextOverflow(text->bold && bold ? *bold : *regular, *text, world->application()), "")
                        << where << ": " << element << " \"" << line << "\"";
                    ++checked;
                }
            }
        });
    // 2 forms * 5 languages * 13 lines = 130. The 13 are 3 + 1 for the failed screen, 3 + 1 + 1
    // for the complete screen and 3 + 1 for the calibration popup.
    EXPECT_EQ(checked, 2 * 5 * (3 + 1 + 3 + 1 + 1 + 3 + 1));
}

} // namespace
