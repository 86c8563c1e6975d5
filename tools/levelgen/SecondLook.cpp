/*
 * Walks two scene documents in step and gathers, for each mesh colour in the first, the colour
 * that stands in its place in the second. The pairs build up over Compare calls, so one mapping
 * has to hold for every document compared. Object then writes the pairs that change into a scene
 * object, with the sky, fog, light and camera colours straight from the theme, so it belongs after
 * the last Compare.
 */
#include "tools/levelgen/SecondLook.h"

#include <algorithm>
#include <cmath>

#include "tools/levelgen/LevelGenError.h"

namespace levelgen {
namespace {

// Positions and sizes of three numbers pass as well; the component type and key in Walk decide
// whether a difference is allowed.
bool IsColour(const Json& j) {
    return j.is_array() && (j.size() == 3 || j.size() == 4) &&
           std::all_of(j.begin(), j.end(), [](const Json& v) { return v.is_number(); });
}

// Two shades of one colour that differ only by the rounding of what the builders made of it.
bool Alike(const Json& a, const Json& b) {
    // A colour with alpha is never alike one without, and this check keeps the loop inside both
    // arrays.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i].get<double>() - b[i].get<double>()) > 0.01) return false;
    return true;
}

// Colours the second look sets on its own, outside the meshes.
bool OwnColour(const std::string& type, const std::string& key) {
    // Differences here are let through unrecorded, because Object takes these colours from the
    // second theme.
    if (type == "RenderSettings")
        return key == "fogColor" || key == "skyTop" || key == "skyHorizon" || key == "skyBottom" || key == "ambient";
    return (type == "Light" && key == "color") || (type == "Camera" && key == "backgroundColor");
}

} // namespace

// The pairs of earlier calls are kept on purpose; only the file name, used in error messages, is
// replaced.
void SecondLook::Compare(const Json& first, const Json& second, const std::string& file) {
    file_ = file;
    Walk(first, second, "", "", "");
}

void SecondLook::Walk(const Json& a, const Json& b, const std::string& path, const std::string& type,
                      const std::string& key) {
    const auto differ = [&](const std::string& what) {
        throw LevelGenError(file_, path, "the second look " + what + "; it may change colours only");
    };
    // Comparing sizes here lets the array loop below index both sides, and makes a one-way key
    // search enough for objects.
    if (a.type() != b.type() || a.size() != b.size()) differ("changes the shape of the scene");
    // Every mesh colour counts, the unchanged ones too: a colour kept in one place and changed in
    // another could not be told apart in the game.
    if (IsColour(a) && IsColour(b)) {
        if (type == "MeshRenderer" && (key == "color" || key == "emission"))
            Take(a, b, path);
        else if (a != b && !OwnColour(type, key))
            differ("changes " + type + "." + key);
        return;
    }
    if (a.is_object()) {
        const auto t = a.find("type");
        // An object without its own "type" takes that of the nearest one around it, so nested
        // values are still judged by their component.
        const std::string here = t != a.end() && t->is_string() ? t->get<std::string>() : type;
        for (auto it = a.begin(); it != a.end(); ++it) {
            const auto other = b.find(it.key());
            if (other == b.end()) differ("has no " + it.key());
            Walk(it.value(), *other, path + "/" + it.key(), here, it.key());
        }
        return;
    }
    if (a.is_array()) {
        // Elements keep the key of their array, so a colour inside a list is judged by the list's
        // name.
        for (size_t i = 0; i < a.size(); ++i) Walk(a[i], b[i], path + "/" + std::to_string(i), type, key);
        return;
    }
    if (a != b) differ("changes a value");
}

void SecondLook::Take(const Json& from, const Json& to, const std::string& path) {
    const std::string text = from.dump();
    if (const auto it = index_.find(text); it != index_.end()) {
        // Later colours are measured against the first one stored, so small differences can't add
        // up: after 0.300, 0.308 passes and 0.312 fails.
        if (!Alike(pairs_[it->second].second, to))
            throw LevelGenError(file_, path,
                                "the first look's colour " + text + " takes both " + pairs_[it->second].second.dump() +
                                    " and " + to.dump() +
                                    " in the second; give the theme's colours that are alike in "
                                    "the first look alike colours in the second");
        return;
    }
    // The size before the push is the index the new pair will get, so this line must come first.
    index_.emplace(text, pairs_.size());
    pairs_.emplace_back(from, to);
}

size_t SecondLook::colours() const {
    return static_cast<size_t>(
        std::count_if(pairs_.begin(), pairs_.end(), [](const auto& p) { return p.first != p.second; }));
}

Json SecondLook::Object(const Theme& second) const {
    Json from = Json::array(), to = Json::array();
    for (const auto& [a, b] : pairs_) {
        // Skipping both sides together keeps meshFrom and meshTo the same length, with entry i of
        // one matching entry i of the other.
        if (a == b) continue;
        from.push_back(a);
        to.push_back(b);
    }
    Json look = SceneJson::Object("SecondLook");
    SceneJson::AddComponent(look, Json{{"type", "EnvironmentLook"},
                                       {"meshFrom", std::move(from)},
                                       {"meshTo", std::move(to)},
                                       {"fogColor", SceneJson::Color(second.fog)},
                                       {"skyTop", SceneJson::Color(second.skyTop)},
                                       {"skyHorizon", SceneJson::Color(second.skyHorizon)},
                                       {"skyBottom", SceneJson::Color(second.skyBottom)},
                                       {"ambient", SceneJson::Color(second.ambient)},
                                       {"lightColor", SceneJson::Color(second.light)},
                                       {"cameraBackground", SceneJson::Color(second.skyHorizon)}});
    return look;
}

} // namespace levelgen
