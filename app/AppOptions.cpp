/*
 * Turns the command line into an AppOptions, or into a printed message and an exit code. Parse
 * binds the options to the fields of one struct and lets CLI11 check single values; Refused then
 * checks what depends on several options or on the disk, and moves the --set pairs and the level
 * text into the struct. A driver adds its options before the parse and has its say after Refused.
 * The first error found is the one printed, with exit code 2, and the values one option implies
 * for another are filled in last.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <climits>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/LevelList.h"
#include "app/RunDriver.h"
#include "app/WholeNumber.h"
#include "platform/PlatformServices.h"
#include "platform/SettingsReader.h"

namespace app {
namespace {

// Why `key` cannot be set, with the keys that can; empty when it is a setting.
std::string UnknownSetting(const std::string& key) {
    // Collected while searching, so the list is complete exactly when no key matched and the
    // message needs it.
    std::string known;
    for (const platform::PlatformSetting& setting : platform::PlatformServices::kSettings) {
        if (setting.key == key) return {};
        known += (known.empty() ? "" : ", ") + std::string(setting.key);
    }
    return key + " is not a setting; the settings are " + known;
}

// The profile and the log go in a folder: a path through a file cannot hold one.
std::string NotAFolder(const std::filesystem::path& dir) {
    // Taking an error_code keeps a path whose status cannot be read from throwing out of the
    // option check.
    std::error_code ec;
    // Climbs to the nearest ancestor that exists, and that one decides: a folder can hold the
    // missing ones below it, a file cannot. With /a/b a file, /a/b/c gives "/a/b/c cannot be made:
    // /a/b is a file". A relative path ends at the empty parent and is accepted.
    for (std::filesystem::path p = dir; !p.empty(); p = p.parent_path()) {
        const auto status = std::filesystem::status(p, ec);
        if (std::filesystem::exists(status)) {
            if (std::filesystem::is_directory(status)) return {};
            return p == dir ? p.string() + " is a file, not a folder"
                            : dir.string() + " cannot be made: " + p.string() + " is a file";
        }
        // The parent of a root is the root itself, so a root that does not exist would keep the
        // loop going for ever.
        if (p == p.parent_path()) break;
    }
    return {};
}

// The level as a number the first scene lists; the range comes from its level list. A scene whose
// list cannot be read here takes any level, and starting it says what is wrong.
std::string BadLevel(const AppOptions& o, std::string text, int& level) {
    const auto count = LevelList::Count(o.AssetFolder(), o.scene);
    // The validator is called directly here and returns its message, empty for a good number. It
    // has to come before std::stoll, which throws on text that is no number.
    if (std::string error = WholeNumber(1, count ? *count : kNoLimit, "a level number")(text); !error.empty())
        return error;
    // The level is an int but the text is read as long long: 3000000000, where the range lets it
    // through, becomes 2147483647 instead of being cut by the cast.
    level = static_cast<int>(std::min<long long>(std::stoll(text), INT_MAX));
    return {};
}

// What the options given together cannot do, checked before anything starts.
std::string Refused(AppOptions& o, const std::vector<std::string>& sets, const CLI::Option& level,
                    const std::string& levelText) {
    for (const auto& s : sets) {
        // Only the first '=' splits, so a value may hold more of them: a=b=c is key a with value
        // b=c. An empty value passes this test, an empty key does not.
        const auto eq = s.find('=');
        if (eq == std::string::npos || eq == 0) return "--set expects KEY=VALUE, got: " + s;
        const std::string key = s.substr(0, eq), value = s.substr(eq + 1);
        if (const std::string unknown = UnknownSetting(key); !unknown.empty()) return "--set " + s + ": " + unknown;
        // A backend that is not one of its kind is refused, not quietly swapped for the default.
        if (const std::string refused = platform::SettingsReader::RefusedChoice(key, value); !refused.empty())
            return "--set " + refused;
        // A key given twice keeps its last value. Pairs stored before a later one is refused do no
        // harm, as Parse then drops the whole struct.
        o.settings[key] = value;
    }
    if (!o.screenshot.empty() && o.headless) return "--screenshot needs a window: it does not go with --headless";
    if (!o.dataDir.empty()) {
        if (const std::string error = NotAFolder(o.dataDir); !error.empty()) return "--data-dir: " + error;
    }
    // Asks whether the option was given, not what it holds: level stays 0 for none, while a typed
    // --level 0 is refused because the range starts at 1.
    if (level.count() > 0) {
        if (const std::string error = BadLevel(o, levelText, o.level); !error.empty()) return "--level: " + error;
    }
    return {};
}

} // namespace

std::string AppOptions::AssetFolder() const { return assetDir.empty() ? TRELLUNE_DEFAULT_ASSET_DIR : assetDir; }

std::optional<AppOptions> AppOptions::Parse(int argc, char** argv, int& exitCode, RunDriver* driver) {
    // CLI11 keeps references to these fields and writes them during parse, so the struct, like
    // sets and levelText below, has to live until then. Its initial values are the defaults, and
    // capture_default_str copies them into the help.
    AppOptions o;
    CLI::App cli{"Trellune - a tap-to-turn rhythm runner.", "trellune"};
    cli.set_version_flag("--version", std::string("trellune ") + TRELLUNE_VERSION);
    cli.add_flag("--headless", o.headless,
                 "Run the frame loop without a window, with the null renderer and null audio");
    cli.add_option("--scene", o.scene, "Scene to start with: a name under <assets>/Scenes or a .json file")
        ->type_name("NAME")
        ->capture_default_str();
    cli.add_option("--frames", o.frames, "Stop after this many frames (0 runs until quit)")
        ->type_name("N")
        ->check(WholeNumber(0, kNoLimit, "a number of frames"));
    cli.add_option("--screenshot", o.screenshot,
                   "Write a PNG of the last frame to FILE and exit (needs a window; with --frames, default 60); the "
                   "frames are fixed 1/60 s steps (--fps) and the music is silent, so frame N is the same everywhere")
        ->type_name("FILE");
    cli.add_option("--data-dir", o.dataDir,
                   "Folder for the profile, logs and downloads (default: the user's data folder)")
        ->type_name("DIR");
    cli.add_option("--assets", o.assetDir, "Asset folder (default: the one of this build)")->type_name("DIR");
    // Only gathers the texts; Refused splits and checks them once the parse is over.
    std::vector<std::string> sets;
    cli.add_option("--set", sets, "Platform setting KEY=VALUE (repeatable), e.g. prefs=memory, reachability=none")
        ->type_name("KEY=VALUE");
    cli.add_option("--seed", o.seed, "Seed of the random sequence (default: from the clock)")
        ->type_name("N")
        ->check(WholeNumber(0, kNoLimit, "a seed"));
    cli.add_option("--width", o.width, "Window width in pixels")
        ->type_name("PIXELS")
        ->check(WholeNumber(64, 8192, "a width in pixels"))
        ->capture_default_str();
    cli.add_option("--height", o.height, "Window height in pixels")
        ->type_name("PIXELS")
        ->check(WholeNumber(64, 8192, "a height in pixels"))
        ->capture_default_str();
    cli.add_flag("--realtime", o.realtime, "Headless: pace frames by the real clock instead of fixed 1/60 s steps");
    cli.add_option("--fps", o.fixedFps,
                   "Frames a second of the fixed-length frames (headless runs, screenshots), as a slow device would "
                   "run")
        ->type_name("N")
        ->check(WholeNumber(1, 240, "frames a second"))
        ->capture_default_str();
    cli.add_flag("--mixer", o.mixer,
                 "Headless: play through the real audio device (SDL_mixer), paced by the real clock");
    // Checked after parsing: its range is the first scene's level list, which --scene and --assets pick.
    std::string levelText;
    // The option is owned by cli; the pointer is kept to ask after the parse whether --level was
    // given.
    const CLI::Option* level =
        cli.add_option("--level", levelText, "After the first scene, play level N (1-based) with its music")
            ->type_name("N");
    const CLI::Option* music =
        cli.add_option("--music", o.music,
                       "Play a song of your own (WAV, FLAC, Ogg, MP3...) as a level: its beats are found once and "
                       "kept in the data folder")
            ->type_name("FILE");
    // The validator accepts by returning an empty text and refuses with a message. The comparison
    // is exact, so "Easy" is refused.
    cli.add_option("--difficulty", o.difficulty, "With --music: easy, normal or hard")
        ->type_name("LEVEL")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                return text == "easy" || text == "normal" || text == "hard"
                           ? ""
                           : text + " is not a difficulty (easy, normal or hard)";
            },
            "", "a difficulty"))
        ->capture_default_str();
    // The default of -1 lies outside the checked range, so it can mean that the profile is left
    // alone; it is not captured for the help.
    cli.add_option("--quality", o.quality, "Graphics quality 0..3 (shadows) to store in the profile before the level")
        ->type_name("0..3")
        ->check(WholeNumber(0, 3, "a graphics quality"));
    cli.add_option("--frame-times", o.frameTimes,
                   "Write every frame's start, interval and work time (ms) to FILE (CSV) when the run ends")
        ->type_name("FILE");
    // Must come before the parse, which would otherwise reject the driver's options as unknown.
    if (driver) driver->AddOptions(cli);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version print and end well; a bad argument is one line and exit 2.
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            // For help and version, exit prints the text and returns the success code.
            exitCode = cli.exit(e);
        } else {
            std::cerr << e.what() << "\n";
            exitCode = 2;
        }
        return std::nullopt;
    }
    // Needs the finished parse: the level's range depends on the final scene and asset folder,
    // whatever order the options were typed in.
    std::string error = Refused(o, sets, *level, levelText);
    if (error.empty() && level->count() > 0 && music->count() > 0) error = "--music plays a song instead of --level";
    // The driver sees the settings and the level already filled in, but not yet the implied frames
    // and realtime below. No value from it means no objection.
    if (error.empty() && driver) error = driver->CheckOptions(o).value_or("");
    if (!error.empty()) {
        std::cerr << error << "\n";
        exitCode = 2;
        return std::nullopt;
    }
    // The frame loop takes the picture on reaching a frame limit, and 0 is no limit. So
    // --screenshot alone stops at frame 60, as does a typed --frames 0, while --frames 10 stops at
    // 10.
    if (!o.screenshot.empty() && o.frames == 0) o.frames = 60;
    // Without this a headless run would step fixed frames while the device plays in real time.
    if (o.mixer) o.realtime = true;
    exitCode = 0;
    return o;
}

} // namespace app
