/*
 * Assembles the JSON of the player object; Player is the entry point and the other builders each
 * return one subtree. Player hangs the characters under a Holder, and its movement component
 * points at them by path, so the object names and the nesting Player/Holder/<name> have to stay in
 * step. Player, the characters and the trail are all written inactive, so something else has to
 * switch them on.
 */
#include "tools/levelgen/CharacterBuilder.h"

namespace levelgen {
namespace {

Json Character(const std::string& name) {
    Json c = SceneJson::Object(name);
    c["active"] = false;
    return c;
}

Json Lit(const std::string& name, const std::string& mesh, const Rgb& c, const Rgb& glow, const Vec3& at,
         const Vec3& scale, const Vec3& rotation = {}) {
    Json o = SceneJson::Object(name, at);
    SceneJson::SetRotation(o, rotation);
    SceneJson::SetScale(o, scale);
    SceneJson::AddComponent(o, SceneJson::GlowMesh(mesh, c, glow, true));
    return o;
}

} // namespace

Json CharacterBuilder::Classic() {
    Json c = Character("Classic");
    SceneJson::AddChild(c, Lit("Body", "Box", {1.0, 0.78, 0.2}, {0.12, 0.08, 0.0}, {}, {0.5, 0.5, 0.5}));
    // The band is 0.52 wide on a body of 0.5, so it stands out 0.01 on each side instead of
    // sharing its faces.
    SceneJson::AddChild(c, Lit("Band", "Box", {0.95, 0.35, 0.2}, {0.1, 0.02, 0}, {0, 0.08, 0}, {0.52, 0.1, 0.52}));
    return c;
}

Json CharacterBuilder::Ball() {
    Json c = Character("Ball");
    SceneJson::AddChild(c, Lit("Body", "Sphere", {0.95, 0.25, 0.35}, {0.1, 0.0, 0.02}, {}, {0.52, 0.52, 0.52}));
    // A flat disc turned 90 degrees about Z, so its axis lies along X and its 0.54 rim shows just
    // outside the 0.52 ball.
    SceneJson::AddChild(c, Lit("Stripe", "Cylinder", {1, 1, 1}, {0.1, 0.1, 0.1}, {}, {0.54, 0.04, 0.54}, {0, 0, 90}));
    return c;
}

Json CharacterBuilder::Comet() {
    Json c = Character("Comet");
    SceneJson::AddChild(c, Lit("Core", "Box", {0.4, 0.95, 1.0}, {0.2, 0.6, 0.8}, {}, {0.46, 0.46, 0.46}));
    // Turned by 45 degrees, the 0.3 square reaches 0.21 from the middle, inside the core's 0.23.
    // Only its height shows: 0.52 against 0.46, or 0.03 at top and bottom.
    SceneJson::AddChild(c, Lit("Shell", "Box", {0.85, 1.0, 1.0}, {0.3, 0.5, 0.6}, {}, {0.3, 0.52, 0.3}, {0, 45, 0}));
    return c;
}

Json CharacterBuilder::CometTrail() {
    // Glowing sparks trailing behind (+X is behind a cube that faces -X) and a spinning halo.
    Json e = Character("Char2Effect");
    double x = 0.45, size = 0.3;
    for (int i = 0; i < 4; ++i) {
        Json spark = SceneJson::Object("Spark", {x, 0, 0});
        SceneJson::SetScale(spark, {size, size, size});
        Json mesh = SceneJson::GlowMesh("Box", {0.5, 0.95, 1.0}, {0.3, 0.8, 1.0}, false);
        mesh["color"] = SceneJson::Color({0.5, 0.95, 1.0}, 0.75 - 0.15 * i);
        SceneJson::AddComponent(spark, std::move(mesh));
        SceneJson::AddChild(e, std::move(spark));
        // The step uses the size before it shrinks: sparks sit at x = 0.45, 0.81, 1.07 and 1.26
        // with sizes 0.3, 0.22, 0.16 and 0.11, so the gaps close up with them.
        x += size * 1.2;
        size *= 0.72;
    }
    Json halo = SceneJson::Object("Halo", {0, 0.45, 0});
    SceneJson::SetScale(halo, {0.8, 0.015, 0.8});
    SceneJson::AddComponent(halo, SceneJson::GlowMesh("Cylinder", {0.6, 1.0, 1.0}, {0.4, 0.9, 1.0}, false));
    SceneJson::AddComponent(halo, Json{{"type", "RotateAlways"}, {"speed", 6}, {"yRotation", true}});
    SceneJson::AddChild(e, std::move(halo));
    return e;
}

Json CharacterBuilder::Robot() {
    Json c = Character("Robot");
    SceneJson::AddChild(c, Lit("Body", "Box", {0.7, 0.74, 0.8}, {0.02, 0.02, 0.03}, {}, {0.5, 0.5, 0.5}));
    // Both eyes are centred on the front face, at x = -0.25, half the body's 0.5.
    for (double z : {-0.11, 0.11})
        SceneJson::AddChild(c,
                            Lit("Eye", "Sphere", {0.2, 1.0, 0.5}, {0.1, 0.7, 0.3}, {-0.25, 0.08, z}, {0.1, 0.1, 0.1}));
    SceneJson::AddChild(c, Lit("Antenna", "Cylinder", {0.3, 0.3, 0.35}, {}, {0, 0.36, 0}, {0.04, 0.11, 0.04}));
    SceneJson::AddChild(c, Lit("Tip", "Sphere", {1, 0.3, 0.3}, {0.8, 0.1, 0.1}, {0, 0.5, 0}, {0.1, 0.1, 0.1}));
    return c;
}

Json CharacterBuilder::Wheel() {
    // A wheel rolling towards -X: its axle along Z, spinning about it.
    Json c = Character("Wheel");
    // The parts hang under one turned object, so their Y sizes run along the axle and one Rotate
    // spins them all. Hub and spoke are wider than the tyre there (0.22 and 0.23 against 0.2) and
    // so stay visible at its sides.
    Json spin = SceneJson::Object("Spin");
    SceneJson::SetRotation(spin, {90, 0, 0});
    SceneJson::AddComponent(spin, Json{{"type", "Rotate"}, {"speed", 540}});
    SceneJson::AddChild(spin, Lit("Tyre", "Cylinder", {0.15, 0.15, 0.18}, {}, {}, {0.52, 0.2, 0.52}));
    SceneJson::AddChild(spin, Lit("Hub", "Cylinder", {0.95, 0.6, 0.15}, {0.2, 0.1, 0}, {}, {0.3, 0.22, 0.3}));
    SceneJson::AddChild(spin, Lit("Spoke", "Box", {0.95, 0.6, 0.15}, {0.2, 0.1, 0}, {}, {0.48, 0.23, 0.1}));
    SceneJson::AddChild(c, std::move(spin));
    return c;
}

Json CharacterBuilder::Player(double speed, const Vec3& start) {
    Json player = SceneJson::Object("Player", start);
    player["id"] = "player";
    player["tag"] = "PlayerCube";
    player["active"] = false;
    SceneJson::AddComponent(player, Json{{"type", "Rigidbody"}, {"isKinematic", true}, {"freezeRotation", true}});
    SceneJson::AddComponent(player, SceneJson::Box({0.5, 0.5, 0.5}));
    Json characters = Json::array();
    // These names must match the children of Holder below. Counted from 0, Comet is number 2, the
    // one the char2Effect field belongs to.
    for (const char* name : {"Classic", "Ball", "Comet", "Robot", "Wheel"})
        characters.push_back(SceneJson::Ref(std::string("Player/Holder/") + name));
    SceneJson::AddComponent(player, Json{{"type", "PlayerMovement"},
                                         {"state", "neg_X"},
                                         {"speed", speed},
                                         {"isforward", true},
                                         {"characters", characters},
                                         {"char2Effect", SceneJson::Ref("Player/Holder/Char2Effect")}});
    SceneJson::AddComponent(player, Json{{"type", "PlayerCollisionHandler"}});
    SceneJson::AddComponent(player, Json{{"type", "PlayerTriggerHandler"}});
    Json holder = SceneJson::Object("Holder");
    SceneJson::AddChild(holder, Classic());
    SceneJson::AddChild(holder, Ball());
    SceneJson::AddChild(holder, Comet());
    SceneJson::AddChild(holder, Robot());
    SceneJson::AddChild(holder, Wheel());
    SceneJson::AddChild(holder, CometTrail());
    SceneJson::AddChild(player, std::move(holder));
    SceneJson::AddChild(player, SceneJson::Object("NoteSpawn", {0, 0.4, 0}));
    return player;
}

} // namespace levelgen
