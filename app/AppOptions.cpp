#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <string>
#include <vector>

#include "app/RunDriver.h"
#include "app/WholeNumber.h"
#include "platform/SettingsReader.h"

namespace app {

std::optional<AppOptions> AppOptions::Parse(int argc, char** argv, int& exitCode, RunDriver* driver) {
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
                   "Frames a second of the fixed-length frames (headless runs, screenshots), as a slow device would "
                   "run")
        ->check(WholeNumber(1, 240, "frames a second"))
        ->capture_default_str();
    cli.add_flag("--mixer", o.mixer,
                 "Headless: play through the real audio device (SDL_mixer), paced by the real clock");
    cli.add_option("--level", o.level, "After the first scene, play level N (1-based) with its music")
        ->check(WholeNumber(1, kNoLimit, "a level number"));
    cli.add_option("--quality", o.quality, "Graphics quality 0..3 (shadows) to store in the profile before the level")
        ->check(WholeNumber(0, 3, "a graphics quality"));
    if (driver) driver->AddOptions(cli);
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
    if (driver) {
        if (const auto error = driver->CheckOptions(o)) {
            std::cerr << *error << "\n";
            exitCode = 2;
            return std::nullopt;
        }
    }
    if (!o.screenshot.empty() && o.frames == 0) o.frames = 60;
    if (o.mixer) o.realtime = true;
    exitCode = 0;
    return o;
}

} // namespace app
