/*
 * Fills the song list with made-up entries for the asked scene, replacing the previous list whole,
 * so Songs gives the same cards each time a scene is shown.
 */
#include "harness/GallerySongs.h"

namespace harness {

namespace {
game::SongLibrary::Song Make(std::string title, game::SongLibrary::State state, double progress = 0,
                             std::string problem = {}, std::string id = {}) {
    game::SongLibrary::Song s;
    // Built before title is moved from on the next line: "Night Drive" gives "Night Drive.ogg".
    s.file = title + ".ogg";
    s.title = std::move(title);
    s.state = state;
    s.progress = progress;
    s.problem = std::move(problem);
    s.id = std::move(id);
    return s;
}
} // namespace

void GallerySongs::Show(Scene scene) {
    using State = game::SongLibrary::State;
    // Scene::Empty relies on this alone; the other scenes assign a new list anyway.
    songs_.clear();
    switch (scene) {
    case Scene::Empty: break;
    case Scene::Analysing:
        songs_ = {Make("Summer Groove", State::Analysing, 0.42), Make("Night Drive", State::Waiting)};
        break;
    case Scene::Ready:
        // The empty problem is passed only to reach the id, the last parameter.
        songs_ = {Make("Summer Groove", State::Ready, 1, {}, kReadyId),
                  Make("Night Drive", State::Ready, 1, {}, "gallery0001-normal"),
                  Make("Long Title of a Song That Goes On", State::Analysing, 0.8)};
        break;
    case Scene::Failed:
        songs_ = {Make("Voice Memo", State::Failed, 0, "NoBeat"), Make("notes", State::Failed, 0, "NotAudio"),
                  Make("Full Disk", State::Failed, 0, "CacheWrite")};
        break;
    }
}

} // namespace harness
