/*
 * Picks the text line for a turn's verdict or a run's average, and keeps the streak that decides
 * when to suggest calibrating. Lines come back as optionals, empty without a language handler, and
 * Show hides the text for an empty one.
 */
#include "game/timing/TimingTexts.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/localization/LanguageHandler.h"

namespace game {

namespace {
constexpr const char* kTable = "TimingMenu";

std::optional<std::string> Line(const char* field, int number = 0) {
    LanguageHandler* texts = Toolbox::Texts();
    return texts ? texts->FormatText(kTable, field, number) : std::nullopt;
}
} // namespace

std::optional<std::string> TimingTexts::Verdict(const TurnTiming::Verdict& verdict) {
    using K = TurnTiming::Verdict::Kind;
    switch (verdict.kind) {
    case K::Late: return Line("late", verdict.ms);
    case K::Early: return Line("early", verdict.ms);
    case K::Missed: return Line("missed");
    case K::AtLeastLate: return Line("atLeastLate", verdict.ms);
    case K::None: break;
    }
    return std::nullopt;
}

std::optional<std::string> TimingTexts::Average(double seconds) {
    // Rounded before the sign is looked at, so an average of 0.0004 s counts as on the beat.
    const int ms = static_cast<int>(std::lround(seconds * 1000.0));
    if (ms == 0) return Line("averageOnBeat");
    return ms > 0 ? Line("averageLate", ms) : Line("averageEarly", -ms);
}

std::optional<std::string> TimingTexts::CalibrationHint() { return Line("calibrationHint"); }

bool TimingTexts::CountRun(UserPrefs& prefs, std::optional<double> average) {
    // A run without an average neither adds to the streak nor breaks it.
    if (!average) return false;
    // Early and late count alike; an average of exactly kFarOff ends the streak.
    prefs.offBeatRuns = std::abs(*average) > kFarOff ? prefs.offBeatRuns + 1 : 0;
    if (prefs.offBeatRuns < kRunsBeforeHint || prefs.calibrationHinted != 0) return false;
    prefs.calibrationHinted = 1;
    return true;
}

void TimingTexts::Show(engine::Text* text, const std::optional<std::string>& line) {
    if (!text) return;
    // Without a line the old words stay in the hidden text.
    if (line) text->SetText(*line);
    text->gameObject().SetActive(line.has_value());
}

} // namespace game
