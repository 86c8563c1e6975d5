#pragma once
#include <optional>
#include <string>

#include "game/timing/TurnTiming.h"

namespace engine {
class Text;
}

namespace game {

class UserPrefs;

// The timing lines of the result screens, from the "TimingMenu" text table: how the last turn of
// a failed run went ("Turned 42 ms late"), the average of a completed run, and the one-time
// suggestion to calibrate.
class TimingTexts {
public:
    // Runs in a row with an average further off than this bring the suggestion.
    static constexpr double kFarOff = 0.030;
    static constexpr int kRunsBeforeHint = 3;

    // Nothing for a verdict of None (or without texts).
    static std::optional<std::string> Verdict(const TurnTiming::Verdict& verdict);
    static std::optional<std::string> Average(double seconds);
    static std::optional<std::string> CalibrationHint();
    // Counts the completed run in the profile's streak of far-off runs (not saved here); true
    // when the suggestion is due now, which happens once for the profile.
    static bool CountRun(UserPrefs& prefs, std::optional<double> average);
    // The text shown (its object active) with a line, hidden without one.
    static void Show(engine::Text* text, const std::optional<std::string>& line);
};

} // namespace game
