/*
 * Plays a level unattended: it presses when the heard music reaches each beat of the level's beat
 * map, measures how far turns land from their corners, and prints a summary. Update waits for the
 * level, lays out the corners and makes the first tap. OnFrameStart queues the later presses and
 * releases, and LateUpdate watches turns, deaths and result popups. They share three indices into
 * the beat map: nextTurn_ is the next beat to press, tappedBeat_ the last one pressed, and
 * headingTo_ the corner the cube runs towards. A revive breaks that sequence, so OnFrameStart then
 * finds the next beat again from the music position.
 */
#include "harness/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Resources.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/play/cube/PlayerCollisionHandler.h"
#include "game/play/cube/PlayerMovement.h"
#include "game/play/run/GameplayScript.h"
#include "game/play/run/HUDEventListner.h"
#include "game/play/sound/SoundManager.h"
#include "game/progression/LevelFailEventListner.h"
#include "tools/common/BeatMapError.h"
#include "tools/common/BeatMapFile.h"

namespace autoplay {
namespace {

// A popup of the game flow: a root object of that name with a canvas.
bool PopupOpen(engine::Engine& world, const std::string& name) {
    for (const auto& o : world.objects()) {
        // Only live root objects count, so a panel of the same name inside another screen, or a
        // popup already being destroyed, is not taken for an open one.
        if (o->isDestroyQueued() || !o->activeInHierarchy() || o->transform().parent()) continue;
        if (o->name() == name && o->GetComponent<engine::Canvas>()) return true;
    }
    return false;
}

} // namespace

// The holder survives scene loads, so a player can be attached before its level exists; Update
// keeps searching until it does.
AutoPlayer* AutoPlayer::Attach(engine::Engine& world) {
    engine::GameObject* holder = world.CreateGameObject("AutoPlayer");
    world.DontDestroyOnLoad(holder);
    return holder->AddComponent<AutoPlayer>();
}

game::Toolbox* AutoPlayer::Box() {
    // Looked up again whenever the reference is empty, as it is before the toolbox has been found.
    if (!box_) box_ = engine().FindObjectOfType<game::Toolbox>();
    return box_.Get();
}

bool AutoPlayer::LoadBeatMap(const game::GameplayScript& run) {
    const std::string& path = run.beatMap.path;
    if (path.empty()) {
        engine::Log::Error("AutoPlayer: the level's GameplayScript names no beat map");
        return false;
    }
    const std::string file = engine().resources().ResolveAsset(path);
    if (file.empty()) {
        engine::Log::Error("AutoPlayer: beat map " + path + " cannot be read");
        return false;
    }
    // The parser reports a bad file by throwing. It is caught here, so that each way of failing
    // ends as a log line and false.
    try {
        turns_ = tools::LoadBeatMap(file).turns;
    } catch (const tools::BeatMapError& e) {
        engine::Log::Error(std::string("AutoPlayer: ") + e.what());
        return false;
    }
    return true;
}

// False has two meanings: the level is not there yet, and Update tries again next frame, or its
// beat map is unusable, and Finish has ended the attempts.
bool AutoPlayer::FindLevel() {
    auto* hud = engine().FindObjectOfType<game::HUDEventListner>();
    auto* run = engine().FindObjectOfType<game::GameplayScript>();
    auto* cube = engine().FindObjectOfType<game::PlayerMovement>();
    if (!hud || !run || !cube) return false;
    if (!LoadBeatMap(*run)) {
        Finish(Outcome::BadLevel);
        return false;
    }
    // The profile stores a running total of coins, so the run's gold is later worked out as the
    // difference from this value.
    if (game::Toolbox* box = Box(); box && box->userPrefs) goldAtStart_ = box->userPrefs->totalCoins;
    lastForward_ = cube->isforward;
    cube_ = cube;
    return true;
}

float AutoPlayer::MusicTime() {
    game::Toolbox* box = Box();
    if (!box || !box->soundManager || !box->soundManager->bgAudioSource) return 0;
    return box->soundManager->bgAudioSource->time();
}

bool AutoPlayer::MusicPlaying() {
    game::Toolbox* box = Box();
    return box && box->soundManager && box->soundManager->bgAudioSource &&
           box->soundManager->bgAudioSource->isPlaying();
}

// The age says how many real seconds ago the press should count as made; without one it carries no
// such stamp. Release has to use the same device, so tapByTouch must not change while a tap is
// held.
void AutoPlayer::Tap(std::optional<double> age) {
    if (tapByTouch)
        engine().input().QueuePointer({engine::PointerPhase::Down, 0, ScreenMiddle(), age});
    else
        engine().input().QueueKeyDown(engine::Key::A, age);
    keyHeld_ = true;
}

void AutoPlayer::Release() {
    if (tapByTouch)
        engine().input().QueuePointer({engine::PointerPhase::Up, 0, ScreenMiddle()});
    else
        engine().input().QueueKeyUp(engine::Key::A);
    keyHeld_ = false;
}

engine::Vector2 AutoPlayer::ScreenMiddle() {
    const engine::Application& app = engine().application();
    return {app.screenWidth() * 0.5f, app.screenHeight() * 0.5f};
}

void AutoPlayer::OnEnable() { engine().AddSystem(this); }
void AutoPlayer::OnDisable() { engine().RemoveSystem(this); }

void AutoPlayer::Update() {
    if (outcome_ != Outcome::Running || started_) return;
    if (!ready_) {
        ready_ = FindLevel();
        if (!ready_) return;
    }
    // The first tap starts the run and the music.
    started_ = true;
    // Corner coordinates along each leg's axis, as the track is laid: leg i runs from turn i-1 to
    // turn i at the cube's speed, alternating -X and -Z from where the cube stands.
    const auto p = cube_->transform().position();
    // With the cube at (0, 0), speed 10 and turns at 1.0 and 1.5 s, the corners are (-10, 0) and
    // (-10, -5). Each length comes from the gap between two turns, not from the turn's absolute
    // time.
    double x = p.x, z = p.z, previous = 0;
    for (size_t i = 0; i < turns_.size(); ++i) {
        const double length = cube_->speed * (turns_[i] - previous);
        previous = turns_[i];
        if (i % 2 == 0)
            x -= length;
        else
            z -= length;
        // One corner per turn, so the same index serves turns_ and corners_.
        corners_.push_back({x, z});
    }
    Tap();
}

void AutoPlayer::OnFrameStart(engine::Engine& world) {
    // Stored before any early return, because NoteDeathPastCorner needs this frame's value even
    // when no press is made. Subtracting tapDelay makes presses later: with 0.02, a beat at 3.00
    // is pressed once 3.02 is heard.
    heardAtFrame_ = world.audio().HeardMusicPosition() - tapDelay;
    if (outcome_ != Outcome::Running || !started_) return;
    if (keyHeld_) Release(); // a tap is a press and a release
    if (resyncPending_) {
        // The flag stays set until the music plays again; a position read earlier could still
        // belong to the time before the revive.
        if (!MusicPlaying()) return;
        // The music went back to the checkpoint: the next turn is the first beat still ahead.
        const double heard = world.audio().HeardMusicPosition();
        // Picks the first beat strictly later than the music. With turns at 1, 2 and 3 and 2.0
        // heard, the result is index 2, so a beat exactly at the restart counts as passed.
        nextTurn_ = static_cast<size_t>(std::upper_bound(turns_.begin(), turns_.end(), heard) - turns_.begin());
        headingTo_ = nextTurn_;
        resyncPending_ = false;
    }
    // No press while dead or settling, after the last beat, or in silence, where the heard
    // position says nothing about the beat.
    if (keyHeld_ || died_ || settling_ != Outcome::Running || nextTurn_ >= turns_.size() || !MusicPlaying() || !cube_)
        return;
    // What the player hears has reached the beat somewhere in the last frame: the press is
    // stamped with that moment. The heard music and the frame's real time may run at slightly
    // different rates (a device's clock); the age is in real time.
    const double heard = world.audio().HeardMusicPosition() - tapDelay;
    const double beat = turns_[nextTurn_];
    if (heard < beat) return;
    const engine::Time& clock = world.time();
    const auto advance = world.audio().MusicAdvance();
    const double real = clock.unscaledDeltaTime();
    // Real seconds per second of music over the last frame. It falls back to 1 when the advance is
    // unknown or either length is not positive, which also avoids dividing by zero.
    const double perMusicSecond = advance && *advance > 0 && real > 0 ? real / *advance : 1.0;
    // With 5.012 heard, a beat at 5.000 and equal rates, the press is stamped 12 ms back. The cap
    // at one frame length keeps it from being dated before the last frame.
    const double age = std::min((heard - beat) * perMusicSecond, static_cast<double>(real));
    // Counted before the comparison, because missTurn is 1-based: missTurn 1 leaves out turns_[0].
    // missed_ makes it happen once, so the same beat is played when a revive brings it round
    // again.
    ++nextTurn_;
    if (static_cast<int>(nextTurn_) == missTurn && !missed_) {
        missed_ = true;
        engine::Log::Info("AutoPlayer: leaving out turn " + std::to_string(missTurn));
        return;
    }
    tappedBeat_ = nextTurn_ - 1;
    Tap(age);
}

// A turn is recognised by the cube's direction flag differing from the last one seen, so
// AfterRevive has to refresh lastForward_ or the respawn would count as one.
void AutoPlayer::NoteTurn() {
    game::PlayerMovement* cube = cube_.Get();
    if (!cube || cube->isforward == lastForward_) return;
    lastForward_ = cube->isforward;
    ++turnsMade_;
    const auto p = cube->transform().position();
    double gap = -1;
    if (tappedBeat_ < turns_.size() && cube->speed > 0) {
        // The cube left the leg it turned off at the turn point: on its old axis it stays there.
        // (Across the old leg it is where the last turn put it: that turn's own gap.)
        const Corner& corner = corners_[tappedBeat_];
        // Even turns end a leg along X, odd ones a leg along Z. A cube at x -10.12 with its corner
        // at -10 and speed 10 is 12 ms off; the absolute value treats early and late alike.
        gap = std::abs((tappedBeat_ % 2 == 0 ? p.x : p.z) - (tappedBeat_ % 2 == 0 ? corner.x : corner.z)) / cube->speed;
    }
    headingTo_ = tappedBeat_ + 1;
    if (std::getenv("TRELLUNE_AUTOPLAY_TRACE")) {
        const auto* rb = cube->GetComponent<engine::Rigidbody>();
        const auto v = rb ? rb->velocity() : engine::Vector3{0, 0, 0};
        std::fprintf(stderr, "turn %d at music %.4f, heard %.4f: (%.3f %.3f %.3f) v (%.3f %.3f %.3f), %.1f ms off\n",
                     turnsMade_, MusicTime(), engine().audio().HeardMusicPosition(), p.x, p.y, p.z, v.x, v.y, v.z,
                     gap * 1000.0);
    }
    // A negative gap means there was no beat or speed to measure against. The turn is still
    // counted, but it does not enter the gap figures.
    if (gap < 0) return;
    CountGap(gap);
}

void AutoPlayer::CountGap(double gap) {
    largestGap_ = std::max(largestGap_, gap);
    // The largest gap is also kept separately for the time before and after the first revive, for
    // the summary's extra part.
    double& phase = revives_ > 0 ? gapAfterRevive_ : gapBeforeRevive_;
    phase = std::max(phase, gap);
}

// Covers the turn NoteTurn never sees: the cube died running straight on because its tap was not
// made in time. Without this, such a late tap would be missing from the largest gap.
void AutoPlayer::NoteDeathPastCorner() {
    game::PlayerMovement* cube = cube_.Get();
    if (!cube || cube->speed <= 0 || headingTo_ >= corners_.size()) return;
    if (missed_ && static_cast<int>(headingTo_) + 1 == missTurn) return; // left out on purpose
    // Dead before the turn was made: the cube ran on past its corner, at least that late.
    const auto p = cube->transform().position();
    const Corner& corner = corners_[headingTo_];
    // Legs run towards the negative side, so corner minus position is positive once the cube is
    // past. A corner at -10, a cube at -10.3 and speed 10 give 0.03 s; a result of zero or less
    // means it died before the corner.
    const double past = (headingTo_ % 2 == 0 ? corner.x - p.x : corner.z - p.z) / cube->speed;
    if (past <= 0) return;
    // The tap would have come when the music heard reached the beat: that far after the corner.
    const engine::Time& clock = engine().time();
    const double waiting = std::max(0.0, turns_[headingTo_] - heardAtFrame_);
    // The position belongs to the last fixed step, so the time from that step to the frame is
    // added, then the music still missing to the beat. With 0.03 past, 0.005 of step lag and 0.05
    // waiting, the gap is 85 ms.
    const double gap = past + (clock.frameTime() - clock.fixedTimeAsDouble()) + waiting;
    auto ms = [](double s) { return std::to_string(static_cast<int>(std::lround(s * 1000.0))); };
    engine::Log::Info("AutoPlayer: the cube died " + ms(past) + " ms past the corner of turn " +
                      std::to_string(headingTo_ + 1) + ", its tap due " + ms(gap) + " ms after the corner");
    CountGap(gap);
}

void AutoPlayer::LateUpdate() {
    if (outcome_ != Outcome::Running || !ready_) return;
    if (settling_ != Outcome::Running) {
        // Unscaled time, so the hold also runs out when the result screen has stopped the game's
        // time. During the hold nothing else is measured.
        settleLeft_ -= engine().time().unscaledDeltaTime();
        if (settleLeft_ <= 0) Finish(settling_);
        return;
    }
    game::Toolbox* box = Box();
    game::PlayerMovement* cube = cube_.Get();
    auto* run = box && box->gamePlayScript ? box->gamePlayScript.Get() : nullptr;
    // The fail popup closing is the sign that the pressed revive went through. Until then, turns,
    // death and results are not looked at.
    if (reviving_) {
        // The revive puts the cube back on its checkpoint side: that is no turn.
        if (PopupOpen(engine(), "LevelFail")) return;
        AfterRevive();
        return;
    }
    // Runs ahead of the death check, so a turn made in the cube's last frame is counted and
    // headingTo_ is right for NoteDeathPastCorner.
    NoteTurn();
    if (auto* death = cube ? cube->GetComponent<game::PlayerCollisionHandler>() : nullptr; death && death->died) {
        // The collision handler keeps its flag set over many frames; died_ limits the log and the
        // gap to the first of them.
        if (!died_) {
            const auto p = cube->transform().position();
            engine::Log::Info("AutoPlayer: the cube died at (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                              ", " + std::to_string(p.z) + "), music " + std::to_string(MusicTime()) +
                              " s, after turn " + std::to_string(turnsMade_));
            NoteDeathPastCorner();
        }
        died_ = true;
    }
    if (run) {
        progress_ = run->currentProgress;
        diamonds_ = run->curLevelDiamondsAchieved;
        // Keeps the progress from the first frame in which the flow blocks popups, and later
        // frames do not overwrite it. A completed run reports this value.
        if (progressAtEnd_ < 0 && game::GameManager::doNotShowPopup) progressAtEnd_ = run->currentProgress;
    }
    if (box && box->userPrefs) gold_ = box->userPrefs->totalCoins - goldAtStart_;
    // The result popups come after the flow has blocked further popups; only then look for them.
    const bool resultPending = game::GameManager::doNotShowPopup || died_;
    // A completion screen after a death still counts as a failed run.
    if (resultPending && PopupOpen(engine(), "LevelComplete"))
        return Settle(died_ ? Outcome::Failed : Outcome::Completed);
    if (resultPending && PopupOpen(engine(), "LevelFail")) {
        if (reviveOnFail && PressFreeRevive()) return;
        // The screen picks its panel before its first frame; give it that frame.
        auto* fail = engine().FindObjectOfType<game::LevelFailEventListner>();
        auto shown = [](const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeSelf(); };
        if (reviveOnFail && fail && !shown(fail->levelFailPanel) && !shown(fail->revivePanel)) return;
        return Settle(Outcome::Failed);
    }
    // The try-again popup offers nothing this player presses, so it ends the run as failed.
    if (resultPending && PopupOpen(engine(), "TryAgain")) return Settle(Outcome::Failed);
    if (MusicPlaying())
        silentFor_ = 0;
    else if (started_) {
        silentFor_ += engine().time().unscaledDeltaTime();
        // A guard against waiting forever: silence adds up only while no music plays and starts
        // from zero when it returns.
        if (silentFor_ > resultTimeout) {
            engine::Log::Error("AutoPlayer: no result popup opened " + std::to_string(static_cast<int>(resultTimeout)) +
                               " s after the music stopped");
            Finish(Outcome::Failed);
        }
    }
}

// False covers a missing, hidden or canvas-less button, and the caller then decides whether to
// wait or to settle. The tap goes through the pointer queue, so the screen handles it like a
// player's.
bool AutoPlayer::PressFreeRevive() {
    auto* fail = engine().FindObjectOfType<game::LevelFailEventListner>();
    engine::GameObject* button = fail && fail->reviveFreeButton ? fail->reviveFreeButton.Get() : nullptr;
    if (!button || !button->activeInHierarchy()) return false;
    auto* rect = button->GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas) return false;
    const engine::UiBox box = canvas->CanvasToScreen(rect->rect());
    const engine::Vector2 at{box.x + box.width * 0.5f, box.y + box.height * 0.5f};
    engine().input().QueuePointer({engine::PointerPhase::Down, 0, at});
    engine().input().QueuePointer({engine::PointerPhase::Up, 0, at});
    engine::Log::Info("AutoPlayer: free revive pressed at " + std::to_string(fail->waitTime) + " s left");
    // Set as soon as the tap is queued, while the popup is still open; LateUpdate takes it from
    // there.
    reviving_ = true;
    return true;
}

// For a revive pressed by someone else. It needs a level that was loaded, a death seen here, a
// cube alive again and the fail screen gone; otherwise nothing changes and false is returned.
bool AutoPlayer::PlayOnAfterRevive(int turnToMiss) {
    game::PlayerMovement* cube = cube_.Get();
    auto* death = cube ? cube->GetComponent<game::PlayerCollisionHandler>() : nullptr;
    if (!ready_ || !died_ || !death || death->died || PopupOpen(engine(), "LevelFail")) return false;
    // A new turn to miss re-arms missed_. Zero or less keeps the previous setting, so a turn
    // already left out is not left out again.
    if (turnToMiss > 0) {
        missTurn = turnToMiss;
        missed_ = false;
    }
    // The death may already have settled or finished the run, and both states must be Running
    // again or every update would return early.
    outcome_ = Outcome::Running;
    settling_ = Outcome::Running;
    AfterRevive();
    return true;
}

void AutoPlayer::AfterRevive() {
    reviving_ = false;
    ++revives_;
    died_ = false;
    // The figures of the ended attempt are dropped, so a later completion takes its own progress
    // and the silence count starts afresh.
    progressAtEnd_ = -1;
    silentFor_ = 0;
    if (game::PlayerMovement* cube = cube_.Get()) lastForward_ = cube->isforward;
    // Like the level's first tap: the cube and the music start again from the checkpoint.
    Tap();
    // Only the beat index waits for the music; the tap above has to come first, since it is what
    // starts the music.
    resyncPending_ = true;
}

void AutoPlayer::Settle(Outcome outcome) {
    settling_ = outcome;
    settleLeft_ = kResultHold;
}

// Any outcome but Running stops the update methods. A bad level prints no summary and quits even
// when quitAtResult is off, since there is nothing to play on.
void AutoPlayer::Finish(Outcome outcome) {
    outcome_ = outcome;
    if (outcome != Outcome::BadLevel) std::printf("%s\n", Summary().c_str());
    std::fflush(stdout);
    if (quitAtResult || outcome == Outcome::BadLevel) engine().application().Quit();
}

std::string AutoPlayer::Summary() const {
    const char* result = outcome_ == Outcome::Completed ? "complete"
                         : outcome_ == Outcome::Failed  ? "failed"
                                                        : "running";
    // The value kept at the end applies only to a completed run; a failed one reports the last
    // progress seen.
    const int progress = progressAtEnd_ >= 0 && outcome_ == Outcome::Completed ? progressAtEnd_ : progress_;
    char line[320];
    int n = std::snprintf(line, sizeof line,
                          "autoplay: level %s: progress %d%%, gold %d, diamonds %d, turns %d of %d, "
                          "largest music-to-beat gap %.1f ms",
                          result, progress, gold_, diamonds_, turnsMade_, static_cast<int>(turns_.size()),
                          largestGap_ * 1000.0);
    // snprintf returns the length it wanted to write, so the revive part is added only if the
    // first part fitted, and only into the space left.
    if (revives_ > 0 && n > 0 && n < static_cast<int>(sizeof line))
        std::snprintf(line + n, sizeof line - static_cast<size_t>(n),
                      " (%d revive%s; before it %.1f ms, after it %.1f ms)", revives_, revives_ == 1 ? "" : "s",
                      gapBeforeRevive_ * 1000.0, gapAfterRevive_ * 1000.0);
    return line;
}

} // namespace autoplay
