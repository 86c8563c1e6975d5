/*
 * Turns a theme name into props, each a small JSON tree of scaled primitive meshes placed at a
 * given point. Tall, Small and Backdrop choose by theme and mostly hand on to the makers of single
 * props; a theme without a prop of that sort, or too little height in Tall, gives a null Json,
 * which callers must check for. Sizes, colours and turns come from the shared random_ member, so
 * an added or moved draw changes what later props get. Cylinders are two units tall and so get
 * half the wanted height as their scale.
 */
#include "tools/levelgen/PropFactory.h"

#include <algorithm>
#include <cmath>

namespace levelgen {
namespace {

Json Glow(const std::string& name, const std::string& mesh, const Rgb& c, const Vec3& at, const Vec3& scale) {
    Json o = SceneJson::Object(name, at);
    SceneJson::SetScale(o, scale);
    SceneJson::AddComponent(o, SceneJson::GlowMesh(mesh, c, c.Scaled(0.8)));
    return o;
}

} // namespace

// amplitude is an offset from where the object stands, so a negative one makes it dip and come
// back. The interval is cut to a whole number: 1.9 becomes 1.
Json PropFactory::Bobbing(Json object, double amplitude, double interval) {
    SceneJson::AddComponent(object, Json{{"type", "TweenMovementWithIntervals"},
                                         {"enableInStart", true},
                                         {"state", "INFINITELOOP"},
                                         {"targetPos", SceneJson::Array({0, amplitude, 0})},
                                         {"speed", 0.02},
                                         {"infiniteInterval", static_cast<int>(interval)}});
    return object;
}

Json PropFactory::Tree(const Vec3& base, double height, const Rgb& leaves, bool pine, bool round) {
    Json tree = SceneJson::Object("Tree", base);
    SceneJson::SetRotation(tree, {0, random_.Range(0, 360), 0});
    // A pine of height 10 gets a trunk of 3.5 and a girth of 0.7; the trunk of other trees takes
    // half the height. Below height 5 the girth stays at 0.35, so small trees do not get a thread
    // for a trunk.
    const double trunkH = height * (pine ? 0.35 : 0.5);
    const double girth = std::max(0.35, height * 0.07);
    SceneJson::AddChild(
        tree, SceneJson::Piece("Trunk", "Cylinder", theme_.accentB, {0, trunkH / 2, 0}, {girth, trunkH / 2, girth}));
    if (pine) {
        const int tiers = 3;
        for (int i = 0; i < tiers; ++i) {
            // Each tier is narrower and starts 0.2 of the height above the last, but is 0.38 of it
            // tall, so the cones overlap and hide the trunk between them. For height 10 the first
            // reaches from 3.0 to 6.8 and the second starts at 5.0.
            const double w = height * (0.55 - 0.13 * i);
            const double y = trunkH + i * height * 0.2;
            const double h = height * 0.38;
            SceneJson::AddChild(tree, SceneJson::Piece("Needles", "Cone", leaves.Mix(theme_.accentC, 0.15 * i),
                                                       {0, y + h / 2 - height * 0.05, 0}, {w, h, w}));
            // The cap is a smaller cone over the tip. Its base, 0.45 w wide, lies at 0.555 h,
            // where the needles are 0.445 w wide, so it shows just outside them instead of sinking
            // in.
            if (theme_.name == "snow")
                SceneJson::AddChild(
                    tree, SceneJson::Piece("Snow", "Cone", theme_.accentB, {0, y + h * 0.78 - height * 0.05, 0},
                                           {w * 0.45, h * 0.45, w * 0.45}));
        }
    } else if (round) {
        const double r = height * 0.45;
        SceneJson::AddChild(tree,
                            SceneJson::Piece("Crown", "Sphere", leaves, {0, trunkH + r * 0.4, 0}, {r, r * 0.9, r}));
        for (int i = 0; i < 3; ++i) {
            // 2.1 radians are about a third of a turn, so the three puffs spread round the crown;
            // the added 0 to 1 breaks the pattern yet leaves at least about 1.08 radians between
            // two puffs.
            const double a = i * 2.1 + random_.Range(0, 1);
            const double rr = r * random_.Range(0.45, 0.65);
            SceneJson::AddChild(
                tree,
                SceneJson::Piece("Puff", "Sphere", leaves.Mix(theme_.accentC, 0.35),
                                 {std::cos(a) * r * 0.4, trunkH + r * 0.55, std::sin(a) * r * 0.4}, {rr, rr, rr}));
        }
    } else {
        const double w = height * 0.5;
        SceneJson::AddChild(
            tree, SceneJson::Piece("Leaves", "Cone", leaves, {0, trunkH + height * 0.22, 0}, {w, height * 0.55, w}));
    }
    return tree;
}

Json PropFactory::PianoKeys(const Vec3& base, double height) {
    // A stand of giant keys: white slabs with black keys on top, like a keyboard on end.
    Json keys = SceneJson::Object("Keys", base);
    SceneJson::SetRotation(keys, {0, random_.Int(0, 3) * 90.0, 0});
    const int n = random_.Int(3, 6);
    for (int i = 0; i < n; ++i) {
        const double h = height * random_.Range(0.7, 1.0);
        const double x = (i - n / 2.0) * 1.35;
        SceneJson::AddChild(keys, SceneJson::Piece("White", "Box", theme_.accentA, {x, h / 2, 0}, {1.25, h, 4.5}));
        // A black key lies over the gap between this white key and the next, so the last one gets
        // none. The third is left out too, as a piano has no black key between E and F: six white
        // keys get blacks after the first, second, fourth and fifth.
        if (i % 7 != 2 && i + 1 < n)
            SceneJson::AddChild(
                keys, SceneJson::Piece("Black", "Box", theme_.accentB, {x + 0.67, h + 0.3, -0.9}, {0.7, 0.6, 2.6}));
    }
    return keys;
}

Json PropFactory::Building(const Vec3& base, double height) {
    Json b = SceneJson::Object("Building", base);
    const double w = random_.Range(3, 6), d = random_.Range(3, 6);
    const Rgb body = theme_.accentA.Mix(theme_.accentB, random_.Range(0, 1));
    SceneJson::AddChild(b, SceneJson::Piece("Body", "Box", body, {0, height / 2, 0}, {w, height, d}));
    SceneJson::AddChild(b,
                        SceneJson::Piece("Roof", "Box", theme_.accentC, {0, height + 0.2, 0}, {w * 0.8, 0.4, d * 0.8}));
    // Lit window bands on the two faces the camera sees.
    const Rgb lit = random_.Chance(0.5) ? theme_.glow : Rgb{0.45, 0.9, 1.0};
    // Bands run down from 1.4 below the top in steps of 2.2, over the upper 7 units at most and
    // not below 1. Height 20 gives 18.6, 16.4 and 14.2; height 3 gives 1.6 alone.
    for (double y = height - 1.4; y > 1.0 && y > height - 7; y -= 2.2) {
        SceneJson::AddChild(b, Glow("Windows", "Box", lit, {0, y, d / 2 + 0.02}, {w * 0.8, 0.5, 0.05}));
        SceneJson::AddChild(b, Glow("Windows", "Box", lit, {w / 2 + 0.02, y, 0}, {0.05, 0.5, d * 0.8}));
    }
    // The mast starts at height + 0.2, inside the roof slab, and ends at height + 2.6, where the
    // beacon's sphere covers its end.
    if (random_.Chance(0.4)) {
        SceneJson::AddChild(
            b, SceneJson::Piece("Mast", "Cylinder", theme_.accentC, {0, height + 1.4, 0}, {0.12, 1.2, 0.12}));
        SceneJson::AddChild(b, Glow("Beacon", "Sphere", {1, 0.2, 0.35}, {0, height + 2.7, 0}, {0.35, 0.35, 0.35}));
    }
    return b;
}

Json PropFactory::Ship(const Vec3& base) {
    Json ship = SceneJson::Object("Ship", base);
    SceneJson::SetRotation(ship, {0, random_.Range(0, 360), 0});
    SceneJson::AddChild(ship, SceneJson::Piece("Hull", "Box", theme_.accentA, {0, 0.6, 0}, {2.6, 1.2, 7}));
    SceneJson::AddChild(ship,
                        SceneJson::Piece("Bow", "Box", theme_.accentA, {0, 0.75, 3.6}, {1.8, 0.9, 1.8}, {0, 45, 0}));
    SceneJson::AddChild(
        ship, SceneJson::Piece("Deck", "Box", theme_.accentA.Mix(theme_.accentC, 0.5), {0, 1.25, 0}, {2.3, 0.1, 6.6}));
    SceneJson::AddChild(ship,
                        SceneJson::Piece("Cabin", "Box", theme_.accentA.Scaled(0.8), {0, 1.8, -2.6}, {2.2, 1.0, 1.6}));
    for (double z : {-0.8, 1.6}) {
        SceneJson::AddChild(
            ship, SceneJson::Piece("Mast", "Cylinder", theme_.accentA.Scaled(0.7), {0, 4.2, z}, {0.22, 3.0, 0.22}));
        SceneJson::AddChild(ship, SceneJson::Piece("Sail", "Box", theme_.accentB, {0, 4.4, z + 0.1}, {3.2, 3.0, 0.12}));
    }
    SceneJson::AddChild(ship, SceneJson::Piece("Flag", "Box", {0.1, 0.1, 0.12}, {0.4, 7.4, -0.8}, {0.8, 0.5, 0.05}));
    // Without global the ship slides along its own z, the way the bow points, at whatever angle it
    // was turned. At 0.5 it covers 30 units in a minute.
    SceneJson::AddComponent(ship, Json{{"type", "MoveInDir"}, {"state", "pos_Z"}, {"speed", random_.Range(0.2, 0.5)}});
    return ship;
}

Json PropFactory::Island(const Vec3& base) {
    Json island = SceneJson::Object("Island", base);
    const double r = random_.Range(3, 6);
    SceneJson::AddChild(island, SceneJson::Piece("Sand", "Sphere", theme_.accentC, {0, 0, 0}, {r * 2, 1.2, r * 2}));
    const int palms = random_.Int(1, 2);
    for (int i = 0; i < palms; ++i) {
        // Palms stay within 0.4 r of the middle on each axis. Even in that corner the sand is
        // still about 0.49 high, so a foot at 0.4 does not float.
        const Vec3 at{random_.Range(-r, r) * 0.4, 0.4, random_.Range(-r, r) * 0.4};
        const double h = random_.Range(3, 4.5);
        SceneJson::AddChild(island, SceneJson::Piece("Trunk", "Cylinder", {0.55, 0.38, 0.22}, at + Vec3{0, h / 2, 0},
                                                     {0.3, h / 2, 0.3}, {0, 0, random_.Range(-8, 8)}));
        // A frond is 3.0 long and centred on the trunk, so it shows on both sides, and four of
        // them at 45 degree steps make eight tips.
        for (int k = 0; k < 4; ++k)
            SceneJson::AddChild(island, SceneJson::Piece("Frond", "Box", {0.2, 0.6, 0.25}, at + Vec3{0, h, 0},
                                                         {0.5, 0.12, 3.0}, {-15, k * 45.0, 0}));
    }
    return island;
}

Json PropFactory::Ruin(const Vec3& base, double height) {
    Json ruin = SceneJson::Object("Ruin", base);
    SceneJson::SetRotation(ruin, {0, random_.Range(0, 90), 0});
    const int kind = random_.Int(0, 2);
    if (kind == 0) { // an arch
        for (double x : {-1.8, 1.8})
            SceneJson::AddChild(ruin, SceneJson::Piece("Column", "Cylinder", theme_.accentA, {x, height / 2, 0},
                                                       {0.9, height / 2, 0.9}));
        SceneJson::AddChild(ruin,
                            SceneJson::Piece("Lintel", "Box", theme_.accentB, {0, height + 0.3, 0}, {5.2, 0.8, 1.3}));
    } else if (kind == 1) { // broken columns
        for (int i = 0; i < 3; ++i) {
            const double h = height * random_.Range(0.35, 1.0);
            SceneJson::AddChild(ruin, SceneJson::Piece("Column", "Cylinder", theme_.accentA, {i * 2.4 - 2.4, h / 2, 0},
                                                       {0.8, h / 2, 0.8}));
            SceneJson::AddChild(ruin, SceneJson::Piece("Capital", "Box", theme_.accentB, {i * 2.4 - 2.4, h + 0.15, 0},
                                                       {1.2, 0.3, 1.2}));
        }
    } else { // a stepped stump of a temple
        for (int i = 0; i < 3; ++i) {
            // For height 7 the steps are 2 tall, centred at 1, 3 and 5, and 5.0, 3.6 and 2.2 wide.
            // Dividing by 3.5 instead of 3 ends the stump at 6, short of the full height.
            const double w = 5.0 - i * 1.4;
            SceneJson::AddChild(ruin, SceneJson::Piece("Step", "Box", theme_.accentA.Mix(theme_.accentB, i * 0.3),
                                                       {0, height * (i + 0.5) / 3.5, 0}, {w, height / 3.5, w}));
        }
    }
    // Moss.
    SceneJson::AddChild(
        ruin, SceneJson::Piece("Moss", "Sphere", theme_.accentC, {random_.Range(-2, 2), 0.3, 1.2}, {1.6, 0.9, 1.2}));
    return ruin;
}

Json PropFactory::Planet(const Vec3& at) {
    Json planet = SceneJson::Object("Planet", at);
    // Used as a scale, so it is the planet's width: 10 gives a body 10 wide and a ring 19 wide,
    // which reaches 4.5 past it on either side.
    const double r = random_.Range(5, 12);
    const Rgb c = random_.Chance(0.5) ? theme_.accentA : theme_.accentB;
    SceneJson::AddChild(planet, SceneJson::Piece("Body", "Sphere", c, {0, 0, 0}, {r, r, r}, {}, false));
    if (random_.Chance(0.6)) {
        Json ring = SceneJson::Object("Ring");
        SceneJson::SetRotation(ring, {random_.Range(10, 30), 0, random_.Range(-20, 20)});
        SceneJson::SetScale(ring, {r * 1.9, 0.02, r * 1.9});
        SceneJson::AddComponent(ring,
                                SceneJson::GlowMesh("Cylinder", theme_.accentC, theme_.accentC.Scaled(0.5), false));
        SceneJson::AddChild(planet, std::move(ring));
    }
    SceneJson::AddComponent(planet, Json{{"type", "Rotate"}, {"speed", random_.Range(4, 10)}});
    return planet;
}

Json PropFactory::Asteroid(const Vec3& at) {
    Json rock = SceneJson::Object("Asteroid", at);
    const double s = random_.Range(0.6, 1.8);
    SceneJson::SetRotation(rock, {random_.Range(0, 90), random_.Range(0, 90), random_.Range(0, 90)});
    SceneJson::AddChild(rock, SceneJson::Piece("Rock", "Box", theme_.accentC, {0, 0, 0}, {s, s * 0.8, s * 0.9}));
    SceneJson::AddComponent(
        rock,
        Json{{"type", "RotateAlways"}, {"speed", random_.Range(0.3, 1.2)}, {"xRotation", true}, {"yRotation", true}});
    return rock;
}

Json PropFactory::Note(const Vec3& at) {
    Json note = SceneJson::Object("Note", at);
    SceneJson::AddChild(note, Glow("Head", "Sphere", theme_.glow, {0, 0, 0}, {0.45, 0.36, 0.36}));
    SceneJson::AddChild(note, Glow("Stem", "Box", theme_.glow, {0.19, 0.45, 0}, {0.06, 0.9, 0.06}));
    return note;
}

// room is the height between the foot and maxTop; with less than 2.5 there is no prop. Where a
// height is drawn, room caps it, in part less a reserve for what sits on top: 0.8 for the black
// keys, which add 0.6, and 1.0 for a ruin, whose lintel adds 0.7. In the city, base.y = -4 and
// maxTop = 6 give a room of 10 and, since at least 10 is drawn, a height of 9.
Json PropFactory::Tall(const Vec3& base, double maxTop) {
    const double room = maxTop - base.y;
    if (room < 2.5) return nullptr;
    const std::string& n = theme_.name;
    if (n == "piano") return PianoKeys(base, std::min(room - 0.8, random_.Range(6, 13)));
    if (n == "snow") return Tree(base, std::min(room, random_.Range(6, 12)), theme_.accentA, true, false);
    if (n == "spring")
        return Tree(base, std::min(room, random_.Range(5, 9)), random_.Chance(0.7) ? theme_.accentA : Rgb{1, 1, 1},
                    false, true);
    if (n == "city") return Building(base, std::min(room - 1.0, random_.Range(10, 34)));
    if (n == "forest")
        return Tree(base, std::min(room, random_.Range(7, 14)), random_.Chance(0.5) ? theme_.accentA : theme_.accentC,
                    random_.Chance(0.6), false);
    if (n == "autumn")
        return Tree(base, std::min(room, random_.Range(5, 10)), random_.Chance(0.5) ? theme_.accentA : theme_.accentC,
                    false, true);
    if (n == "pirate") return random_.Chance(0.45) ? Ship(base) : Island(base);
    // The lift starts at 2, so its upper end is held at 2.5 or more; a room of 2.5 would otherwise
    // give 1.5 and a reversed range.
    if (n == "space") return Asteroid(base + Vec3{0, random_.Range(2, std::max(2.5, room - 1)), 0});
    if (n == "lostland") return Ruin(base, std::min(room - 1.0, random_.Range(4, 9)));
    return nullptr;
}

Json PropFactory::Small(const Vec3& at) {
    const std::string& n = theme_.name;
    if (n == "piano") return Bobbing(Note(at), 1.2, 1);
    if (n == "snow" || n == "spring" || n == "autumn") {
        const Rgb c = n == "snow"     ? Rgb{1, 1, 1}
                      : n == "spring" ? theme_.accentA
                                      : (random_.Chance(0.5) ? theme_.accentA : theme_.accentC);
        Json bit = SceneJson::Object(n == "snow" ? "Flake" : "Leaf", at);
        SceneJson::SetScale(bit, n == "snow" ? Vec3{0.22, 0.22, 0.22} : Vec3{0.35, 0.05, 0.25});
        SceneJson::AddComponent(bit, SceneJson::Mesh(n == "snow" ? "Sphere" : "Box", c, false));
        SceneJson::AddComponent(
            bit,
            Json{{"type", "RotateAlways"}, {"speed", random_.Range(1, 4)}, {"xRotation", true}, {"yRotation", true}});
        // The minus sends flakes and leaves down by 1.0 to 2.5 and back up.
        return Bobbing(std::move(bit), -random_.Range(1.0, 2.5), 0);
    }
    if (n == "forest" || n == "lostland") {
        Json fly = Glow("Firefly", "Sphere", theme_.glow, at, {0.14, 0.14, 0.14});
        return Bobbing(std::move(fly), random_.Range(0.5, 1.5), 0);
    }
    if (n == "city") {
        Json car =
            Glow("Drone", "Box", random_.Chance(0.5) ? Rgb{1, 0.2, 0.6} : Rgb{0.2, 0.9, 1.0}, at, {0.6, 0.2, 0.3});
        return Bobbing(std::move(car), random_.Range(0.6, 1.6), 0);
    }
    // The one small prop without a motion component.
    if (n == "space") return Glow("Star", "Sphere", theme_.glow, at, Vec3{1, 1, 1} * random_.Range(0.12, 0.35));
    if (n == "pirate") {
        Json gull = SceneJson::Object("Gull", at);
        // Opposite tilts of 15 degrees, with the wings meeting near x = 0, put the tips lowest.
        SceneJson::AddChild(
            gull, SceneJson::Piece("WingL", "Box", {1, 1, 1}, {-0.3, 0, 0}, {0.6, 0.05, 0.18}, {0, 0, 15}, false));
        SceneJson::AddChild(
            gull, SceneJson::Piece("WingR", "Box", {1, 1, 1}, {0.3, 0, 0}, {0.6, 0.05, 0.18}, {0, 0, -15}, false));
        return Bobbing(std::move(gull), random_.Range(0.5, 1.2), 0);
    }
    return nullptr;
}

// The city theme has no branch here and so gets null, like an unknown name.
Json PropFactory::Backdrop(const Vec3& at) {
    const std::string& n = theme_.name;
    if (n == "space") return Planet(at);
    if (n == "snow" || n == "lostland" || n == "forest") {
        Json hill = SceneJson::Object("Mountain", at);
        const double h = random_.Range(14, 26), w = random_.Range(16, 30);
        const Rgb rock = n == "snow" ? Rgb{0.62, 0.7, 0.82} : theme_.accentB.Mix(theme_.fog, 0.35);
        SceneJson::AddChild(hill, SceneJson::Piece("Rock", "Cone", rock, {0, h / 2, 0}, {w, h, w},
                                                   {0, random_.Range(0, 90), 0}, false));
        // With h = 20 the cap runs from 13.0 to 20.2, just over the tip. At 13.0 the rock is 0.35
        // w wide and the cap 0.36 w, so the snow lies on the outside.
        if (n == "snow")
            SceneJson::AddChild(hill, SceneJson::Piece("Cap", "Cone", {1, 1, 1}, {0, h * 0.83, 0},
                                                       {w * 0.36, h * 0.36, w * 0.36}, {}, false));
        return hill;
    }
    if (n == "pirate" || n == "spring" || n == "autumn" || n == "piano") {
        Json cloud = SceneJson::Object("Cloud", at);
        const Rgb white = Rgb{1, 1, 1}.Mix(theme_.fog, 0.2);
        // Centres at -4, -1.4, 1.2 and 3.8 are 2.6 apart and each puff is at least 3.25 wide, so
        // their widths overlap and they read as one cloud.
        for (int i = 0; i < 4; ++i) {
            const double r = random_.Range(2.5, 4.5);
            SceneJson::AddChild(cloud, SceneJson::Piece("Puff", "Sphere", white,
                                                        {i * 2.6 - 4, random_.Range(-0.5, 0.8), random_.Range(-1, 1)},
                                                        {r * 1.3, r, r}, {}, false));
        }
        SceneJson::AddComponent(
            cloud,
            Json{{"type", "MoveInDir"}, {"state", "neg_X"}, {"speed", random_.Range(0.3, 0.8)}, {"global", true}});
        return cloud;
    }
    return nullptr;
}

} // namespace levelgen
