#pragma once
#include <string>

namespace game {

// A song of the player's own played as a level. It costs and earns as a level does (a death
// takes a cube, pickups and the finish pay gold) but unlocks nothing and offers no next level;
// its best progress and crowns are kept under the song's own keys, never the nine levels'.
// Whoever starts the song (the command line, the "My music" page) sets it; the run, the sound
// and the result screens only ask.
class SongRules {
public:
    struct Song {
        std::string id;    // content hash and difficulty: the profile keys' suffix
        std::string title; // shown where a level shows its name
        std::string scene; // the level scene (its folder is among the asset roots)
        std::string track; // the song's file on disk
    };

    static bool Active() { return active_; }
    static const Song& Current() { return song_; }
    // The level the gold award of a finished song is counted as (awards grow with the level).
    static constexpr int kAwardLevel = 4;

    static void Start(Song song) {
        song_ = std::move(song);
        active_ = true;
    }
    static void Stop() { active_ = false; }
    static void ResetStatics() {
        active_ = false;
        song_ = {};
    }

private:
    static inline bool active_ = false;
    static inline Song song_;
};

} // namespace game
