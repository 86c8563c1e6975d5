#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asks for.
struct AppOptions {
    bool headless = false;
    std::string scene = "Start";
    int frames = 0; // 0: until quit
    std::string screenshot;
    std::string dataDir;
    std::string assetDir;
    std::map<std::string, std::string> settings;
    unsigned long long seed = 0; // 0: from the clock
    int width = 720;
    int height = 1280;
    bool realtime = false;                // headless runs use fixed 1/60 s frames unless asked
    int fixedFps = 60;                    // the fixed frames' rate
    bool mixer = false;                   // headless with the real audio device (implies realtime)
    int level = 0;                        // 1-based level to play after the first scene; 0: none
    bool autoplay = false;                // tap the level's beats by itself
    int autoplayMiss = 0;                 // 1-based turn the autoplay leaves out; 0: none
    std::string inputScript;              // a file of scripted input and expectations; "" for none
    std::string gallery;                  // folder for a picture of every screen; "" for none
    std::vector<std::string> galleryOnly; // languages, orientations and screen-name prefixes to picture; empty: all
    bool autoplayTouch = false;           // the autoplay taps the play area instead of pressing A
    bool autoplayRevive = false;          // the autoplay presses the free revive on the fail screen
    int quality = -1;                     // graphics quality 0..3 written to the profile; -1: leave it

    // Parses argv; prints help or errors itself. Empty with the exit code to use when the
    // program should stop (help, version, bad arguments).
    static std::optional<AppOptions> Parse(int argc, char** argv, int& exitCode);
};

} // namespace app
