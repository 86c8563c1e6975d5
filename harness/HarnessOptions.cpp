#include "harness/HarnessOptions.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <sched.h>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/AppOptions.h"
#include "app/LevelList.h"
#include "app/WholeNumber.h"
#include "harness/Gallery.h"

namespace harness {

using app::kNoLimit;
using app::WholeNumber;

namespace {

constexpr int kMaxJobs = 64;
const char* const kLanguages[] = {"en", "fr", "nl", "es", "ar"};
const char* const kOrientations[] = {"portrait", "landscape"};
// Every screen the gallery pictures is named in one of these families (menu-home, result-failed).
const char* const kScreenFamilies[] = {"menu-", "popup-", "result-", "level-"};

template <std::size_t N>
std::string Joined(const char* const (&words)[N]) {
    std::string list;
    for (const char* word : words) list += (list.empty() ? "" : ", ") + std::string(word);
    return list;
}

// A word of --gallery-only that pictures nothing: not a language, an orientation or the start of
// a screen's name. Empty when every word narrows the gallery to something.
std::string NoPictures(const std::vector<std::string>& words) {
    for (const std::string& word : words) {
        if (word.empty()) continue;
        bool known = false;
        for (const char* language : kLanguages) known = known || word == language;
        for (const char* orientation : kOrientations) known = known || word == orientation;
        for (const std::string_view family : kScreenFamilies)
            known = known || word.starts_with(family) || family.starts_with(word);
        if (!known)
            return "--gallery-only: " + word + " is not a language (" + Joined(kLanguages) + "), an orientation (" +
                   Joined(kOrientations) + ") or the start of a screen name (" + Joined(kScreenFamilies) + ")";
    }
    return {};
}

// A screen word of --gallery-only that starts no screen's name the gallery has (menu-hoem), with
// the screens of its family; empty when each names some screen. `levels`: empty when unknown.
std::string NoScreen(const std::vector<std::string>& words, std::optional<int> levels) {
    const std::vector<std::string> names = Gallery::ScreenNames(levels.value_or(0));
    for (const std::string& word : words) {
        const auto family = std::find_if(std::begin(kScreenFamilies), std::end(kScreenFamilies),
                                         [&](std::string_view f) { return word.starts_with(f); });
        if (family == std::end(kScreenFamilies)) continue; // a language, an orientation or a family
        // Levels the first scene's list could not tell are left to the gallery to find.
        if (!levels && std::string_view(*family) == "level-") continue;
        if (std::any_of(names.begin(), names.end(), [&](const std::string& n) { return n.starts_with(word); }))
            continue;
        std::string same;
        for (const std::string& name : names)
            if (name.starts_with(*family)) same += (same.empty() ? "" : ", ") + name;
        return "--gallery-only: " + word + " starts no screen's name; the " + *family + " screens are " + same;
    }
    return {};
}

// The gallery pictures made-up totals and results: it never touches the player's stored profile,
// and the same build draws the same pictures (fixed clock and seed, the game online with no
// download, so the offers that need a connection show).
void GalleryDefaults(app::AppOptions& o) {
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

void HarnessOptions::AddTo(CLI::App& cli) {
    CLI::App* qa = cli.add_option_group("Test and QA", "Play, script or picture the game without a player");
    auto* play =
        qa->add_flag("--autoplay", autoplay,
                     "With --level or --music: tap the level's beats by itself; exit 0 when the level-complete popup "
                     "has been up 2 s, 3 when the fail popup has (with --screenshot: fixed 1/60 s frames, "
                     "silent music; with --input-script: the script goes on after the result)");
    qa->add_option("--autoplay-miss", autoplayMiss, "With --autoplay: leave out turn K (1-based); the cube must die")
        ->type_name("K")
        ->check(WholeNumber(1, kNoLimit, "a turn"))
        ->needs(play);
    qa->add_flag("--autoplay-touch", autoplayTouch,
                 "With --autoplay: tap the middle of the screen like a finger instead of pressing A")
        ->needs(play);
    qa->add_flag("--autoplay-revive", autoplayRevive,
                 "With --autoplay: on the fail screen press the free revive and play on from the checkpoint; the "
                 "report gives the largest gaps before and after the revive")
        ->needs(play);
    qa->add_option("--turn-trace", turnTrace,
                   "With --level: print when the level is up and the moment (steady clock) of each turn, the cube "
                   "kept from falling and dying; stop after N turns (for bench/tap_lag_bench)")
        ->type_name("N")
        ->check(WholeNumber(1, kNoLimit, "a number of turns"));
    qa->add_option("--input-script", inputScript,
                   "Play the commands of FILE into the game (docs/input-script.md) in fixed frames (--fps) with silent "
                   "music, in a window as headless; exit 0 at its quit, 4 when a command fails")
        ->type_name("FILE");
    auto* pictures = qa->add_option("--gallery", gallery,
                                    "Write a PNG of every screen in every language, portrait and landscape, and "
                                    "DIR/index.html showing them side by side (needs a window), then exit. The profile "
                                    "is kept in memory, the clock and the random sequence are fixed, nothing is "
                                    "downloaded")
                         ->type_name("DIR");
    qa->add_option("--gallery-jobs", galleryJobs,
                   "With --gallery: processes side by side, each writing a share of the pictures (the same "
                   "pictures as one process); 0 leaves it to the machine")
        ->type_name("N")
        ->check(WholeNumber(0, kMaxJobs, "a number of processes"))
        ->needs(pictures);
    // Given by the gallery to the processes it starts; not for people.
    cli.add_option("--gallery-part", galleryPartText_)->group("")->needs(pictures);
    qa->add_option("--gallery-only", galleryOnly,
                   "With --gallery: only these languages (en,fr,nl,es,ar), orientations (portrait,landscape) and "
                   "screens (name prefixes, e.g. result-,popup-pause); comma-separated")
        ->type_name("LIST")
        ->delimiter(',')
        ->needs(pictures);
}

int HarnessOptions::AutomaticJobs() {
    // Every process plays the whole gallery, which costs little, and draws only its share: one
    // process a core, and past four they mostly wait for each other.
    // The cores this process may run on (taskset, a container's share), not all of the machine's.
    cpu_set_t set;
    CPU_ZERO(&set);
    const int cores = sched_getaffinity(0, sizeof set, &set) == 0
                          ? CPU_COUNT(&set)
                          : static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores, 1, 4);
}

std::optional<std::string> HarnessOptions::Check(app::AppOptions& game) {
    if (!galleryPartText_.empty()) {
        char slash = 0;
        std::istringstream in(galleryPartText_);
        if (!(in >> galleryPart >> slash >> galleryParts) || slash != '/' || !in.eof() || galleryParts < 2 ||
            galleryParts > kMaxJobs || galleryPart < 1 || galleryPart >= galleryParts)
            return "--gallery-part: " + galleryPartText_ + " is not a part K/N of a gallery (1 <= K < N)";
    } else if (!gallery.empty()) {
        galleryParts = galleryJobs > 0 ? galleryJobs : AutomaticJobs();
    }
    if (autoplay && game.level == 0 && game.music.empty()) return "--autoplay needs --level N or --music FILE";
    if (turnTrace > 0 && game.level == 0) return "--turn-trace needs --level N";
    if (!gallery.empty()) {
        if (game.headless) return "--gallery needs a window: it does not go with --headless";
        if (const std::string error = NoPictures(galleryOnly); !error.empty()) return error;
        const std::optional<int> levels = app::LevelList::Count(game.AssetFolder(), game.scene);
        if (const std::string error = NoScreen(galleryOnly, levels); !error.empty()) return error;
        GalleryDefaults(game);
    }
    return std::nullopt;
}

} // namespace harness
