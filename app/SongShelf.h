#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/foundation/SongLibrary.h"

namespace engine {
class Engine;
}

namespace app {

// The song library of a desktop game: songs in <data>/music, levels and analyses kept in
// <data>/music-cache, one song analysed at a time on a worker thread (the menu stays live), in
// the order found. Stopping (the game quitting) cancels the song under analysis; it is analysed
// again at the next start.
class SongShelf : public game::SongLibrary {
public:
    SongShelf(engine::Engine& world, const std::filesystem::path& data);
    ~SongShelf() override;
    SongShelf(const SongShelf&) = delete;
    SongShelf& operator=(const SongShelf&) = delete;

    std::vector<Song> Songs() override;
    bool Add(const std::string& path, std::string& error) override;
    bool Choose(const std::string& file) override;

    const std::filesystem::path& folder() const { return folder_; }
    // Files the library takes for songs, by extension (any case).
    static bool LooksLikeSong(const std::filesystem::path& file);

private:
    struct Entry {
        Song song;
        std::string levelFolder;
    };
    void Scan();
    void Work();

    engine::Engine& world_;
    std::filesystem::path folder_, cache_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Entry> entries_;
    std::deque<std::string> queue_;
    std::atomic<bool> stop_{false};
    std::chrono::steady_clock::time_point lastScan_{};
    std::thread worker_;
};

} // namespace app
