#include "tools/levelgen/Theme.h"

#include <stdexcept>

namespace levelgen {
namespace {

Rgb Hex(unsigned v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}; }

// NOLINTNEXTLINE(readability-function-size): colour tables, data rather than logic
std::vector<Theme> MakeThemes() {
    std::vector<Theme> t;
    { // Ivory keys over a dusky lilac hall.
        Theme p;
        p.name = "piano";
        p.skyTop = Hex(0x2b2446);
        p.skyHorizon = Hex(0xc9a7d8);
        p.skyBottom = Hex(0x3a2f55);
        p.fog = Hex(0xb597c9);
        p.fogStart = 22;
        p.fogEnd = 75;
        p.ambient = Hex(0x5a5270);
        p.light = Hex(0xfff1e0);
        p.lightIntensity = 1.15;
        p.lightRotation = {52, -20, 0};
        p.tileA = Hex(0xf7f3ea);
        p.tileB = Hex(0xe6e0d4);
        p.trim = Hex(0x1d1a24);
        p.wall = Hex(0x1d1a24);
        p.wallGlow = Hex(0x8a5cff);
        p.ground = Hex(0x2c2540);
        p.groundDepth = 12;
        p.accentA = Hex(0xf7f3ea);
        p.accentB = Hex(0x15131b);
        p.accentC = Hex(0xd8b25a);
        p.glow = Hex(0xffd27a);
        t.push_back(p);
    }
    { // Cold blue dawn over a snow field.
        Theme s;
        s.name = "snow";
        s.skyTop = Hex(0x5d8fd6);
        s.skyHorizon = Hex(0xe3eefb);
        s.skyBottom = Hex(0xc7d8ee);
        s.fog = Hex(0xdce8f7);
        s.fogStart = 20;
        s.fogEnd = 70;
        s.ambient = Hex(0x8a9cb8);
        s.light = Hex(0xfff6ea);
        s.lightIntensity = 1.0;
        s.lightRotation = {40, -35, 0};
        s.tileA = Hex(0x8fc4ee);
        s.tileB = Hex(0x7ab3e2);
        s.trim = Hex(0xf4f9ff);
        s.wall = Hex(0xe9f4ff);
        s.wallGlow = Hex(0x6fd6ff);
        s.ground = Hex(0xf1f6fc);
        s.groundDepth = 10;
        s.accentA = Hex(0x2f6b5a);
        s.accentB = Hex(0xffffff);
        s.accentC = Hex(0x6b4a33);
        s.glow = Hex(0xbfe9ff);
        t.push_back(s);
    }
    { // Pastel spring meadow with blossom trees.
        Theme s;
        s.name = "spring";
        s.skyTop = Hex(0x7cc6f2);
        s.skyHorizon = Hex(0xfbe3ec);
        s.skyBottom = Hex(0xd9f0d0);
        s.fog = Hex(0xf6e4ee);
        s.fogStart = 24;
        s.fogEnd = 78;
        s.ambient = Hex(0x8f9a8a);
        s.light = Hex(0xfff4e0);
        s.lightIntensity = 1.1;
        s.lightRotation = {48, -40, 0};
        s.tileA = Hex(0xfff7fb);
        s.tileB = Hex(0xffd9e8);
        s.trim = Hex(0xf28db2);
        s.wall = Hex(0xf06a9b);
        s.wallGlow = Hex(0xff9cc3);
        s.ground = Hex(0x9fd98a);
        s.groundDepth = 11;
        s.accentA = Hex(0xffb7d0);
        s.accentB = Hex(0x7a5236);
        s.accentC = Hex(0xfff1a8);
        s.glow = Hex(0xfff6c0);
        t.push_back(s);
    }
    { // Neon city at night.
        Theme c;
        c.name = "city";
        c.skyTop = Hex(0x0d0f2b);
        c.skyHorizon = Hex(0x5b2d7a);
        c.skyBottom = Hex(0x140f2a);
        c.fog = Hex(0x3a2358);
        c.fogStart = 20;
        c.fogEnd = 80;
        c.ambient = Hex(0x3b3a5e);
        c.light = Hex(0xc7d2ff);
        c.lightIntensity = 0.95;
        c.lightRotation = {55, -25, 0};
        c.tileA = Hex(0x2d3350);
        c.tileB = Hex(0x262b45);
        c.trim = Hex(0x30f2ff);
        c.wall = Hex(0xff2fa0);
        c.wallGlow = Hex(0xff2fa0);
        c.ground = Hex(0x151528);
        c.groundDepth = 30;
        c.accentA = Hex(0x2a2f4f);
        c.accentB = Hex(0x39406a);
        c.accentC = Hex(0x1c2038);
        c.glow = Hex(0xffd36b);
        t.push_back(c);
    }
    { // Deep green forest in a golden haze.
        Theme f;
        f.name = "forest";
        f.skyTop = Hex(0x4f9a8a);
        f.skyHorizon = Hex(0xe4eab8);
        f.skyBottom = Hex(0x9fbf8a);
        f.fog = Hex(0xcfdcaa);
        f.fogStart = 20;
        f.fogEnd = 70;
        f.ambient = Hex(0x5f7352);
        f.light = Hex(0xfff0c8);
        f.lightIntensity = 1.1;
        f.lightRotation = {45, -50, 0};
        f.tileA = Hex(0xc9a36a);
        f.tileB = Hex(0xb58f58);
        f.trim = Hex(0x5b3f22);
        f.wall = Hex(0x5b3f22);
        f.wallGlow = Hex(0xffc14d);
        f.ground = Hex(0x4f8a3e);
        f.groundDepth = 12;
        f.accentA = Hex(0x2f7a3a);
        f.accentB = Hex(0x5d3f26);
        f.accentC = Hex(0x48a04a);
        f.glow = Hex(0xfff1a0);
        t.push_back(f);
    }
    { // Warm autumn afternoon.
        Theme a;
        a.name = "autumn";
        a.skyTop = Hex(0xe28a4d);
        a.skyHorizon = Hex(0xfbe0b5);
        a.skyBottom = Hex(0xd9a27a);
        a.fog = Hex(0xf6cf9f);
        a.fogStart = 22;
        a.fogEnd = 72;
        a.ambient = Hex(0x8a6a52);
        a.light = Hex(0xffe1b0);
        a.lightIntensity = 1.15;
        a.lightRotation = {35, -45, 0};
        a.tileA = Hex(0xfff1dc);
        a.tileB = Hex(0xf3d9b5);
        a.trim = Hex(0xb5532a);
        a.wall = Hex(0xa13d22);
        a.wallGlow = Hex(0xff7a2f);
        a.ground = Hex(0xc8793b);
        a.groundDepth = 11;
        a.accentA = Hex(0xe0602a);
        a.accentB = Hex(0x6d4128);
        a.accentC = Hex(0xf2b43c);
        a.glow = Hex(0xffcf7a);
        t.push_back(a);
    }
    { // Turquoise sea with sailing ships.
        Theme p;
        p.name = "pirate";
        p.skyTop = Hex(0x3f8fd9);
        p.skyHorizon = Hex(0xd7f1f4);
        p.skyBottom = Hex(0x2a87a6);
        p.fog = Hex(0xbfe6ee);
        p.fogStart = 24;
        p.fogEnd = 80;
        p.ambient = Hex(0x6f8a96);
        p.light = Hex(0xfff4dc);
        p.lightIntensity = 1.15;
        p.lightRotation = {50, -35, 0};
        p.tileA = Hex(0xb07a48);
        p.tileB = Hex(0x9a6a3e);
        p.trim = Hex(0x5a3a1e);
        p.wall = Hex(0x3b2716);
        p.wallGlow = Hex(0xffcc4a);
        p.ground = Hex(0x1f9fb5);
        p.groundDepth = 9;
        p.accentA = Hex(0x7a4a26);
        p.accentB = Hex(0xf4eee0);
        p.accentC = Hex(0xe9d79a);
        p.glow = Hex(0xffd86b);
        t.push_back(p);
    }
    { // Deep space with glowing planets.
        Theme s;
        s.name = "space";
        s.skyTop = Hex(0x05040f);
        s.skyHorizon = Hex(0x2a1850);
        s.skyBottom = Hex(0x0a0720);
        s.fog = Hex(0x1a1236);
        s.fogStart = 26;
        s.fogEnd = 90;
        s.ambient = Hex(0x3b3566);
        s.light = Hex(0xe0e6ff);
        s.lightIntensity = 1.05;
        s.lightRotation = {55, -15, 0};
        s.tileA = Hex(0x3b3f66);
        s.tileB = Hex(0x33375a);
        s.trim = Hex(0x7df9ff);
        s.wall = Hex(0x8a2bff);
        s.wallGlow = Hex(0xb35cff);
        s.hasGround = false;
        s.accentA = Hex(0xff8a5c);
        s.accentB = Hex(0x5cc8ff);
        s.accentC = Hex(0x7a6a8f);
        s.glow = Hex(0xffffff);
        t.push_back(s);
    }
    { // Ruins of a lost land in a green mist, lit as if by torches.
        Theme l;
        l.name = "lostland";
        l.skyTop = Hex(0x29463f);
        l.skyHorizon = Hex(0xb9c79a);
        l.skyBottom = Hex(0x3f5a48);
        l.fog = Hex(0x9fb58a);
        l.fogStart = 18;
        l.fogEnd = 66;
        l.ambient = Hex(0x55604a);
        l.light = Hex(0xffdca8);
        l.lightIntensity = 1.1;
        l.lightRotation = {42, -55, 0};
        l.tileA = Hex(0xcbbf9c);
        l.tileB = Hex(0xb9ad8a);
        l.trim = Hex(0x6f6450);
        l.wall = Hex(0x5e5546);
        l.wallGlow = Hex(0x62ffb0);
        l.ground = Hex(0x3f6b3f);
        l.groundDepth = 12;
        l.accentA = Hex(0xb3a88a);
        l.accentB = Hex(0x8a806a);
        l.accentC = Hex(0x3f7a44);
        l.glow = Hex(0x62ffb0);
        t.push_back(l);
    }
    return t;
}

const std::vector<Theme>& All() {
    static const std::vector<Theme> themes = MakeThemes();
    return themes;
}

} // namespace

const Theme& Theme::Get(const std::string& name) {
    for (const auto& t : All())
        if (t.name == name) return t;
    throw std::invalid_argument("unknown theme " + name);
}

bool Theme::Exists(const std::string& name) {
    for (const auto& t : All())
        if (t.name == name) return true;
    return false;
}

std::vector<std::string> Theme::Names() {
    std::vector<std::string> names;
    for (const auto& t : All()) names.push_back(t.name);
    return names;
}

} // namespace levelgen
