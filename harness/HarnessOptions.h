#pragma once
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace app {
struct AppOptions;
}

namespace harness {

// What the command line asks of the test-and-QA harness: the autoplay, input scripts, the gallery.
struct HarnessOptions {
    bool autoplay = false;                 // tap the level's beats by itself
    int autoplayMiss = 0;                  // 1-based turn the autoplay leaves out; 0: none
    bool autoplayTouch = false;            // the autoplay taps the play area instead of pressing A
    bool autoplayRevive = false;           // the autoplay presses the free revive on the fail screen
    int turnTrace = 0;                     // with --level: print the moment of each turn, stop after this many
    std::string inputScript;               // a file of scripted input and expectations; "" for none
    std::string gallery;                   // folder for a picture of every screen; "" for none
    std::vector<std::string> galleryOnly;  // languages, orientations and screen-name prefixes to picture; empty: all
    int galleryJobs = 0;                   // processes side by side; 0: as many as suit the machine
    int galleryPart = 0, galleryParts = 1; // this process writes every galleryParts-th picture from galleryPart

    // The processes a gallery uses when --gallery-jobs leaves it to the machine.
    static int AutomaticJobs();

    // Its options, in a group of their own in --help.
    void AddTo(CLI::App& cli);
    // After parsing: what does not go with the game's options, or nothing; the gallery's fixed
    // profile, clock and seed are set in `game`.
    std::optional<std::string> Check(app::AppOptions& game);

private:
    std::string galleryPartText_; // K/N, for a part started by the gallery itself
};

} // namespace harness
