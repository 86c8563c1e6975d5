/*
 * Turns a level's JSON into a checked LevelDescription and finds the section for a music time.
 * Load and Parse differ only in where the text comes from; both hand the parsed object to
 * FromJson, which checks the top-level fields and passes each section to ReadSection. The first
 * broken rule throws, so a caller never gets a partly filled description. The checks leave at
 * least one section, the first at 0 and the rest strictly later, and SectionAt relies on that.
 */
#include "tools/levelgen/LevelDescription.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "tools/levelgen/JsonFile.h"
#include "tools/levelgen/LevelGenError.h"
#include "tools/levelgen/Theme.h"

namespace levelgen {
namespace {

using nlohmann::json;

// Returns a reference into `j`, so `j` must outlive the result. `what` completes both messages,
// for a missing key and for a wrong type.
const json& Need(const json& j, const std::string& file, const std::string& key, json::value_t kind,
                 const std::string& what) {
    auto it = j.find(key);
    if (it == j.end()) throw LevelGenError(file, key, "missing (" + what + ")");
    // The parser stores 8 as an integer and 8.5 as a float, so asking for number_float accepts
    // either; other kinds must match exactly.
    const bool numberOk = kind == json::value_t::number_float && it->is_number();
    if (!numberOk && it->type() != kind) throw LevelGenError(file, key, "expected " + what);
    return *it;
}

LevelSection ReadSection(const json& s, const std::string& file, const std::string& field) {
    if (!s.is_object()) throw LevelGenError(file, field, "expected an object");
    LevelSection out;
    // Unknown keys are refused because "view" and "features" are optional: a misspelled one would
    // otherwise just leave the defaults in place.
    for (auto it = s.begin(); it != s.end(); ++it)
        if (it.key() != "from" && it.key() != "view" && it.key() != "features")
            throw LevelGenError(file, field + "/" + it.key(), "unknown key");
    out.from = Need(s, file, "from", json::value_t::number_float, "a music time in seconds").get<double>();
    if (out.from < 0) throw LevelGenError(file, field + "/from", "must not be negative");
    if (auto v = s.find("view"); v != s.end()) {
        // The integer test comes first, since get<int>() would cut 1.5 down to 1 and let it pass.
        if (!v->is_number_integer() || v->get<int>() < -1 || v->get<int>() > 2)
            throw LevelGenError(file, field + "/view", "expected -1 (default view), 0, 1 or 2");
        out.view = v->get<int>();
    }
    if (auto f = s.find("features"); f != s.end()) {
        if (!f->is_array()) throw LevelGenError(file, field + "/features", "expected an array of names");
        // Each name only switches a flag on, so order and repeats make no difference. Errors carry
        // the index, as in "sections/2/features/0".
        for (size_t i = 0; i < f->size(); ++i) {
            const std::string where = field + "/features/" + std::to_string(i);
            if (!(*f)[i].is_string()) throw LevelGenError(file, where, "expected a name");
            const std::string name = (*f)[i].get<std::string>();
            if (name == "gold")
                out.gold = true;
            else if (name == "air")
                out.air = true;
            else if (name == "risers")
                out.risers = true;
            else if (name == "flyers")
                out.flyers = true;
            else if (name == "diamonds")
                out.diamonds = true;
            else
                throw LevelGenError(file, where,
                                    "unknown feature \"" + name + "\" (gold, air, risers, flyers, diamonds)");
        }
    }
    return out;
}

} // namespace

LevelDescription LevelDescription::Load(const std::string& path) {
    return FromJson(ReadJsonObject(path, "cannot be read"), path);
}

LevelDescription LevelDescription::Parse(const std::string& text, const std::string& path) {
    return FromJson(ParseJsonObject(text, path), path);
}

LevelDescription LevelDescription::FromJson(const json& j, const std::string& path) {
    static const char* kKeys[] = {"scene", "title", "theme", "music", "speed", "seed", "sections"};
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : kKeys) known = known || it.key() == k;
        if (!known) throw LevelGenError(path, it.key(), "unknown key");
    }
    LevelDescription d;
    d.file = path;
    d.scene = Need(j, path, "scene", json::value_t::string, "a scene name").get<std::string>();
    d.title = Need(j, path, "title", json::value_t::string, "a title").get<std::string>();
    d.theme = Need(j, path, "theme", json::value_t::string, "a theme name").get<std::string>();
    d.music = Need(j, path, "music", json::value_t::string, "a music name").get<std::string>();
    d.speed = Need(j, path, "speed", json::value_t::number_float, "a speed in units per second").get<double>();
    // number_unsigned matches only whole numbers from 0 up: the parser gives -1 and 1.5 other
    // types, so Need rejects them.
    const json& seed = Need(j, path, "seed", json::value_t::number_unsigned, "a whole number");
    d.seed = seed.get<unsigned>();
    // The generator builds output paths from the scene name, so separators and dots are refused;
    // "../Level1" fails here. The music name below may contain a dot, but no separator.
    if (d.scene.empty() || d.scene.find_first_of("/\\.") != std::string::npos)
        throw LevelGenError(path, "scene", "expected a plain name such as \"Level1\"");
    if (d.music.empty() || d.music.find_first_of("/\\") != std::string::npos)
        throw LevelGenError(path, "music", "expected a plain name such as \"piano\"");
    if (!Theme::Exists(d.theme)) throw LevelGenError(path, "theme", "unknown theme \"" + d.theme + "\"");
    if (d.speed < 2 || d.speed > 20) throw LevelGenError(path, "speed", "must lie between 2 and 20");
    const json& sections = Need(j, path, "sections", json::value_t::array, "an array of sections");
    if (sections.empty()) throw LevelGenError(path, "sections", "needs at least one section");
    for (size_t i = 0; i < sections.size(); ++i) {
        LevelSection s = ReadSection(sections[i], path, "sections/" + std::to_string(i));
        // SectionAt falls back on the first section, so that one has to cover the level from its
        // start.
        if (i == 0 && s.from != 0) throw LevelGenError(path, "sections/0/from", "the first section starts at 0");
        // Equal starts are refused too, since the earlier of the two could never be chosen.
        if (i > 0 && s.from <= d.sections.back().from)
            throw LevelGenError(path, "sections/" + std::to_string(i) + "/from", "sections must start in order");
        d.sections.push_back(s);
    }
    return d;
}

const LevelSection& LevelDescription::SectionAt(double t) const {
    const LevelSection* found = &sections.front();
    for (const auto& s : sections)
        if (s.from <= t) found = &s;
    return *found;
}

} // namespace levelgen
