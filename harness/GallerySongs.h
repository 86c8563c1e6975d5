#pragma once
#include <string>
#include <vector>

#include "game/foundation/SongLibrary.h"

namespace harness {

// The player's songs as the gallery pictures them: a fixed list per state of the "My music" page,
// standing in for the music folder while its pictures are taken. Nothing is added or chosen.
class GallerySongs : public game::SongLibrary {
public:
    enum class Scene { Empty, Analysing, Ready, Failed };
    // The profile id of the ready songs' results shown on their cards.
    static constexpr const char* kReadyId = "gallery0000-normal";

    void Show(Scene scene);
    std::vector<Song> Songs() override { return songs_; }
    bool Add(const std::string&, std::string& error) override { return error = "the gallery adds no songs", false; }
    bool Choose(const std::string&) override { return false; }

private:
    std::vector<Song> songs_;
};

} // namespace harness
