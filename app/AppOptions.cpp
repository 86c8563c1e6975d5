#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace app {

std::optional<AppOptions> AppOptions::Parse(int argc, char** argv, int& exitCode) {
    AppOptions o;
    CLI::App cli{"Trellune - a tap-to-turn rhythm runner.", "trellune"};
    cli.set_version_flag("--version", std::string("trellune ") + TRELLUNE_VERSION);
    cli.add_flag("--headless", o.headless,
                 "Run the frame loop without a window, with the null renderer and null audio");
    cli.add_option("--scene", o.scene, "Scene to start with: a name under <assets>/Scenes or a .json file")
        ->capture_default_str();
    cli.add_option("--frames", o.frames, "Stop after this many frames (0 runs until quit)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", o.screenshot,
                   "Write a PNG of the last frame to FILE and exit (needs a window; with --frames, default 60)");
    cli.add_option("--data-dir", o.dataDir,
                   "Folder for the profile, logs and downloads (default: the user's data folder)");
    cli.add_option("--assets", o.assetDir, "Asset folder (default: the one of this build)");
    std::vector<std::string> sets;
    cli.add_option("--set", sets, "Platform setting KEY=VALUE (repeatable), e.g. prefs=memory, reachability=none");
    cli.add_option("--seed", o.seed, "Seed of the random sequence (default: from the clock)");
    cli.add_option("--width", o.width, "Window width in pixels")->check(CLI::Range(64, 8192))->capture_default_str();
    cli.add_option("--height", o.height, "Window height in pixels")->check(CLI::Range(64, 8192))->capture_default_str();
    cli.add_flag("--realtime", o.realtime, "Headless: pace frames by the real clock instead of fixed 1/60 s steps");
    cli.add_flag("--mixer", o.mixer,
                 "Headless: play through the real audio device (SDL_mixer), paced by the real clock");
    cli.add_option("--level", o.level, "After the first scene, play level N (1-based) with its music")
        ->check(CLI::Range(1, 99));
    auto* autoplay = cli.add_flag("--autoplay", o.autoplay,
                                  "With --level: tap the level's beats by itself; exit 0 when the level-complete popup "
                                  "opens, 3 when the cube dies (with --screenshot: fixed 1/60 s frames, silent music)");
    cli.add_option("--autoplay-miss", o.autoplayMiss, "With --autoplay: leave out turn K (1-based); the cube must die")
        ->check(CLI::PositiveNumber)
        ->needs(autoplay);
    cli.add_flag("--autoplay-touch", o.autoplayTouch,
                 "With --autoplay: tap the middle of the screen like a finger instead of pressing A")
        ->needs(autoplay);
    cli.add_option("--quality", o.quality, "Graphics quality 0..3 (shadows) to store in the profile before the level")
        ->check(CLI::Range(0, 3));
    std::vector<std::string> taps;
    std::vector<int> backKeys;
    cli.add_option("--tap", taps, "Tap the window pixel X,Y in frame N: X,Y@N (repeatable; to walk through menus)");
    cli.add_option("--back-key", backKeys, "Press the back key (Escape) in frame N (repeatable)")
        ->check(CLI::PositiveNumber);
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
        o.settings[s.substr(0, eq)] = s.substr(eq + 1);
    }
    for (const auto& t : taps) {
        const std::optional<ScriptedEvent> tap = ScriptedInput::ParseTap(t);
        if (!tap) {
            std::cerr << "--tap expects X,Y@FRAME, got: " << t << "\n";
            exitCode = 2;
            return std::nullopt;
        }
        o.input.push_back(*tap);
    }
    for (int frame : backKeys) o.input.push_back({frame, true, 0, 0});
    if (o.autoplay && o.level == 0) {
        std::cerr << "--autoplay needs --level N\n";
        exitCode = 2;
        return std::nullopt;
    }
    if (!o.screenshot.empty() && o.frames == 0) o.frames = 60;
    if (o.mixer) o.realtime = true;
    exitCode = 0;
    return o;
}

} // namespace app
