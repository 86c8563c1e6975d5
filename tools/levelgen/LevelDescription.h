#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace levelgen {

// One stretch of a level, from a music time on: what the generator may place there and which
// camera view the level switches to where it begins (-1: the default view).
struct LevelSection {
    double from = 0;
    int view = -1;
    bool gold = false;
    bool air = false;
    bool risers = false; // track pieces that rise into place, started by "FixedTween" volumes
    bool flyers = false; // decorations that fly in beside the track, started by "RandomTween" volumes
    bool diamonds = false;
};

// A level as its author writes it: assets/levels/<name>.json.
struct LevelDescription {
    std::string file;
    std::string scene; // scene name, e.g. "Level1"
    std::string title; // shown title, e.g. "PIANO"
    std::string theme; // one of Theme::Names()
    std::string music; // music name: music/<music>.ogg and music/<music>.beats.json
    double speed = 8;
    unsigned seed = 1;
    std::vector<LevelSection> sections;

    // Reads and checks a description; throws LevelGenError naming the file and the field.
    static LevelDescription Load(const std::string& path);
    // The same checks on a description's text; `path` names it in the errors.
    static LevelDescription Parse(const std::string& text, const std::string& path);
    // The section the music time t falls in.
    const LevelSection& SectionAt(double t) const;

private:
    static LevelDescription FromJson(const nlohmann::json& j, const std::string& path);
};

} // namespace levelgen
