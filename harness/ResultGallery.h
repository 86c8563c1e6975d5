#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/foundation/UserPrefs.h"

namespace engine {
class Engine;
}

namespace game {
class GameManager;
}

namespace harness {

class Gallery;

// The gallery's result screens over the first level, in the current language and orientation:
// level complete with three crowns (and on the last level, without Next), the level-fail screen in
// each of its panels (one chance, free and video revive, failed), the offers and notices the two
// screens switch to, and the try-again popup. Each is reached through the game's own operations
// from a made-up run: the totals, progress and lives a player could have.
class ResultGallery {
public:
    ResultGallery(engine::Engine& world, Gallery& gallery) : world_(world), gallery_(gallery) {}
    void Run();
    // The screens it pictures, in its order.
    static std::vector<std::string> ScreenNames();

private:
    // What the result screens write into the profile.
    struct Progress {
        int currentLevel, totalCubes, totalCoins;
        std::array<int, game::UserPrefs::kLevelCount> unlocked, crowns, percentage;
        std::array<int, game::UserPrefs::kVideoLevelCount> byVideo;
    };
    void Screens();
    struct Result {
        int level = 1; // 1-based, as the profile's currentLevel + 1
        int progress = 0;
        int lives = 4;
        int cubes = 12;
        int crowns = 0;     // diamonds of this run
        int bestCrowns = 0; // stored best of the level
    };
    // The run's figures in the profile and the level's run state; false (logged) without them.
    bool Prepare(const Result& run);
    void Complete(const std::string& name, const Result& run, bool withPanels);
    void Fail(const std::string& name, const Result& run, bool withPanels);
    // Waits for a rewarded video to be ready, as the video revive needs; false after a while.
    bool VideoReady();
    // The result screen the flow's `open` makes, pictured once settled, then its panels.
    template <typename Screen>
    void Picture(const std::string& name, const Result& run, bool withPanels, void (game::GameManager::*open)());
    template <typename Screen>
    void Panels(const std::string& name, Screen& screen);
    bool Wanted(const std::string& prefix) const;

    engine::Engine& world_;
    Gallery& gallery_;
};

} // namespace harness
