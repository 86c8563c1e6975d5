/*
 * Runs a parsed input script as a small state machine around the game's frames. BeforeFrame
 * executes commands until one of them asks for a frame or for seconds, AfterFrame counts that
 * down, and a later BeforeFrame goes on with the next command. Taps, keys and drops only queue
 * input, so they also ask for one frame, which lets the game react before the script looks again.
 * A failed command ends in Fail and quit ends in Pass; both set finished_, which stops the loop.
 */
#include "harness/ScriptPlayer.h"

#include <cstdio>
#include <fstream>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/GameServices.h"
#include "game/foundation/SongLibrary.h"
#include "game/foundation/UserPrefs.h"
#include "harness/autoplay/AutoPlayer.h"
#include "platform/PlatformServices.h"
#include "platform/clock/FixedClock.h"

namespace harness {

namespace {

using Kind = ScriptCommand::Kind;

// Builds the path from the object upwards, so a Label under Panel under Root gives
// "Root/Panel/Label". Lookup compares script paths with this text, so the separator and the order
// matter.
std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// Climbs from the hit object to its root. A label or icon below a button therefore counts as the
// button, while a null hit is inside nothing.
bool IsInside(const engine::GameObject* hit, const engine::GameObject& target) {
    for (const engine::GameObject* g = hit; g;
         g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
        if (g == &target) return true;
    return false;
}

} // namespace

ScriptPlayer::ScriptPlayer(InputScript script, const engine::LogCapture& logs, engine::Engine& world,
                           engine::Renderer& renderer, bool canDraw)
    : script_(std::move(script)), logs_(logs), world_(world), renderer_(renderer), canDraw_(canDraw) {}

// The key release comes ahead of the loop, so it is queued before any key press that this same
// call may add.
void ScriptPlayer::BeforeFrame() {
    if (heldKey_ != engine::Key::Other) { // a key is a press and, one frame later, a release
        world_.input().QueueKeyUp(heldKey_);
        heldKey_ = engine::Key::Other;
    }
    // Commands that take no time run back to back in one call. A frame count of 0 or a wait of 0
    // seconds changes none of the conditions, so the loop simply goes on.
    while (!finished_ && framesLeft_ == 0 && !waitingSeconds_) {
        const auto& commands = script_.commands();
        if (next_ >= commands.size()) {
            const int last = commands.empty() ? 0 : commands.back().line;
            ScriptCommand end;
            end.line = last;
            end.word = "end of script";
            Fail(end, "the script ended without quit");
            return;
        }
        // next_ moves on before the command runs, so afterwards next_ - 1 is the command last
        // started. GameQuit counts on this.
        const ScriptCommand& c = commands[next_++];
        switch (c.kind) {
        case Kind::Frames: framesLeft_ = c.frames; break;
        case Kind::Wait:
            secondsLeft_ = c.seconds;
            waitingSeconds_ = c.seconds > 0;
            break;
        case Kind::WaitLog:
            // The search covers every captured entry, so a text logged before this command was
            // reached satisfies it without waiting.
            if (Logged(c.text)) break;
            // This points into script_'s own command list, which has to stay unchanged while the
            // wait lasts. Unlike a plain wait, a limit of 0 seconds still waits, so the text gets
            // one frame to appear.
            awaitedLog_ = &c;
            secondsLeft_ = c.seconds;
            waitingSeconds_ = true;
            break;
        case Kind::Tap:
            Tap(Middle());
            framesLeft_ = 1;
            break;
        case Kind::Press:
            // Press has already recorded the failure when it returns false, so leaving the loop is
            // enough.
            if (!Press(c)) return;
            framesLeft_ = 1;
            break;
        case Kind::Key:
            world_.input().QueueKeyDown(c.key);
            heldKey_ = c.key;
            framesLeft_ = 1;
            break;
        case Kind::Drop:
            game::SongLibrary::Drop(world_.input(), c.path);
            framesLeft_ = 1;
            break;
        case Kind::Quit: Pass(); return;
        default:
            if (!RunInstant(c)) return;
        }
    }
}

// Uses the unscaled frame length, so a wait keeps running down while the game's time scale is
// zero. With 3 frames asked for, framesLeft_ goes 3, 2, 1, 0 and the next command runs before the
// fourth frame.
void ScriptPlayer::AfterFrame(double unscaledDelta) {
    if (framesLeft_ > 0) --framesLeft_;
    if (!waitingSeconds_) return;
    secondsLeft_ -= unscaledDelta;
    // The log is checked before the time limit, so a text that arrives in the very frame where
    // time runs out still counts.
    if (awaitedLog_ && Logged(awaitedLog_->text)) {
        waitingSeconds_ = false;
        awaitedLog_ = nullptr;
        return;
    }
    // Frame lengths do not add up exactly; half a millisecond short counts as there.
    if (secondsLeft_ > 5e-4) return;
    waitingSeconds_ = false;
    // A plain wait has no awaited log and just ends here. For a log wait, running out of time is
    // the failure, and the pointer is cleared before it is reported.
    if (const ScriptCommand* awaited = std::exchange(awaitedLog_, nullptr)) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", awaited->seconds);
        Fail(*awaited, "\"" + awaited->text + "\" was not logged within " + seconds + " s");
    }
}

int ScriptPlayer::GameQuit() {
    if (finished_) return exitCode_;
    const auto& commands = script_.commands();
    // Passing needs both an upcoming quit and no outstanding frames or seconds: a pending wait
    // means the script expected the game to live longer.
    if (framesLeft_ == 0 && !waitingSeconds_ && next_ < commands.size() && commands[next_].kind == Kind::Quit) {
        Pass();
    } else {
        // The blame goes to the command last started, or to a default command if the game quit
        // before the first one.
        ScriptCommand at = next_ > 0 ? commands[next_ - 1] : ScriptCommand{};
        Fail(at, "the game quit before the script did");
    }
    return exitCode_;
}

// Returns false only through Fail, so the caller can stop at once without setting any state
// itself.
bool ScriptPlayer::RunInstant(const ScriptCommand& c) {
    switch (c.kind) {
    case Kind::ExpectLog:
        if (Logged(c.text)) return true;
        return Fail(c, "\"" + c.text + "\" was not logged");
    case Kind::ExpectActive: {
        engine::GameObject* object = Lookup(c.path);
        if (!object) return Fail(c, "there is no object " + c.path);
        if (!object->activeInHierarchy()) return Fail(c, c.path + " is inactive");
        return true;
    }
    case Kind::ExpectText: return ExpectText(c);
    case Kind::SetClock: return SetClock(c);
    case Kind::DumpProfile: return DumpProfile(c);
    case Kind::Screenshot: return Screenshot(c);
    case Kind::Autoplay: return Autoplay(c);
    default: return Fail(c, "cannot be run here");
    }
}

// The whole entry must be equal to the text; a part of a longer log line does not match.
bool ScriptPlayer::Logged(const std::string& text) const {
    for (const engine::LogEntry& e : logs_.Entries())
        if (e.text == text) return true;
    return false;
}

// The engine's own search goes first. The scan over all objects then also takes inactive ones,
// which lets callers report "is inactive" apart from "there is no object".
engine::GameObject* ScriptPlayer::Lookup(const std::string& path) const {
    if (engine::GameObject* active = world_.Find(path)) return active;
    for (const auto& o : world_.objects())
        if (!o->isDestroyQueued() && PathOf(*o) == path) return o.get();
    return nullptr;
}

engine::Vector2 ScriptPlayer::Middle() const {
    const engine::Application& app = world_.application();
    return {app.screenWidth() * 0.5f, app.screenHeight() * 0.5f};
}

void ScriptPlayer::Tap(const engine::Vector2& at) {
    world_.input().QueuePointer({engine::PointerPhase::Down, 0, at});
    world_.input().QueuePointer({engine::PointerPhase::Up, 0, at});
}

// Each condition is checked before any input is queued, so a failed press leaves the game
// untouched and names the first obstacle.
bool ScriptPlayer::Press(const ScriptCommand& c) {
    engine::GameObject* object = Lookup(c.path);
    if (!object) return Fail(c, "there is no object " + c.path);
    if (!object->activeInHierarchy()) return Fail(c, c.path + " is inactive");
    auto* button = object->GetComponent<engine::Button>();
    if (!button) return Fail(c, c.path + " has no Button");
    if (!button->interactable || !button->isActiveAndEnabled()) return Fail(c, c.path + " is not interactable");
    auto* rect = object->GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas) return Fail(c, c.path + " is not on a canvas");
    // Pointer input and the hit test work in screen coordinates, so the rectangle is converted
    // first. A box at (100, 40) sized 80 by 20 is pressed at (140, 50).
    const engine::UiBox box = canvas->CanvasToScreen(rect->rect());
    const engine::Vector2 at{box.x + box.width * 0.5f, box.y + box.height * 0.5f};
    // The click lands where a finger would: on whatever is on top there.
    engine::GameObject* hit = world_.ui().HitTest(at);
    if (!IsInside(hit, *object))
        return Fail(c, c.path + " is covered by " + (hit ? PathOf(*hit) : std::string("nothing that takes taps")));
    Tap(at);
    return true;
}

bool ScriptPlayer::ExpectText(const ScriptCommand& c) {
    engine::GameObject* object = Lookup(c.path);
    if (!object) return Fail(c, "there is no object " + c.path);
    if (!object->activeInHierarchy()) return Fail(c, c.path + " is inactive");
    const engine::Text* text = object->GetComponent<engine::Text>();
    // A Text on the object itself wins; otherwise the first one found below it is used, so a
    // script can name a button and check its label.
    if (!text) {
        const auto inside = object->GetComponentsInChildren<engine::Text>();
        if (!inside.empty()) text = inside.front();
    }
    if (!text) return Fail(c, c.path + " shows no text");
    if (text->text != c.text) return Fail(c, c.path + " shows \"" + text->text + "\"");
    return true;
}

// The seconds are a step to advance by, not a time of day. Only a FixedClock can be moved, so with
// another clock, or without services, the command fails.
bool ScriptPlayer::SetClock(const ScriptCommand& c) {
    platform::PlatformServices* services = game::GameServices::Get();
    auto* fixed = services ? dynamic_cast<platform::FixedClock*>(services->clock.get()) : nullptr;
    if (!fixed) return Fail(c, "the clock is the system's; set-clock needs --set clock=fixed");
    fixed->AdvanceSeconds(c.seconds);
    return true;
}

bool ScriptPlayer::Autoplay(const ScriptCommand& c) {
    using Outcome = autoplay::AutoPlayer::Outcome;
    autoplay::AutoPlayer* current = world_.FindObjectOfType<autoplay::AutoPlayer>(true);
    // A player that still counts as running but has died is let through, because it may be waiting
    // to play on after a revive.
    if (current && current->outcome() == Outcome::Running && !current->died())
        return Fail(c, "the autoplay is playing already");
    // Back from a revive the script pressed: the same autoplay plays on from the checkpoint.
    if (current && current->PlayOnAfterRevive(c.missTurn)) return true;
    if (current && current->died() && Lookup("LevelFail"))
        return Fail(c, "the autoplay stopped at the fail screen; press a revive first, or leave the level");
    // What remains is a player whose level is over. It is removed so that two players never tap at
    // once.
    if (current) world_.Destroy(&current->gameObject());
    // The run goes on after the result: the script plays the screen.
    autoplay::AutoPlayer* player = autoplay::AutoPlayer::Attach(world_);
    player->missTurn = c.missTurn;
    player->quitAtResult = false;
    return true;
}

bool ScriptPlayer::DumpProfile(const ScriptCommand& c) {
    platform::PlatformServices* services = game::GameServices::Get();
    const game::UserPrefs* prefs = world_.FindObjectOfType<game::UserPrefs>(true);
    if (!services || !services->preferences || !prefs) return Fail(c, "there is no profile to dump");
    std::ofstream out(c.path, std::ios::binary | std::ios::trunc);
    for (const auto& [key, isText] : prefs->StoredKeys()) {
        // Keys without a stored value are left out, so the dump shows what was saved and not the
        // defaults passed to the getters below.
        if (!services->preferences->HasKey(key)) continue;
        out << key << '=';
        if (isText)
            out << services->preferences->GetString(key, "");
        else
            out << services->preferences->GetInt(key, 0);
        out << '\n';
    }
    // A file that could not be opened leaves the stream in a failed state through all the writes,
    // so one check at the end covers it.
    if (!out) return Fail(c, c.path + " cannot be written");
    return true;
}

bool ScriptPlayer::Screenshot(const ScriptCommand& c) {
    if (!canDraw_) return Fail(c, "screenshots need a window; run without --headless under a display");
    engine::Image shot;
    if (!renderer_.ReadPixels(shot) || !shot.SavePng(c.path)) return Fail(c, c.path + " could not be written");
    engine::Log::Info("Screenshot written: " + c.path);
    return true;
}

// Always returns false, so a check can report and leave in one statement. The message reads like
// "input script a.txt:12: press: there is no object Root/Play".
bool ScriptPlayer::Fail(const ScriptCommand& c, const std::string& what) {
    const std::string message =
        "input script " + script_.file() + ":" + std::to_string(c.line) + ": " + c.word + ": " + what;
    engine::Log::Error(message);
    finished_ = true;
    exitCode_ = kFailed;
    return false;
}

// The only place that sets the exit code to 0. It starts as kFailed, so a run cut short before
// this point counts as failed.
void ScriptPlayer::Pass() {
    finished_ = true;
    exitCode_ = 0;
    engine::Log::Info("Input script " + script_.file() + " passed");
}

} // namespace harness
