#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "bench/QuietServices.h"

namespace engine {
class AudioDevice;
class Engine;
class Renderer;
struct RenderFrame;
} // namespace engine

namespace autoplay {
class AutoPlayer;
}

namespace bench {

// A generated level played by the autoplay as `trellune --level N --autoplay` plays it, with the
// first scene's registry, memory preferences and local platform doubles, in fixed 1/60 s frames
// with the silent clock-driven music; the caller runs the frames. Windowed sessions draw every
// frame with the OpenGL renderer into a window of their own. The menu can be run the same way.
class LevelSession {
public:
    struct Options {
        int level = 1;
        int quality = -1; // graphics quality stored before the level; -1 leaves the default
        bool window = false;
        int width = 720, height = 1280;
        std::uint64_t seed = 5;
        // The platform the game runs on (QuietServices or PlayerServices).
        platform::PlatformServices::Settings services = QuietServices();
        double missAt = 0;         // the autoplay leaves out the turn this far into the level (0..1); 0: none
        bool reviveOnFail = false; // the autoplay takes the free revive and plays on
        int cubes = -1;            // cubes in the profile before the start (-1: as stored); below 15 recharges
        bool menu = false;         // the menu scene instead of a level; frames run until the caller stops
        engine::AudioDevice* audio = nullptr; // a real device to play through (outlives the session); null: silent
    };

    explicit LevelSession(const Options& options);
    ~LevelSession();
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    // Empty when the session is ready; else what went wrong.
    const std::string& error() const { return error_; }
    // One frame (of `seconds`, 1/60 s by default); false once the autoplay has seen how the run ends.
    bool Frame(double seconds = 1.0 / 60);
    int frames() const { return frames_; }
    bool completed() const;
    // The autoplay playing the level; null on the menu.
    autoplay::AutoPlayer* autoplayer() { return player_; }
    // The autoplay's one-line report.
    std::string Summary() const;
    engine::Engine& world() { return *world_; }
    engine::Renderer* renderer();
    // The frame the renderer drew last (windowed sessions); null without a window.
    const engine::RenderFrame* lastFrame() const;

    // The largest generated level (most objects in its scene and environment files), 1-based.
    static int LargestLevel();
    static int LevelCount();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    std::unique_ptr<engine::Engine> world_;
    autoplay::AutoPlayer* player_ = nullptr;
    std::string error_;
    int frames_ = 0;
    double missAt_ = 0;
};

} // namespace bench
