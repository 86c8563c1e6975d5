#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

// Plays a song of the player's own as a level, for `trellune --music FILE`: its level is made once
// (the analysis and the level are kept by the song's content in <data>/music-cache), its folder
// joins the asset roots and its scene is built at once. False (logged, with the reason the song
// gives no level) when it cannot be played.
class SongStarter {
public:
    static bool Start(engine::Engine& world, const std::string& file, const std::string& difficulty,
                      const std::filesystem::path& data, int quality, const std::function<void()>& beforeLoad);
    static std::filesystem::path CacheFolder(const std::filesystem::path& data) { return data / "music-cache"; }
};

} // namespace app
