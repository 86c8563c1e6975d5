#pragma once
#include <map>
#include <string>
#include <vector>

#include "tools/levelgen/Vec3.h"

namespace levelgen {

// The look of one level: sky, fog, light, the track's palette and which scenery grows around it.
// Themes are data: "<name>.json" in the themes folder (assets/themes/), colours as "#rrggbb",
// every key given except "hasGround" (true when left out) and, without ground, "ground" and
// "groundDepth"; "about" says in words what the theme looks like. "environment2" gives the
// theme's second look, the one of the environment bought for gold: every colour key again, in
// other colours (sky, fog, light, track and scenery; the shapes stay), with its own "about".
struct Theme {
    std::string name;
    Rgb skyTop, skyHorizon, skyBottom, fog, ambient;
    double fogStart = 25, fogEnd = 80;
    Rgb light{1, 1, 1};
    double lightIntensity = 1.1;
    Vec3 lightRotation{50, -30, 0};
    Rgb tileA, tileB;   // alternating track tiles
    Rgb trim;           // the track's side edges
    Rgb wall, wallGlow; // obstacles
    Rgb ground;         // the floor far below (sea, snow field, meadow)
    bool hasGround = true;
    double groundDepth = 14;                 // how far below the start the floor lies
    Rgb accentA, accentB, accentC;           // scenery palette
    Rgb glow;                                // small lights in the scenery
    std::map<std::string, Rgb> environment2; // the second look's colours by key

    // The theme in its second look: the same numbers, the colours of "environment2".
    Theme SecondLook() const;

    // The theme of that name, read once; throws std::invalid_argument when there is no such file
    // and LevelGenError naming the file and key when it is malformed.
    static const Theme& Get(const std::string& name);
    static bool Exists(const std::string& name);
    // The names of the folder's themes, sorted.
    static std::vector<std::string> Names();
    // Where the themes are read from (by default the source tree's assets/themes); forgets the
    // themes read so far, so references from Get do not outlive this call.
    static void SetFolder(const std::string& folder);
};

} // namespace levelgen
