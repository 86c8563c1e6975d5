/*
 * Assembles the level scene as one JSON document: run state, sun, render settings, camera rig,
 * player, an inactive environment object, scenery, HUD and, for some themes, a stream of notes.
 * Each method returns a finished object tree and Build puts them in one list. The trees meet only
 * through references, either ids such as "rig" and "hud" or paths such as "Rig/Camera", so
 * renaming an object means changing each reference to it. Burst stands apart: Build does not use
 * it, and its result goes into a template of its own.
 */
#include "tools/levelgen/LevelSceneBuilder.h"

#include <cmath>

#include "tools/levelgen/CharacterBuilder.h"

namespace levelgen {
namespace {

// Shared by the rig and the player, so the camera starts with no distance to catch up. The height
// equals CameraModel::kCubeLift, the cube's centre above the track, and the two have to change
// together.
const Vec3 kPlayerStart{0, 0.26, 0};

// A view's position and angles are already relative to the rig, so they go in unchanged as long as
// the result is hung under it. The view's speed is not stored here; Rig writes the first view's
// speed itself.
Json Pose(const std::string& name, const CameraView& view) {
    Json o = SceneJson::Object(name, view.position);
    SceneJson::SetRotation(o, view.euler);
    return o;
}

// Nearly black at three quarters opacity, shared by the title and the score.
const Json kOutline = Json::array({0.05, 0.06, 0.1, 0.75});

// Both anchors sit on one point, so sizeDelta is the full size and x, y is the offset of the pivot
// from that point. The pause button, with anchor and pivot (1, 1) and offset (-28, -28), has its
// top right corner 28 units in from the parent's. Only x and y of the two vectors are used.
Json Rect(const Vec3& anchor, const Vec3& pivot, double x, double y, double w, double h) {
    return Json{{"type", "RectTransform"},
                {"anchorMin", Json::array({anchor.x, anchor.y})},
                {"anchorMax", Json::array({anchor.x, anchor.y})},
                {"pivot", Json::array({pivot.x, pivot.y})},
                {"anchoredPosition", Json::array({x, y})},
                {"sizeDelta", Json::array({w, h})}};
}

} // namespace

LevelSceneBuilder::LevelSceneBuilder(const LevelDescription& level, const Theme& theme, const TrackLayout& layout,
                                     const CameraPlanner& camera)
    : level_(level), theme_(theme), layout_(layout), camera_(camera) {}

// The references reach into trees that other methods build: the rig and its camera, the sun, the
// player and the Environment object from Build. environmentPath has to be the same string Build
// puts on that object, since both name one template. The rate is rounded to six decimals, so
// 0.123456789 is written as 0.123457.
Json LevelSceneBuilder::RunState(const std::string& environmentPath) const {
    Json run = SceneJson::Object("Level");
    SceneJson::AddComponent(run, Json{{"type", "GameplayScript"},
                                      {"isLevelsScene", true},
                                      {"player", SceneJson::Ref("player")},
                                      {"curEnvironment", SceneJson::Ref("env")},
                                      {"environmentPrefab", environmentPath},
                                      {"camScript", SceneJson::Ref("rig")},
                                      {"camListner", SceneJson::Ref("Rig/Camera")},
                                      {"dirLight", SceneJson::Ref("Sun")},
                                      {"onePercentRate", std::round(layout_.onePercentRate() * 1e6) / 1e6},
                                      {"beatMap", "music/" + level_.music + ".beats.json"}});
    return run;
}

Json LevelSceneBuilder::SunLight() const {
    Json sun = SceneJson::Object("Sun");
    sun["id"] = "Sun";
    SceneJson::SetRotation(sun, theme_.lightRotation);
    SceneJson::AddComponent(sun, Json{{"type", "Light"},
                                      {"color", SceneJson::Color(theme_.light)},
                                      {"intensity", theme_.lightIntensity},
                                      {"shadows", "Soft"},
                                      {"shadowResolution", "High"},
                                      {"shadowStrength", 0.75}});
    // The range follows the theme's intensity: at 1.0 the light moves between 0.85 and 1.1,
    // dipping further than it brightens.
    if (theme_.name == "lostland") // torch-lit ruins: a slow, gentle waver
        SceneJson::AddComponent(sun, Json{{"type", "FlickerLight"},
                                          {"MinLightIntensity", theme_.lightIntensity * 0.85},
                                          {"MaxLightIntensity", theme_.lightIntensity * 1.1},
                                          {"AccelerateTime", 0.7}});
    return sun;
}

// Fog is on for every theme, which shapes it through colour and distances; a theme without ground
// leaves fogBelowHorizon off, having no floor edge to hide.
Json LevelSceneBuilder::Settings() const {
    Json s = SceneJson::Object("RenderSettings");
    SceneJson::AddComponent(s, Json{{"type", "RenderSettings"},
                                    {"fog", true},
                                    {"fogColor", SceneJson::Color(theme_.fog)},
                                    {"fogStart", theme_.fogStart},
                                    {"fogEnd", theme_.fogEnd},
                                    // The floor's far edge melts into the sky under the horizon.
                                    {"fogBelowHorizon", theme_.hasGround},
                                    {"skyTop", SceneJson::Color(theme_.skyTop)},
                                    {"skyHorizon", SceneJson::Color(theme_.skyHorizon)},
                                    {"skyBottom", SceneJson::Color(theme_.skyBottom)},
                                    {"ambient", SceneJson::Color(theme_.ambient)}});
    return s;
}

Json LevelSceneBuilder::Rig() const {
    // The rig follows the cube from where it stands; the camera inside it starts in the first
    // leg's pose and takes the pose the plan gives each later leg at its camera volume (on a wide
    // screen, the wide pose of the same index).
    Json rig = SceneJson::Object("Rig", kPlayerStart);
    // The id "rig" is how the run state finds this object, while its children are reached by paths
    // that start with the name "Rig"; both spellings are needed.
    rig["id"] = "rig";
    const std::vector<CameraView>& views = camera_.views();
    Json refs = Json::array();
    // The two lists run index for index and the loops take their length from views, so wide needs
    // at least as many entries. Both need the starting pose at index 0, because front() is called
    // on them.
    const std::vector<CameraView>& wide = camera_.wideViews();
    Json wideRefs = Json::array();
    for (size_t i = 0; i < views.size(); ++i) {
        refs.push_back(SceneJson::Ref("Rig/View" + std::to_string(i)));
        wideRefs.push_back(SceneJson::Ref("Rig/WideView" + std::to_string(i)));
    }
    // The follow factor and the first view's speed are the values the planner's replay works with.
    // Other numbers here would make its framing check describe a camera the game does not run.
    SceneJson::AddComponent(rig, Json{{"type", "camera"},
                                      {"target", SceneJson::Ref("player")},
                                      {"camTransform", SceneJson::Ref("Rig/Camera")},
                                      {"defaultCamTransform", SceneJson::Ref("Rig/Default")},
                                      {"viewPoints", std::move(refs)},
                                      {"landscapeDefaultCamTransform", SceneJson::Ref("Rig/WideDefault")},
                                      {"landscapeViewPoints", std::move(wideRefs)},
                                      {"followSpeed", CameraModel::kFollow},
                                      {"changePosSpeed", views.front().speed}});
    // The camera object itself starts in the upright pose; the wide starting pose is only given to
    // the rig as WideDefault.
    Json cam = Pose("Camera", views.front());
    cam["tag"] = "MainCamera";
    // The field of view is the planner's constant for the same reason as the follow factor: what
    // counts as on screen depends on it. The background takes the horizon colour that Settings
    // gives the sky.
    SceneJson::AddComponent(cam, Json{{"type", "Camera"},
                                      {"fieldOfView", CameraModel::kFieldOfView},
                                      {"farClipPlane", 260},
                                      {"backgroundColor", SceneJson::Color(theme_.skyHorizon)}});
    SceneJson::AddComponent(cam, Json{{"type", "AudioListener"}});
    SceneJson::AddChild(rig, std::move(cam));
    // Default repeats View0, and WideDefault repeats WideView0, so going back to the default and
    // switching to index 0 lead to the same pose.
    SceneJson::AddChild(rig, Pose("Default", views.front()));
    SceneJson::AddChild(rig, Pose("WideDefault", wide.front()));
    for (size_t i = 0; i < views.size(); ++i) {
        SceneJson::AddChild(rig, Pose("View" + std::to_string(i), views[i]));
        SceneJson::AddChild(rig, Pose("WideView" + std::to_string(i), wide[i]));
    }
    return rig;
}

// Sizes and offsets below are in units of a 720 by 1280 upright canvas, the shape of
// CameraPlanner::kPortrait. The tap area goes in first, so where later siblings lie on top the
// pause button stays above it and can take its own presses.
Json LevelSceneBuilder::Hud() const {
    Json hud = SceneJson::Object("HUD");
    hud["id"] = "hud";
    SceneJson::AddComponent(hud, Json{{"type", "Canvas"}, {"referenceResolution", Json::array({720, 1280})}});
    SceneJson::AddComponent(hud, Json{{"type", "RectTransform"}});
    SceneJson::AddComponent(hud, Json{{"type", "HUDEventListner"},
                                      {"scoreTxt", SceneJson::Ref("HUD/Score")},
                                      {"tapHint", SceneJson::Ref("HUD/TapHint")}});

    Json tap = SceneJson::Object("TapArea");
    // Anchors at opposite corners with no extra size stretch the area over the whole canvas, so a
    // tap anywhere reaches it.
    SceneJson::AddComponent(tap, Json{{"type", "RectTransform"},
                                      {"anchorMin", Json::array({0, 0})},
                                      {"anchorMax", Json::array({1, 1})},
                                      {"sizeDelta", Json::array({0, 0})}});
    // The handler is named by strings, so the spelling "HUDEventListner" is part of the data: it
    // has to match the component added to the HUD above, here and in the pause button.
    SceneJson::AddComponent(tap, Json{{"type", "TapArea"},
                                      {"onTap", Json::array({Json{{"target", SceneJson::Ref("hud")},
                                                                  {"component", "HUDEventListner"},
                                                                  {"method", "Press_Tap"}}})}});
    SceneJson::AddChild(hud, std::move(tap));

    Json title = SceneJson::Object("Title");
    // Hangs from the top centre and covers 36 to 106 units below the edge.
    SceneJson::AddComponent(title, Rect({0.5, 1, 0}, {0.5, 1, 0}, 0, -36, 520, 70));
    // White with a dark outline reads on the pale skies (snow, spring) and the dark ones alike.
    SceneJson::AddComponent(title, Json{{"type", "Text"},
                                        {"text", level_.title},
                                        {"fontSize", 40},
                                        {"bold", true},
                                        {"alignment", "MiddleCenter"},
                                        {"color", Json::array({1, 1, 1, 1})},
                                        {"outlineColor", kOutline},
                                        {"outlineWidth", 2.5}});
    SceneJson::AddChild(hud, std::move(title));

    Json score = SceneJson::Object("Score");
    // Covers 100 to 160 units below the top edge, so the box starts six units inside the title's;
    // single lines centred in both leave that strip empty.
    SceneJson::AddComponent(score, Rect({0.5, 1, 0}, {0.5, 1, 0}, 0, -100, 300, 60));
    // Starts with no text; the HUD component holds a reference to this object as scoreTxt.
    SceneJson::AddComponent(score, Json{{"type", "Text"},
                                        {"text", ""},
                                        {"fontSize", 34},
                                        {"alignment", "MiddleCenter"},
                                        {"color", Json::array({1, 1, 1, 1})},
                                        {"outlineColor", kOutline},
                                        {"outlineWidth", 2.5}});
    SceneJson::AddChild(hud, std::move(score));

    Json pause = SceneJson::Object("Pause");
    // A corner radius of 52 on a square of 104 makes a full circle. The disc inside is 96 across
    // with radius 48, which leaves a rim of (104 - 96) / 2 = 4 units.
    SceneJson::AddComponent(pause, Rect({1, 1, 0}, {1, 1, 0}, -28, -28, 104, 104));
    // A light rim round a dark disc: the white bars stand out on a white sky and a dark one.
    SceneJson::AddComponent(pause,
                            Json{{"type", "Image"}, {"color", Json::array({1, 1, 1, 0.7})}, {"cornerRadius", 52}});
    Json disc = SceneJson::Object("Disc");
    SceneJson::AddComponent(disc, Rect({0.5, 0.5, 0}, {0.5, 0.5, 0}, 0, 0, 96, 96));
    // The disc and the bars are not raycast targets, so a press on them is left to the image that
    // carries the button.
    SceneJson::AddComponent(disc, Json{{"type", "Image"},
                                       {"color", Json::array({0.08, 0.09, 0.14, 0.55})},
                                       {"cornerRadius", 48},
                                       {"raycastTarget", false}});
    SceneJson::AddChild(pause, std::move(disc));
    SceneJson::AddComponent(pause, Json{{"type", "Button"},
                                        {"onClick", Json::array({Json{{"target", SceneJson::Ref("hud")},
                                                                      {"component", "HUDEventListner"},
                                                                      {"method", "Press_Pause"}}})}});
    // Each bar is 14 wide and centred 14 from the middle, so they cover -21 to -7 and 7 to 21,
    // with a gap as wide as one bar.
    for (double x : {-14.0, 14.0}) {
        Json bar = SceneJson::Object("Bar");
        SceneJson::AddComponent(bar, Rect({0.5, 0.5, 0}, {0.5, 0.5, 0}, x, 0, 14, 44));
        SceneJson::AddComponent(bar, Json{{"type", "Image"},
                                          {"color", Json::array({1, 1, 1, 0.95})},
                                          {"cornerRadius", 5},
                                          {"raycastTarget", false}});
        SceneJson::AddChild(pause, std::move(bar));
    }
    SceneJson::AddChild(hud, std::move(pause));
    SceneJson::AddChild(hud, TapHint());
    return hud;
}

Json LevelSceneBuilder::TapHint() {
    // A new player's first level says what to do; the HUD shows it until the first tap.
    Json hint = SceneJson::Object("TapHint");
    hint["active"] = false;
    // The anchor is a fraction of the height and the pivot is the hint's middle, so on a canvas
    // 1280 tall it is centred about 307 units above the bottom. The radius of 50 below is half the
    // height, which rounds the ends fully.
    SceneJson::AddComponent(hint, Rect({0.5, 0.24, 0}, {0.5, 0.5, 0}, 0, 0, 480, 100));
    SceneJson::AddComponent(hint, Json{{"type", "Image"},
                                       {"color", Json::array({0.08, 0.09, 0.14, 0.72})},
                                       {"cornerRadius", 50},
                                       {"raycastTarget", false}});
    Json icon = SceneJson::Object("Icon");
    // Covers 22 to 94 units from the hint's left edge.
    SceneJson::AddComponent(icon, Rect({0, 0.5, 0}, {0, 0.5, 0}, 22, 0, 72, 72));
    SceneJson::AddComponent(icon, Json{{"type", "Image"},
                                       {"color", Json::array({1, 1, 1, 1})},
                                       {"sprite", "Icons/control_tap.png"},
                                       {"raycastTarget", false}});
    SceneJson::AddChild(hint, std::move(icon));
    Json words = SceneJson::Object("Words");
    // Shifted right to make room for the icon: the hint's middle is at 240, so the box is centred
    // at 280 and covers 100 to 460, six units clear of the icon.
    SceneJson::AddComponent(words, Rect({0.5, 0.5, 0}, {0.5, 0.5, 0}, 40, 0, 360, 80));
    // With wrapping off, the text stays on one line and bestFit may shrink it, down to size 18,
    // when the wording is too long for the box.
    SceneJson::AddComponent(words, Json{{"type", "Text"},
                                        {"text", "TAP TO TURN"},
                                        {"fontSize", 40},
                                        {"bold", true},
                                        {"alignment", "MiddleCenter"},
                                        {"color", Json::array({1, 1, 1, 1})},
                                        {"bestFit", true},
                                        {"minFontSize", 18},
                                        {"wrap", false}});
    SceneJson::AddChild(hint, std::move(words));
    // One table field is paired with one text object. The reference spells out the whole path, so
    // renaming HUD, TapHint or Words breaks it.
    SceneJson::AddComponent(hint, Json{{"type", "PopupTexts"},
                                       {"table", "LevelHud"},
                                       {"fields", Json::array({"tapToTurn"})},
                                       {"texts", Json::array({SceneJson::Ref("HUD/TapHint/Words")})}});
    return hint;
}

Json LevelSceneBuilder::NoteStream() const {
    // Notes rise from the cube as it runs: the stream is placed at the cube's note spawn, and
    // waits while the cube stands (before the first tap, after a death or a revive).
    Json stream = SceneJson::Object("NoteStream");
    // The eight notes are made up front and start inactive; this list hands them to the handler,
    // which has no other link to them.
    Json notes = Json::array();
    for (int i = 0; i < 8; ++i) {
        const std::string id = "note" + std::to_string(i);
        Json note = SceneJson::Object("Note");
        // All the notes share the name "Note", so a path could not tell them apart; the numbered
        // id gives each its own reference.
        note["id"] = id;
        note["active"] = false;
        Json head = SceneJson::Object("Head");
        SceneJson::SetScale(head, {0.2, 0.16, 0.16});
        SceneJson::AddComponent(head, SceneJson::GlowMesh("Sphere", theme_.glow, theme_.glow.Scaled(0.8)));
        SceneJson::AddChild(note, std::move(head));
        // With meshes one unit across, the stem runs from the head's middle up to 0.4, and its
        // right side at 0.085 + 0.015 = 0.1 meets the edge of the head, which is 0.2 wide.
        Json stem = SceneJson::Object("Stem", {0.085, 0.2, 0});
        SceneJson::SetScale(stem, {0.03, 0.4, 0.03});
        SceneJson::AddComponent(stem, SceneJson::GlowMesh("Box", theme_.glow, theme_.glow.Scaled(0.8)));
        SceneJson::AddChild(note, std::move(stem));
        SceneJson::AddComponent(note,
                                Json{{"type", "MoveInDir"}, {"state", "pos_Y"}, {"speed", 1.4}, {"global", true}});
        SceneJson::AddComponent(note, Json{{"type", "TimelyDisableRender"}, {"disableTime", 1.5}});
        SceneJson::AddChild(stream, std::move(note));
        notes.push_back(SceneJson::Ref(id));
    }
    // startPos names a child of the player, which CharacterBuilder makes, so that child's name is
    // shared between the two classes.
    SceneJson::AddComponent(stream, Json{{"type", "MusicEffectHandler"},
                                         {"musicNotes", notes},
                                         {"startPos", SceneJson::Ref("Player/NoteSpawn")},
                                         {"skipWhileStill", true}});
    return stream;
}

// Makes the small blocks thrown off when something is collected, each with its own mover, under a
// root whose timer is set to 0.45. The result is a bare object; LevelGenerator wraps it as a
// template. With pieces at 0 only the root and its timer are left.
Json LevelSceneBuilder::Burst(const Rgb& colour, int pieces) const {
    static const char* kDirections[] = {"pos_Y", "pos_X", "neg_X", "pos_Z", "neg_Z", "neg_Y"};
    Json burst = SceneJson::Object("Burst");
    SceneJson::AddComponent(burst, Json{{"type", "TimelyDisableRender"}, {"disableTime", 0.45}});
    for (int i = 0; i < pieces; ++i) {
        // Start heights cycle through 0, 0.1 and 0.2, so neighbouring pieces do not begin in one
        // spot.
        Json bit = SceneJson::Object("Spark", {0, 0.1 * (i % 3), 0});
        SceneJson::SetScale(bit, {0.12, 0.12, 0.12});
        SceneJson::AddComponent(bit, SceneJson::GlowMesh("Box", colour, colour.Scaled(0.9), false));
        // Directions repeat after six pieces, and so do the start heights: pieces 0 and 6 both
        // start at height 0 and go up. The speed, 2.2 for the first six and 2.5 for the next, is
        // what pulls such a pair apart.
        SceneJson::AddComponent(bit, Json{{"type", "MoveInDir"},
                                          {"state", kDirections[i % 6]},
                                          // NOLINTNEXTLINE(bugprone-integer-division): faster each round of six
                                          {"speed", 2.2 + 0.3 * (i / 6)},
                                          {"global", true}});
        SceneJson::AddComponent(
            bit, Json{{"type", "RotateAlways"}, {"speed", 12}, {"xRotation", true}, {"yRotation", true}});
        SceneJson::AddChild(burst, std::move(bit));
    }
    return burst;
}

// Takes the scenery ready made, by value, and moves it into the list. The members are only read,
// so the result depends on them and the arguments alone.
Json LevelSceneBuilder::Build(const std::string& environmentPath, Json scenery) const {
    Json scene;
    Json& objects = scene["objects"];
    objects.push_back(RunState(environmentPath));
    objects.push_back(SunLight());
    objects.push_back(Settings());
    objects.push_back(Rig());
    objects.push_back(CharacterBuilder::Player(level_.speed, kPlayerStart));
    // Carries no contents, only the template's path; the track and pickups are in the file
    // LevelGenerator writes under the same path. The id "env" is what the run state's
    // curEnvironment refers to.
    Json env = SceneJson::Object("Environment");
    env["id"] = "env";
    env["template"] = environmentPath;
    env["active"] = false;
    objects.push_back(std::move(env));
    objects.push_back(std::move(scenery));
    // The choice goes by the theme's name, as the flicker in SunLight does. A second look
    // therefore has to keep the name, or its scene would hold different objects from the one it is
    // compared with.
    if (theme_.name == "piano" || theme_.name == "city" || theme_.name == "space") objects.push_back(NoteStream());
    objects.push_back(Hud());
    return scene;
}

} // namespace levelgen
