#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace game {
class MainMenuEventListner;
}

namespace app {
class Backends;
}

namespace harness {

class GalleryParts;

// Which pictures of a gallery a process writes: every `count`-th from the `index`-th (0-based).
struct GalleryPart {
    int index = 0, count = 1;
};

// `--gallery DIR`: a picture of every screen of the game (menu pages, popups, result screens, a
// level of each theme mid-run) in each of the five languages, portrait and landscape, with an
// index page DIR/index.html that shows them side by side. Needs a window.
class Gallery {
public:
    // `only`: language codes, "portrait"/"landscape" and screen-name prefixes; each kind given
    // narrows the gallery to those, a kind not given leaves it whole.
    Gallery(engine::Engine& world, app::Backends& backends, std::string folder, std::vector<std::string> only = {},
            GalleryPart part = {});
    // 0 when every picture was written; 1 otherwise (each failure is logged). With `others` (the
    // other parts, started), waits for them and then writes the index of all.
    int Run(GalleryParts* others = nullptr);
    // The name of every screen the gallery can picture, with `levels` levels, in its order.
    static std::vector<std::string> ScreenNames(int levels);

    // For the screens pictured by other parts of the gallery. Wanted: this picture is kept;
    // Reaches: some picture named by this prefix is (worth opening its screen for).
    bool Wanted(const std::string& name) const;
    bool Reaches(const std::string& prefix) const;
    // Runs frames; Step draws the last of them, for a picture, Advance none.
    void Step(int frames);
    void Advance(int frames);
    // Writes the last frame as NAME-portrait-en.png (or -landscape-, with the language's code);
    // nothing for a screen that is not wanted.
    void Save(const std::string& name);
    // A popup over the current scene: opened, pictured, closed again.
    void Popup(const std::string& name, const std::function<void()>& open);
    // Level N (1-based) in the current language: a few seconds into the run, or (play false)
    // waiting for its first tap. False when it cannot be opened; a cube that crashed on the way
    // is a failure (logged) too.
    bool OpenLevel(int level, bool play);
    void Fail(const std::string& what);
    // `picture` taken while the player has no cube and the next comes in `seconds`; the profile
    // and the recharge are as they were after.
    void Recharging(int seconds, const std::function<void()>& picture);
    int language() const { return language_; }

    // The root object `open` makes: the popup; null (a failure, logged) when it makes none.
    engine::GameObject* OpenPopup(const std::string& name, const std::function<void()>& open);

private:
    void MenuScreens();
    // States of the menu pages a new player does not see at first.
    void MenuStates(game::MainMenuEventListner& menu);
    // The "My music" page empty, analysing, ready and failed, with songs of the gallery's own.
    void MyMusicStates(game::MainMenuEventListner& menu);
    // A finger across the middle of the screen, by this share of its shorter side (left is
    // negative).
    void Drag(float widths);
    void LevelScreens();
    // The first level waiting for a new player's first tap, in each language, and each level in
    // the second environment (in English: the levels carry no other texts).
    void LevelStates(int levels);
    void Orient(bool portrait);
    bool OpenMenu();
    void StopPlaying();
    void Frames(int frames, bool draw);
    void WriteIndex() const;

    engine::Engine& world_;
    app::Backends& backends_;
    std::string folder_;
    std::vector<std::string> languages_, orientations_, screens_; // what --gallery-only keeps
    std::vector<std::string> names_;                              // every screen pictured, in order
    bool portrait_ = true;
    int language_ = 0;
    int failures_ = 0;
    bool drawn_ = false; // the last frame run was drawn
    GalleryPart part_;
    int pictures_ = 0; // pictures wanted so far, whichever process writes them
    // The next picture is this process's to write.
    bool Mine() const { return pictures_ % part_.count == part_.index; }
};

} // namespace harness
