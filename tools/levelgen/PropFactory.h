#pragma once
#include "tools/common/Random.h"
#include "tools/levelgen/SceneJson.h"
#include "tools/levelgen/Theme.h"

namespace levelgen {

// Low-poly scenery pieces of each theme, built from the engine's meshes. Each prop stands on
// `base` and keeps its top at or below `maxTop`, so the generator can keep it out of the way.
class PropFactory {
public:
    PropFactory(const Theme& theme, tools::Random& random) : theme_(theme), random_(random) {}

    // The theme's main prop (tree, building, ship, ruin...), or null JSON when none fits.
    Json Tall(const Vec3& base, double maxTop);
    // A small prop that hovers or lies around (notes, flakes, petals, leaves, stars, stones).
    Json Small(const Vec3& at);
    // A big far-away backdrop piece (planets, mountains, clouds); may be null.
    Json Backdrop(const Vec3& at);

private:
    Json Tree(const Vec3& base, double height, const Rgb& leaves, bool pine, bool round);
    Json PianoKeys(const Vec3& base, double height);
    Json Building(const Vec3& base, double height);
    Json Ship(const Vec3& base);
    Json Island(const Vec3& base);
    Json Ruin(const Vec3& base, double height);
    Json Planet(const Vec3& at);
    Json Asteroid(const Vec3& at);
    Json Note(const Vec3& at);
    Json Bobbing(Json object, double amplitude, double interval);

    const Theme& theme_;
    tools::Random& random_;
};

} // namespace levelgen
