#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>
#include <limits>

#include "platform/SettingsReader.h"

namespace app {

namespace {

// A whole number in [min, max]; the message says what the option takes in words, not a bound.
CLI::Validator WholeNumber(long long min, long long max, const std::string& what) {
    const std::string range = max == std::numeric_limits<long long>::max()
                                  ? "a whole number, " + std::to_string(min) + " or more"
                                  : std::to_string(min) + " to " + std::to_string(max);
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            long long value = 0;
            const char* end = text.data() + text.size();
            auto [ptr, ec] = std::from_chars(text.data(), end, value);
            if (ec != std::errc() || ptr != end || value < min || value > max)
                return text + " is not " + what + " (" + range + ")";
            return {};
        },
        what);
}

constexpr long long kNoLimit = std::numeric_limits<long long>::max();

// The gallery pictures made-up totals and results: it never touches the player's stored profile,
// and the same build draws the same pictures (fixed clock and seed, the game online with no
// download, so the offers that need a connection show).
void GalleryDefaults(AppOptions& o) {
    const auto prefs = o.settings.find("prefs");
    if (prefs != o.settings.end() && prefs->second != "memory")
        std::cerr << "--gallery keeps the profile in memory; prefs=" << prefs->second << " is not used\n";
    o.settings["prefs"] = "memory";
    o.settings.emplace("clock", "fixed");
    o.settings.emplace("download", "scripted");
    o.settings.emplace("reachability", "local");
    o.settings.emplace("opener", "none");
    o.settings.emplace("notifications", "memory");
    if (o.seed == 0) o.seed = 11;
}

} // namespace

std::optional<AppOptions> AppOptions::Parse(int argc, char** argv, int& exitCode) {
    AppOptions o;
    CLI::App cli{"Trellune - a tap-to-turn rhythm runner.", "trellune"};
    cli.set_version_flag("--version", std::string("trellune ") + TRELLUNE_VERSION);
    cli.add_flag("--headless", o.headless,
                 "Run the frame loop without a window, with the null renderer and null audio");
    cli.add_option("--scene", o.scene, "Scene to start with: a name under <assets>/Scenes or a .json file")
        ->capture_default_str();
    cli.add_option("--frames", o.frames, "Stop after this many frames (0 runs until quit)")
        ->check(WholeNumber(0, kNoLimit, "a number of frames"));
    cli.add_option("--screenshot", o.screenshot,
                   "Write a PNG of the last frame to FILE and exit (needs a window; with --frames, default 60)");
    cli.add_option("--data-dir", o.dataDir,
                   "Folder for the profile, logs and downloads (default: the user's data folder)");
    cli.add_option("--assets", o.assetDir, "Asset folder (default: the one of this build)");
    std::vector<std::string> sets;
    cli.add_option("--set", sets, "Platform setting KEY=VALUE (repeatable), e.g. prefs=memory, reachability=none");
    cli.add_option("--seed", o.seed, "Seed of the random sequence (default: from the clock)")
        ->check(WholeNumber(0, kNoLimit, "a seed"));
    cli.add_option("--width", o.width, "Window width in pixels")
        ->check(WholeNumber(64, 8192, "a width in pixels"))
        ->capture_default_str();
    cli.add_option("--height", o.height, "Window height in pixels")
        ->check(WholeNumber(64, 8192, "a height in pixels"))
        ->capture_default_str();
    cli.add_flag("--realtime", o.realtime, "Headless: pace frames by the real clock instead of fixed 1/60 s steps");
    cli.add_option("--fps", o.fixedFps,
                   "Frames a second of the fixed-length frames (headless, screenshots, input scripts), as a slow "
                   "device would run")
        ->check(WholeNumber(1, 240, "frames a second"))
        ->capture_default_str();
    cli.add_flag("--mixer", o.mixer,
                 "Headless: play through the real audio device (SDL_mixer), paced by the real clock");
    cli.add_option("--level", o.level, "After the first scene, play level N (1-based) with its music")
        ->check(WholeNumber(1, kNoLimit, "a level number"));
    auto* autoplay = cli.add_flag("--autoplay", o.autoplay,
                                  "With --level: tap the level's beats by itself; exit 0 when the level-complete popup "
                                  "has been up 2 s, 3 when the fail popup has (with --screenshot: fixed 1/60 s frames, "
                                  "silent music; with --input-script: the script goes on after the result)");
    cli.add_option("--autoplay-miss", o.autoplayMiss, "With --autoplay: leave out turn K (1-based); the cube must die")
        ->check(WholeNumber(1, kNoLimit, "a turn"))
        ->needs(autoplay);
    cli.add_flag("--autoplay-touch", o.autoplayTouch,
                 "With --autoplay: tap the middle of the screen like a finger instead of pressing A")
        ->needs(autoplay);
    cli.add_flag("--autoplay-revive", o.autoplayRevive,
                 "With --autoplay: on the fail screen press the free revive and play on from the checkpoint; the "
                 "report gives the largest gaps before and after the revive")
        ->needs(autoplay);
    cli.add_option("--input-script", o.inputScript,
                   "Play the commands of FILE into the game (docs/input-script.md); exit 0 at its quit, 4 when "
                   "a command fails");
    cli.add_option("--gallery", o.gallery,
                   "Write a PNG of every screen in every language, portrait and landscape, and DIR/index.html "
                   "showing them side by side (needs a window), then exit. The profile is kept in memory, the "
                   "clock and the random sequence are fixed, nothing is downloaded");
    cli.add_option("--gallery-only", o.galleryOnly,
                   "With --gallery: only these languages (en,fr,nl,es,ar), orientations (portrait,landscape) and "
                   "screens (name prefixes, e.g. result-,popup-pause); comma-separated")
        ->delimiter(',')
        ->needs("--gallery");
    cli.add_option("--quality", o.quality, "Graphics quality 0..3 (shadows) to store in the profile before the level")
        ->check(WholeNumber(0, 3, "a graphics quality"));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        exitCode = cli.exit(e);
        return std::nullopt;
    }
    for (const auto& s : sets) {
        const auto eq = s.find('=');
        if (eq == std::string::npos || eq == 0) {
            std::cerr << "--set expects KEY=VALUE, got: " << s << "\n";
            exitCode = 2;
            return std::nullopt;
        }
        const std::string key = s.substr(0, eq), value = s.substr(eq + 1);
        // A backend that is not one of its kind is refused, not quietly swapped for the default.
        if (const std::string refused = platform::SettingsReader::RefusedChoice(key, value); !refused.empty()) {
            std::cerr << "--set " << refused << "\n";
            exitCode = 2;
            return std::nullopt;
        }
        o.settings[key] = value;
    }
    if (o.autoplay && o.level == 0) {
        std::cerr << "--autoplay needs --level N\n";
        exitCode = 2;
        return std::nullopt;
    }
    if (!o.gallery.empty()) GalleryDefaults(o);
    if (!o.screenshot.empty() && o.frames == 0) o.frames = 60;
    if (o.mixer) o.realtime = true;
    exitCode = 0;
    return o;
}

} // namespace app
