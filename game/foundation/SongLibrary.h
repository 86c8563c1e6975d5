#pragma once
#include <string>
#include <vector>

namespace engine {
class Input;
}

namespace game {

// The player's own songs: the files in the data folder's music/ folder, each listened to once in
// the background and made into a level. The app provides it (the analysis is the build's own
// tool); the "My music" page and a file dropped onto the window use it. Main thread only.
class SongLibrary {
public:
    enum class State { Waiting, Analysing, Ready, Failed };
    struct Song {
        std::string file; // in the music folder
        std::string title;
        State state = State::Waiting;
        double progress = 0; // 0..1 while analysing
        std::string problem; // Failed: the reason's name ("NoBeat", "Damaged"...)
        std::string id;      // Ready: content hash and difficulty, the profile keys' suffix
        std::string scene;   // Ready: the level scene
        int turns = 0;
        double seconds = 0;
    };

    virtual ~SongLibrary() = default;
    // What is known now; files new in the folder are found and queued, gone ones forgotten.
    virtual std::vector<Song> Songs() = 0;
    // Copies a file into the music folder (a file dropped onto the window) and queues it; false
    // with the reason when it cannot be copied.
    virtual bool Add(const std::string& path, std::string& error) = 0;
    // Makes a ready song the level to play next: its folder joins the asset roots and SongRules
    // names it. False when the song is not ready.
    virtual bool Choose(const std::string& file) = 0;

    // A file dropped onto the window (or by a script): added to the music, and seen by the
    // frame's input as a dropped file. A refused one is logged.
    static void Drop(engine::Input& input, const std::string& path);

    static SongLibrary* Get() { return library_; }
    static void Set(SongLibrary* library) { library_ = library; }

private:
    static inline SongLibrary* library_ = nullptr;
};

} // namespace game
