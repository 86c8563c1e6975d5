#include "harness/Harness.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "app/Backends.h"
#include "harness/Gallery.h"
#include "harness/GalleryParts.h"
#include "harness/autoplay/AutoPlayer.h"

namespace harness {

namespace {

// How the autoplay ended, as the exit code: 2 for a level it cannot play, 3 for a failed run.
int AutoplayExitCode(const autoplay::AutoPlayer& player, int exitCode) {
    if (player.outcome() == autoplay::AutoPlayer::Outcome::Running) std::printf("%s\n", player.Summary().c_str());
    if (exitCode) return exitCode;
    switch (player.outcome()) {
    case autoplay::AutoPlayer::Outcome::Completed: return 0;
    case autoplay::AutoPlayer::Outcome::Running: return player.died() ? 3 : 0; // stopped by --frames or the window
    case autoplay::AutoPlayer::Outcome::Failed: return 3;
    case autoplay::AutoPlayer::Outcome::BadLevel: return 2;
    }
    return exitCode;
}

} // namespace

std::optional<std::string> Harness::CheckOptions(app::AppOptions& options) {
    screenshot_ = !options.screenshot.empty();
    return options_.Check(options);
}

std::optional<int> Harness::Prepare() {
    if (options_.inputScript.empty()) return std::nullopt;
    logs_.emplace();
    std::string error;
    script_ = InputScript::Load(options_.inputScript, error);
    if (!script_) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return ScriptPlayer::kFailed;
    }
    return std::nullopt;
}

bool Harness::Captures() const { return (options_.autoplay && screenshot_) || !options_.gallery.empty(); }

void Harness::Attach(engine::Engine& world, app::Backends& backends) {
    if (script_) player_.emplace(std::move(*script_), *logs_, world, backends.renderer(), backends.window() != nullptr);
    if (options_.turnTrace > 0) trace_.emplace(world, backends, options_.turnTrace);
}

std::optional<int> Harness::RunInstead(engine::Engine& world, app::Backends& backends) {
    if (options_.gallery.empty()) return std::nullopt;
    Gallery gallery(world, backends, options_.gallery, options_.galleryOnly,
                    {options_.galleryPart, options_.galleryParts});
    // The first part starts the others, and waits for them before it writes the index.
    if (options_.galleryParts > 1 && options_.galleryPart == 0) {
        std::error_code ec;
        std::filesystem::create_directories(options_.gallery, ec);
        GalleryParts others(commandLine_, options_.gallery);
        if (!others.Start(options_.galleryParts)) return 1;
        return gallery.Run(&others);
    }
    return gallery.Run();
}

void Harness::BeforeLevel(engine::Engine& world) {
    if (!options_.autoplay) return;
    autoPlayer_ = autoplay::AutoPlayer::Attach(world);
    autoPlayer_->missTurn = options_.autoplayMiss;
    autoPlayer_->tapByTouch = options_.autoplayTouch;
    autoPlayer_->reviveOnFail = options_.autoplayRevive;
    // With an input script the run goes on after the result: the script plays the screen.
    autoPlayer_->quitAtResult = options_.inputScript.empty();
}

std::optional<int> Harness::BeforeFrame() {
    if (trace_) {
        if (const auto exitCode = trace_->BeforeFrame()) return exitCode;
    }
    if (!player_) return std::nullopt;
    player_->BeforeFrame();
    if (player_->finished()) return player_->exitCode();
    return std::nullopt;
}

void Harness::AfterFrame(double unscaledDelta) {
    if (trace_) trace_->AfterFrame();
    if (player_) player_->AfterFrame(unscaledDelta);
}

int Harness::GameQuit() { return player_ ? player_->GameQuit() : 0; }

int Harness::Finish(int exitCode) {
    // With an input script the script's verdict stands; the autoplay only played the level.
    if (autoPlayer_ && !player_) return AutoplayExitCode(*autoPlayer_, exitCode);
    return exitCode;
}

} // namespace harness
