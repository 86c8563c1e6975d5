#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace app {

class Backends;

// `--gallery DIR`: a picture of every screen of the game (menu pages, popups, result screens, a
// level of each theme mid-run) in each of the five languages, portrait and landscape, with an
// index page DIR/index.html that shows them side by side. Needs a window.
class Gallery {
public:
    Gallery(engine::Engine& world, Backends& backends, std::string folder);
    // 0 when every picture was written; 1 otherwise (each failure is logged).
    int Run();

private:
    void MenuScreens(bool portrait, int language);
    void LevelScreens(bool portrait, int language);
    void Orient(bool portrait);
    void Step(int frames);
    bool OpenMenu(int language);
    bool OpenLevel(int level, int language);
    // Writes the last frame as NAME-portrait-en.png (or -landscape-, with the language's code).
    void Save(const std::string& name, bool portrait, int language);
    // A popup over the current scene: opened, pictured, closed again.
    void Popup(const std::string& name, bool portrait, int language, const std::function<void()>& open);
    void WriteIndex() const;

    engine::Engine& world_;
    Backends& backends_;
    std::string folder_;
    std::vector<std::string> names_; // every screen pictured, in order
    int failures_ = 0;
};

} // namespace app
