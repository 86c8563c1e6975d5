/*
 * Measures how far the player's taps fall from a steady click and stores the result as the timing
 * offset. Press_Start takes the current offset off the audio device and starts the clicks,
 * Press_Tap collects one distance per tap, and Update calls Finish when the clicks are over. Every
 * way out of listening goes through StopListening, which puts the held offset and the background
 * music back. A new offset therefore has to be applied after that call, or the old one would
 * replace it.
 */
#include "game/timing/CalibrationEventListner.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/foundation/BackgroundMusic.h"
#include "game/foundation/PopupBackdrop.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/localization/LanguageHandler.h"
#include "game/timing/OffsetEstimate.h"
#include "game/timing/TapClock.h"

namespace game {

namespace {
constexpr const char* kTable = "CalibrationMenu";
// How long the pulse stays lit; it has to be shorter than clickInterval for the pulse to go dark
// between clicks.
constexpr float kPulseSeconds = 0.12f;
} // namespace

void CalibrationEventListner::OnEnable() {
    SetTxtsLanguage();
    if (pulse) pulse->SetActive(false);
}

void CalibrationEventListner::OnDisable() {
    // Press_Close has already stopped listening by the time its popup goes, so the guard keeps the
    // music from being resumed twice.
    if (listening_) StopListening();
}

void CalibrationEventListner::SetTxtsLanguage() {
    if (LanguageHandler* texts = Toolbox::Texts()) texts->Set_CalibrationMenu_TxtLanguage(this);
    ShowOffset();
}

void CalibrationEventListner::ShowOffset() {
    UserPrefs* prefs = Toolbox::Prefs();
    LanguageHandler* texts = Toolbox::Texts();
    if (!offsetValueTxt || !prefs) return;
    const int ms = prefs->playerOffset;
    // The field carries the direction and the number goes in without its sign: -35 gives
    // "offsetEarlier" with 35.
    const char* field = ms > 0 ? "offsetLater" : ms < 0 ? "offsetEarlier" : "offsetNone";
    std::optional<std::string> line = texts ? texts->FormatText(kTable, field, std::abs(ms)) : std::nullopt;
    // Without a text line the plain number is shown, as "+35 ms", "-35 ms" or "0 ms".
    offsetValueTxt->SetText(line.value_or((ms > 0 ? "+" : "") + std::to_string(ms) + " ms"));
}

void CalibrationEventListner::ShowStatus(const char* field) {
    if (!statusTxt) return;
    LanguageHandler* texts = Toolbox::Texts();
    // A null field empties the status line, which is how Press_Reset clears it.
    std::optional<std::string> line = field && texts ? texts->FormatText(kTable, field, 0) : std::nullopt;
    statusTxt->SetText(line.value_or(""));
}

void CalibrationEventListner::Press_Start() {
    Toolbox::Click();
    // Checked before the offset or the music is touched, so a failed start leaves nothing to put
    // back.
    if (!clickSource || clickCount <= 0 || clickInterval <= 0) {
        engine::Log::Error("CalibrationEventListner: no click source or no clicks; nothing to measure");
        return;
    }
    // Start may be pressed again while listening. The device's offset is 0 by then, and reading it
    // again would lose the real one.
    if (!listening_) heldOffset_ = engine().audio().PlayerOffset();
    // The clicks are measured on the clock without the old offset.
    engine().audio().SetPlayerOffset(0);
    if (BackgroundMusic* music = Toolbox::Music()) music->Hold_BGSound(); // back when the clicks end
    clickSource->channel = engine::AudioChannel::Music;
    clickSource->loop = false;
    clickSource->SetClip(clickTrack);
    clickSource->Stop();
    clickSource->SetTime(0);
    clickSource->Play();
    taps_.clear();
    listening_ = true;
    nextPulse_ = 0;
    ShowStatus("listening");
}

void CalibrationEventListner::Press_Tap() {
    if (!listening_ || !clickSource) return;
    // The music's position at the press itself, so a tap handled late in a frame is not measured
    // as late.
    const double at = TapClock::MusicTimeOfTap(clickSource.Get());
    // The count-in before the first click is not a tap along.
    if (at < firstClick - clickInterval * 0.5) return;
    // In seconds, positive after the click: a tap at 2.54 is nearest the click at 2.5 and gives
    // 0.04.
    taps_.push_back(OffsetEstimate::FromNearestClick(at, firstClick, clickInterval, clickCount));
}

void CalibrationEventListner::InputUpdate() {
    // The press keeps its own time, as a tap in a level does.
    TapClock::TapKeyDown(engine().input(), [this] { Press_Tap(); });
}

void CalibrationEventListner::Update() {
    if (engine().input().GetKeyDown(engine::Key::Escape)) {
        Press_Close();
        return;
    }
    // Runs before the listening check, so a pulse still lit when the clicks stop goes dark too.
    if (pulseLeft_ > 0) {
        pulseLeft_ -= engine().time().unscaledDeltaTime();
        if (pulseLeft_ <= 0 && pulse) pulse->SetActive(false);
    }
    if (!listening_ || !clickSource) return;
    const double now = clickSource->time();
    // Lights at most one click a frame; after a long frame the following ones catch up. With the
    // defaults, click 2 lights at 3.0 s.
    if (nextPulse_ < clickCount && now >= firstClick + nextPulse_ * clickInterval) {
        ++nextPulse_;
        pulseLeft_ = kPulseSeconds;
        if (pulse) pulse->SetActive(true);
    }
    // Half an interval after the last click every tap is in, or the track has ended.
    const double last = firstClick + (clickCount - 1) * clickInterval;
    // With the defaults the last click is at 2.0 + 15 * 0.5 = 9.5 s, so listening ends at 9.75 s.
    if (now >= last + clickInterval * 0.5 || !clickSource->isPlaying()) Finish();
}

void CalibrationEventListner::StopListening() {
    listening_ = false;
    if (clickSource) clickSource->Stop();
    engine().audio().SetPlayerOffset(heldOffset_);
    if (BackgroundMusic* music = Toolbox::Music()) music->Resume_BGSound();
}

void CalibrationEventListner::Finish() {
    // Comes first so that the return for too few taps leaves the old offset on the device.
    StopListening();
    const std::optional<double> offset = OffsetEstimate::Median(taps_);
    UserPrefs* prefs = Toolbox::Prefs();
    if (!offset || !prefs) {
        engine::Log::Info("Calibration: " + std::to_string(taps_.size()) + " taps, too few steady ones; offset kept");
        ShowStatus("tooFew");
        return;
    }
    // From seconds to whole milliseconds: 0.0423 becomes 42.
    prefs->playerOffset = static_cast<int>(std::lround(*offset * 1000.0));
    prefs->ApplyPlayerOffset();
    prefs->Save();
    engine::Log::Info("Calibration: offset " + std::to_string(prefs->playerOffset) + " ms from " +
                      std::to_string(taps_.size()) + " taps");
    ShowOffset();
    ShowStatus("found");
}

void CalibrationEventListner::Press_Reset() {
    Toolbox::Click();
    // Has to come before the 0 is applied, since stopping puts the held offset back on the device.
    if (listening_) StopListening();
    UserPrefs* prefs = Toolbox::Prefs();
    if (!prefs) return;
    prefs->playerOffset = 0;
    prefs->ApplyPlayerOffset();
    prefs->Save();
    ShowOffset();
    ShowStatus(nullptr);
}

void CalibrationEventListner::Press_Close() {
    // One close per popup, as with the options popup.
    if (closing_) return;
    // Not set back anywhere, as the popup is destroyed below.
    closing_ = true;
    if (listening_) StopListening();
    Toolbox::Click();
    if (auto* pages = engine().FindObjectOfType<PopupBackdrop>()) pages->MakeWayForPopup(false);
    engine().Destroy(&gameObject());
}

void CalibrationEventListner::Bind(engine::TypeBuilder<CalibrationEventListner>& type) {
    using C = CalibrationEventListner;
    // The state of a measurement, such as taps_ and heldOffset_, is not registered.
    type.Field("clickTrack", &C::clickTrack)
        .Field("clickSource", &C::clickSource)
        .Field("firstClick", &C::firstClick)
        .Field("clickInterval", &C::clickInterval)
        .Field("clickCount", &C::clickCount)
        .Field("titleTxt", &C::titleTxt)
        .Field("hintTxt", &C::hintTxt)
        .Field("offsetLabelTxt", &C::offsetLabelTxt)
        .Field("offsetValueTxt", &C::offsetValueTxt)
        .Field("statusTxt", &C::statusTxt)
        .Field("startTxt", &C::startTxt)
        .Field("resetTxt", &C::resetTxt)
        .Field("pulse", &C::pulse)
        .Method("Press_Start", &C::Press_Start)
        .Method("Press_Tap", &C::Press_Tap)
        .Method("Press_Reset", &C::Press_Reset)
        .Method("Press_Close", &C::Press_Close);
}

} // namespace game
