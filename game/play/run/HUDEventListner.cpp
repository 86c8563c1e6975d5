/*
 * Turns taps and the Escape key into actions of the run, and writes the score. InputUpdate hands a
 * tap to Press_Tap, where firstTap decides its meaning: the first one releases the cube and starts
 * the progress clock and music, later ones turn the cube at the time of the press. OnEnable and a
 * revive set firstTap again, and PlayerMovement::startMovement shows whether the cube is in fact
 * already running.
 */
#include "game/play/run/HUDEventListner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/play/cube/PlayerMovement.h"
#include "game/play/run/GameplayScript.h"
#include "game/play/run/RunFlow.h"
#include "game/play/sound/SoundManager.h"
#include "game/timing/TapClock.h"
#include "game/timing/TurnTiming.h"

namespace game {

void HUDEventListner::OnEnable() {
    if (Toolbox* box = Toolbox::Instance()) box->hudListner = this;
    // Set at every enabling, even in mid-run; Press_Tap sorts that case out by startMovement.
    firstTap = true;
    if (tapHint) tapHint->SetActive(TapHintWanted());
}

bool HUDEventListner::TapHintWanted() {
    UserPrefs* prefs = Toolbox::Prefs();
    if (!prefs || prefs->tutorialShowed != 0) return false;
    // One level with any progress rules the hint out; an empty list counts as no progress.
    return std::all_of(prefs->levelsPercentage.begin(), prefs->levelsPercentage.end(), [](int p) { return p == 0; });
}

// Hides the hint in any case, but marks the tutorial as shown and saves only while the hint was
// still wanted, so later first taps do not write the profile again.
void HUDEventListner::TapHintTapped() {
    if (tapHint) tapHint->SetActive(false);
    UserPrefs* prefs = Toolbox::Prefs();
    if (!prefs || !TapHintWanted()) return;
    prefs->tutorialShowed = 1;
    prefs->Save();
}

void HUDEventListner::Start() {
    Toolbox* box = Toolbox::Instance();
    if (box && box->userPrefs) box->userPrefs->Save();
    GameplayScript* run = Toolbox::RunState();
    // Looked up early to have it ready for the first turn; Press_Tap tries again if there was no
    // player yet.
    if (run && run->player) playerMovement = run->player->GetComponent<PlayerMovement>();
    if (TurnTiming* timing = run ? TurnTiming::Instance() : nullptr) timing->Prepare(run, run->beatMap.path);
}

void HUDEventListner::InputUpdate() {
    // The press keeps its own time, so the turn lands where the cube was when the key went down.
    TapClock::TapKeyDown(engine().input(), [this] { Press_Tap(); });
}

void HUDEventListner::Update() {
    if (engine().input().GetKeyDown(engine::Key::Escape)) Press_Pause();
}

void HUDEventListner::Press_Tap() {
    if (noInput) return;
    // Escape in the same frame opens the pause menu; the pause comes first and takes the tap.
    if (engine().input().GetKeyDown(engine::Key::Escape)) return;
    GameplayScript* run = Toolbox::RunState();
    if (!playerMovement && run && run->player) playerMovement = run->player->GetComponent<PlayerMovement>();
    // Back from the pause menu the cube is still running: this tap is a turn, and the music
    // goes on from where the pause left it.
    if (firstTap && PlayerMovement::startMovement) firstTap = false;
    if (!firstTap) {
        // One press is read on two clocks: game time places the turn, and TurnTiming gets the
        // music time along with it.
        const double at = TapClock::GameTimeOfTap(engine());
        if (playerMovement) playerMovement->ChangeDirectionAt(at);
        if (TurnTiming* timing = TurnTiming::Instance()) timing->Tapped(TapClock::MusicTimeOfTap(MusicSource()), at);
        return;
    }
    PlayerMovement::startMovement = true;
    firstTap = false;
    TapHintTapped();
    // Without a run state the tap is still used up as the first one, but no body, clock or music
    // is started.
    if (!run) return;
    if (run->player) {
        if (auto* body = run->player->GetComponent<engine::Rigidbody>()) body->SetKinematic(false);
    }
    run->startTimer = true;
    Toolbox* box = Toolbox::Instance();
    if (!box || !box->soundManager) return;
    // A checkpoint has been saved, so the music has to start at its time to match the cube's
    // position.
    if (run->checkpointLevel != 0)
        box->soundManager->Play_SoundFromCheckpoint();
    else
        box->soundManager->Play_GameBGSound();
    // Comes after the music call, because the tap's music time is taken from the source that call
    // starts.
    if (TurnTiming* timing = TurnTiming::Instance())
        timing->StretchStarted(TapClock::MusicTimeOfTap(MusicSource()), run, run->beatMap.path);
}

const engine::AudioSource* HUDEventListner::MusicSource() {
    SoundManager* sound = Toolbox::Sound();
    return sound ? sound->bgAudioSource.Get() : nullptr;
}

void HUDEventListner::Press_Pause() {
    Toolbox* box = Toolbox::Instance();
    if (!box) return;
    if (box->soundManager) {
        // Pausing comes before the click, which would otherwise be silenced with the rest.
        box->soundManager->Pause_All();
        box->soundManager->Play_ButtonClick();
    }
    if (RunFlow* flow = Toolbox::FlowForRun()) flow->Instantiate_PauseMenu();
}

void HUDEventListner::DestroyHud() { engine().Destroy(&gameObject()); }

namespace {

// The general number format: the shortest digits that read back as the same float, in plain
// notation while the decimal exponent lies in -5..6 ("100000", "1000000", "2.5", "0.0001"),
// otherwise as "1E+07" or "1.5E-06".
std::string GeneralNumber(float val) {
    // Catches -0.0 as well, which would come out as "-0" below.
    if (val == 0) return "0";
    // These have no exponent part, and the split at 'e' below relies on one.
    if (!std::isfinite(val)) return std::isnan(val) ? "NaN" : (val > 0 ? "Infinity" : "-Infinity");
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, val, std::chars_format::scientific);
    const std::string sci(buffer, result.ptr); // "-1.25e+07"
    const size_t e = sci.find('e');
    const bool negative = sci[0] == '-';
    // Splits the text into sign, bare digits and exponent: "-1.25e+07" gives a minus, "125" and 7.
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < e; ++i)
        if (sci[i] != '.') digits += sci[i];
    const int exponent = std::stoi(sci.substr(e + 1));
    std::string out = negative ? "-" : "";
    if (exponent >= -5 && exponent < 7) {
        if (exponent < 0) {
            // 0.0025 has digits "25" and exponent -3, so two zeros go in after the point.
            out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        } else if (static_cast<int>(digits.size()) <= exponent + 1) {
            // 1200 has digits "12" and exponent 3: four places are needed, so two zeros are added.
            out += digits + std::string(static_cast<size_t>(exponent + 1) - digits.size(), '0');
        } else {
            // 12.5 has digits "125" and exponent 1, so the point goes after the second digit.
            out += digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                   digits.substr(static_cast<size_t>(exponent + 1));
        }
        return out;
    }
    // One digit stands before the point, and the point is left out when no more follow: "1E+07",
    // but "-1.25E+07".
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    char exp[16]; // room for any int, so the compiler sees no truncation
    std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + exp;
}

} // namespace

void HUDEventListner::Set_ScoreText(float val) {
    if (scoreTxt) scoreTxt->SetText(GeneralNumber(val));
}

void HUDEventListner::Bind(engine::TypeBuilder<HUDEventListner>& type) {
    type.Field("firstTap", &HUDEventListner::firstTap)
        .Field("noInput", &HUDEventListner::noInput)
        .Field("scoreTxt", &HUDEventListner::scoreTxt)
        .Field("tapHint", &HUDEventListner::tapHint)
        .Method("Press_Tap", &HUDEventListner::Press_Tap)
        .Method("Press_Pause", &HUDEventListner::Press_Pause)
        .Method("DestroyHud", &HUDEventListner::DestroyHud)
        .Method("Set_ScoreText", &HUDEventListner::Set_ScoreText);
}

} // namespace game
