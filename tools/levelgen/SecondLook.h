#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/levelgen/SceneJson.h"
#include "tools/levelgen/Theme.h"

namespace levelgen {

// A level's second look, the one of the environment bought for gold, as the game puts it on:
// the colour each mesh colour of the first look takes. It is found by building the level in both
// looks of its theme and comparing the two, so whatever the builders make of a theme colour
// (shades, glows) follows; the sky, fog, light and camera colours come from the second look.
class SecondLook {
public:
    // Takes the mesh colours where `first` and `second`, one document built in the two looks,
    // differ. Throws LevelGenError naming `file` when they differ in anything but colours, or when
    // one colour of the first look would take two in the second.
    void Compare(const Json& first, const Json& second, const std::string& file);
    // The scene object that carries the look (an EnvironmentLook), for the level scene.
    Json Object(const Theme& second) const;
    // The mesh colours that change.
    size_t colours() const;

private:
    void Walk(const Json& a, const Json& b, const std::string& path, const std::string& type, const std::string& key);
    void Take(const Json& from, const Json& to, const std::string& path);

    std::vector<std::pair<Json, Json>> pairs_; // first look -> second, kept ones too, in the order met
    std::map<std::string, size_t> index_;      // a first-look colour as text -> its pair
    std::string file_;
};

} // namespace levelgen
