/*
 * Turns the due time in GameManager's rechargeTime into a line of text, reading the recharge state
 * without changing it. Refresh asks SecondsToNextCube for the wait, switches `line` on or off by
 * whether there is one, and passes the seconds through Clock into the translated sentence. The
 * last shown second and language are remembered, so the frames in between leave the text alone.
 */
#include "game/flow/NextCubeCountdown.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/foundation/GameServices.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/localization/LanguageHandler.h"
#include "platform/PlatformServices.h"

namespace game {

std::optional<std::int64_t> NextCubeCountdown::SecondsToNextCube() {
    UserPrefs* prefs = Toolbox::Prefs();
    GameManager* flow = Toolbox::Flow();
    platform::PlatformServices* services = GameServices::Get();
    if (!prefs || !flow || !services || !services->clock) return std::nullopt;
    if (prefs->totalCubes > 0 || !flow->canRecharge) return std::nullopt;
    // Zero or less means the cube is due but not yet granted, so the line stays up at 0:00.
    // Otherwise a started second counts whole: 41.2 s left gives 42.
    const std::int64_t ticks = flow->rechargeTime.TicksSince(services->clock->Now());
    if (ticks <= 0) return 0;
    constexpr std::int64_t kSecond = platform::DateTime::kTicksPerSecond;
    return (ticks + kSecond - 1) / kSecond;
}

// 125 gives "2:05" and 3600 gives "60:00".
std::string NextCubeCountdown::Clock(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    const std::int64_t s = seconds % 60;
    return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

void NextCubeCountdown::Refresh() {
    const std::optional<std::int64_t> seconds = SecondsToNextCube();
    if (line) line->SetActive(seconds.has_value());
    if (!seconds) {
        // SecondsToNextCube never returns a negative, so -1 forces the text to be rewritten when
        // the line next appears.
        shownSeconds_ = -1;
        return;
    }
    UserPrefs* prefs = Toolbox::Prefs();
    const int language = prefs ? prefs->language : 0;
    if (*seconds == shownSeconds_ && language == shownLanguage_) return;
    shownSeconds_ = *seconds;
    shownLanguage_ = language;
    LanguageHandler* texts = Toolbox::Texts();
    std::optional<std::string> words =
        texts ? texts->FormatText("NextCube", "nextCube", Clock(*seconds)) : std::nullopt;
    // Outside the five languages the clock alone still says it.
    if (lineText) lineText->SetText(words.value_or(Clock(*seconds)));
}

void NextCubeCountdown::Bind(engine::TypeBuilder<NextCubeCountdown>& type) {
    type.Field("line", &NextCubeCountdown::line).Field("lineText", &NextCubeCountdown::lineText);
}

} // namespace game
