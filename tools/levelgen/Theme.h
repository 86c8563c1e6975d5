#pragma once
#include <string>
#include <vector>

#include "tools/levelgen/Vec3.h"

namespace levelgen {

// The look of one level: sky, fog, light, the track's palette and which scenery grows around it.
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
    double groundDepth = 14;       // how far below the start the floor lies
    Rgb accentA, accentB, accentC; // scenery palette
    Rgb glow;                      // small lights in the scenery

    static const Theme& Get(const std::string& name);
    static bool Exists(const std::string& name);
    static std::vector<std::string> Names();
};

} // namespace levelgen
