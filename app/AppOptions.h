#pragma once
#include <map>
#include <optional>
#include <string>

namespace app {

class RunDriver;

// What the command line asks of the game; the harness keeps its own options (HarnessOptions).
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
    bool realtime = false; // headless runs use fixed 1/60 s frames unless asked
    int fixedFps = 60;     // the fixed frames' rate
    bool mixer = false;    // headless with the real audio device (implies realtime)
    int level = 0;         // 1-based level to play after the first scene; 0: none
    std::string music;     // a song file of the player's to play as a level instead; "": none
    std::string difficulty = "normal";
    int quality = -1; // graphics quality 0..3 written to the profile; -1: leave it

    // CSV file the frame times are written to when the run ends; empty: none.
    std::string frameTimes;

    // --assets, or the asset folder of this build.
    std::string AssetFolder() const;

    // Parses argv, with the options of `driver` (the test-and-QA harness) when there is one;
    // prints help or errors itself. Empty with the exit code to use when the program should stop
    // (help, version, bad arguments).
    static std::optional<AppOptions> Parse(int argc, char** argv, int& exitCode, RunDriver* driver = nullptr);
};

} // namespace app
