/*
 * Fills render frames with repeatable content, so that different tests and measurements draw the
 * same picture. Showcase and BlockField each clear the frame, apply Theme, aim the camera and then
 * append meshes through Add, which builds the model matrix with Trs. Hud appends user interface
 * elements without clearing, so it has to be called after a scene function, not before. The pillar
 * and title constants are shared with callers that need to know where those things stand.
 */
#pragma once
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/render/RenderFrame.h"

// Scenes shared by the render tests and the frame-rate measurement.
namespace testscenes {

// Points are scaled first, then turned about the vertical axis, then moved. Scale therefore acts
// along the mesh's own axes, and the position is not affected by the yaw.
inline glm::mat4 Trs(glm::vec3 position, glm::vec3 scale, float yawDegrees = 0.0f) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    return glm::scale(m, scale);
}

inline void Add(engine::RenderFrame& f, engine::MeshId mesh, glm::vec3 pos, glm::vec3 scale, glm::vec4 colour,
                glm::vec3 emission = glm::vec3(0.0f), float yaw = 0.0f) {
    engine::MeshInstance& m = f.meshes.emplace_back();
    m.mesh = mesh;
    m.model = Trs(pos, scale, yaw);
    m.colour = colour;
    m.emission = emission;
}

// The two points must differ, because normalising a zero vector gives no direction, and the view
// must not run straight up or down, where it would be parallel to the up vector.
inline void LookAt(engine::CameraDesc& cam, glm::vec3 from, glm::vec3 to) {
    cam.position = from;
    cam.rotation = glm::quatLookAt(glm::normalize(to - from), glm::vec3(0, 1, 0));
}

inline void Theme(engine::RenderFrame& f) {
    f.sky.top = {0.24f, 0.42f, 0.82f};
    f.sky.horizon = {0.99f, 0.80f, 0.66f};
    f.sky.bottom = {0.93f, 0.70f, 0.60f};
    f.fog.enabled = true;
    // Fog uses the horizon colour, so distant blocks fade into the sky behind them. The sky has to
    // be set first, since the value is copied here.
    f.fog.colour = f.sky.horizon;
    f.fog.start = 16.0f;
    f.fog.end = 48.0f;
    f.light.direction = {0.6f, -1.0f, -0.2f};
    f.light.colour = {1.0f, 0.95f, 0.86f};
    f.light.intensity = 0.85f;
    f.light.ambient = {0.36f, 0.38f, 0.48f};
    f.light.shadowType = engine::ShadowType::Soft;
    f.light.shadowResolution = engine::ShadowResolution::High;
    f.light.shadowStrength = 0.8f;
    f.light.shadowDistance = 36.0f;
}

// The pillar whose shadow the screenshot test measures: base centre and height.
inline constexpr glm::vec3 kPillarBase{-2.5f, 0.0f, 2.5f};
// Showcase builds the pillar from these two values, so its top is at y = 4 and a measurement based
// on them follows when they change.
inline constexpr float kPillarHeight = 4.0f;

// A zig-zag track of blocks running into the fog, the player cube, pillars, trees and a gem.
inline void Showcase(engine::RenderFrame& f) {
    using engine::MeshId;
    f.Clear();
    Theme(f);
    LookAt(f.camera, {6.5f, 10.5f, 12.5f}, {-0.5f, 0.0f, -2.5f});
    f.camera.fieldOfViewDegrees = 60.0f;
    // The slab is 0.2 thick and centred at -0.1, which puts its upper face at y = 0, the level on
    // which the other objects stand.
    Add(f, MeshId::Box, {0, -0.1f, -20}, {120, 0.2f, 120}, {0.52f, 0.78f, 0.72f, 1});
    const glm::vec4 track(0.97f, 0.94f, 0.89f, 1.0f);
    glm::vec2 p(2.5f, 5.0f);
    const int legs[] = {4, 2, 5, 3, 6, 3, 7, 2, 8, 4, 9};
    // Even legs run towards -Z and odd ones towards -X. Because p moves on after each block, a leg
    // starts one step past the previous one and no corner is doubled: leg 0 fills z = 5, 4, 3, 2
    // at x = 2.5, and leg 1 starts at z = 1. The loop bound must match the length of legs.
    for (int leg = 0; leg < 11; ++leg) {
        const glm::vec2 step = leg % 2 == 0 ? glm::vec2(0, -1) : glm::vec2(-1, 0);
        for (int i = 0; i < legs[leg]; ++i) {
            Add(f, MeshId::Box, {p.x, 0.25f, p.y}, {1, 0.5f, 1}, track);
            p += step;
        }
    }
    // Track blocks reach up to y = 0.5 and the cube is 0.6 high, so a centre at 0.8 rests it on
    // the track.
    Add(f, MeshId::Box, {2.5f, 0.8f, 4.0f}, {0.6f, 0.6f, 0.6f}, {1.0f, 0.42f, 0.38f, 1}, {0.08f, 0.02f, 0.02f});
    const glm::vec4 pillar(0.64f, 0.56f, 0.88f, 1.0f);
    // The box is centred on its position, so it is raised by half its height to stand on the base
    // point.
    Add(f, MeshId::Box, kPillarBase + glm::vec3(0, kPillarHeight * 0.5f, 0), {1, kPillarHeight, 1}, pillar);
    Add(f, MeshId::Box, {4.5f, 1.5f, -3.0f}, {1, 3, 1}, pillar);
    Add(f, MeshId::Box, {-5.0f, 2.5f, -8.0f}, {1.2f, 5, 1.2f}, pillar);
    Add(f, MeshId::Box, {3.0f, 2.0f, -14.0f}, {1, 4, 1}, pillar);
    const glm::vec2 trees[] = {{5.5f, 2.5f},   {-1.0f, -6.5f}, {1.5f, -10.0f},
                               {-6.0f, -2.0f}, {-4.0f, 6.0f},  {6.0f, -9.0f}};
    for (const glm::vec2 t : trees) {
        Add(f, MeshId::Cylinder, {t.x, 0.4f, t.y}, {0.3f, 0.4f, 0.3f}, {0.55f, 0.38f, 0.3f, 1});
        Add(f, MeshId::Cone, {t.x, 1.6f, t.y}, {1.3f, 1.8f, 1.3f}, {0.36f, 0.68f, 0.45f, 1});
    }
    // Both gems float above track blocks: this one over the third leg, the next over the last
    // block of the fourth. Their emission adds a glow of its own to the lit colour.
    Add(f, MeshId::Sphere, {0.5f, 1.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, {1.0f, 0.8f, 0.22f, 1}, {0.25f, 0.18f, 0.02f});
    Add(f, MeshId::Sphere, {-1.5f, 1.0f, -4.0f}, {0.5f, 0.5f, 0.5f}, {1.0f, 0.8f, 0.22f, 1}, {0.25f, 0.18f, 0.02f});
}

// "مكعبات" as the shaper hands it over: presentation forms (U+FEE3 U+FEDC U+FECC U+FE92
// U+FE8E U+FE95) in visual order, so drawn left to right it reads correctly.
inline constexpr const char* kArabicTitle = "\xEF\xBA\x95\xEF\xBA\x8E\xEF\xBA\x92\xEF\xBB\x8C\xEF\xBB\x9C\xEF\xBB\xA3";

inline const engine::UiRect kTitleRect{60, 80, 600, 110};

inline void Hud(engine::RenderFrame& f, bool withTitle = true) {
    using namespace engine;
    f.AddRect({40, 60, 640, 250}, {1, 1, 1, 0.82f}, 40);
    if (withTitle)
        f.AddText(kArabicTitle, kTitleRect, 72, {0.22f, 0.2f, 0.35f, 1}, TextAlignH::Centre, TextAlignV::Middle);
    f.AddRect({90, 210, 460, 28}, {0.85f, 0.84f, 0.9f, 1}, 14);
    // The same rectangle as the bar's background, filled to 0.75 of its width: 345 of 460 units,
    // in step with the 75% label. The reference is used up before the next element is added, as
    // growing storage could move it.
    UiElement& bar = f.AddRect({90, 210, 460, 28}, {1.0f, 0.45f, 0.4f, 1}, 14);
    bar.fill = FillMethod::Horizontal;
    bar.fillAmount = 0.75f;
    f.AddText("75%", {560, 200, 90, 48}, 34, {0.22f, 0.2f, 0.35f, 1}, TextAlignH::Right, TextAlignV::Middle);
    // A corner radius of half the side turns the square into a disc. The smaller disc below is
    // inset by 20 on each side, which leaves a ring 20 wide showing around it.
    f.AddRect({270, 1040, 180, 180}, {0.22f, 0.2f, 0.35f, 0.35f}, 90);
    UiElement& ring = f.AddRect({270, 1040, 180, 180}, {1, 1, 1, 0.95f}, 90);
    ring.fill = FillMethod::Radial;
    ring.fillOrigin = FillOrigin::Top;
    // 0.65 of a full turn is 234 degrees, starting from the top.
    ring.fillAmount = 0.65f;
    f.AddRect({290, 1060, 140, 140}, {1.0f, 0.45f, 0.4f, 1}, 70);
    f.AddText("TAP", {290, 1060, 140, 140}, 40, {1, 1, 1, 1}, TextAlignH::Centre, TextAlignV::Middle);
}

// count track-like blocks on a grid plus a ground plane: the instancing load.
inline void BlockField(engine::RenderFrame& f, int count) {
    using engine::MeshId;
    f.Clear();
    Theme(f);
    LookAt(f.camera, {10.0f, 14.0f, 16.0f}, {0.0f, 0.0f, -10.0f});
    Add(f, MeshId::Box, {0, -0.1f, -20}, {160, 0.2f, 160}, {0.52f, 0.78f, 0.72f, 1});
    const int columns = 40;
    // Rows of 40 run away from the camera. For i = 43 the column is 3 and the row 1, so x = -17
    // and z = -1, placed at -20.4 and -1.2 by the spacing of 1.2. A count of zero leaves just the
    // ground.
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>(i % columns) - columns * 0.5f;
        const float z = -static_cast<float>(i / columns);
        // Heights cycle through five values from 0.5 to 2.5; i = 43 gives 301 % 5 = 1 and a height
        // of 1. Half of it is used as the centre's y, so blocks stand on the ground.
        const float h = 0.5f + 0.5f * static_cast<float>((i * 7) % 5);
        Add(f, MeshId::Box, {x * 1.2f, h * 0.5f, z * 1.2f}, {1, h, 1},
            {0.6f + 0.08f * static_cast<float>(i % 5), 0.6f, 0.9f - 0.05f * static_cast<float>(i % 7), 1});
    }
}

} // namespace testscenes
