/*
 * Builds the instance batches for small hand-made frames and compares the result with what should
 * be drawn. At places meshes, Scene supplies matching camera and light matrices, and Build sorts
 * the frame's meshes into groups per key, shadow casters per mesh and sprites. The first test puts
 * one mesh at a time through both culling tests, and the second checks how the ranges lie behind
 * one another in the shared instance array.
 */
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/GlShadowMap.h"
#include "engine/render/InstanceBatches.h"

namespace engine {
namespace {

// The translation is applied after the scale, so p stays the world position of the mesh's centre
// whatever the scale is. An alpha below 1 makes the instance a blended one.
MeshInstance At(MeshId mesh, glm::vec3 p, float scale = 1.0f, float alpha = 1.0f) {
    MeshInstance m;
    m.mesh = mesh;
    m.model = glm::scale(glm::translate(glm::mat4(1.0f), p), glm::vec3(scale));
    m.colour.a = alpha;
    return m;
}

// The camera at the origin looking down -Z; the light straight down onto the ground ahead.
struct Scene {
    RenderFrame frame;
    glm::mat4 viewProj, lightViewProj;
    Scene() {
        frame.camera.farPlane = 100.0f;
        frame.light.direction = {0, -1, 0};
        frame.light.shadowResolution = ShadowResolution::VeryHigh;
        frame.light.shadowDistance = 20.0f;
        // Both matrices come from the finished frame, so the camera and light settings have to be
        // in place before this point.
        viewProj = frame.camera.Projection(frame.Aspect()) * frame.camera.View();
        float texel = 0;
        lightViewProj = GlShadowMap::LightViewProjection(frame, texel);
    }
};

// Each mesh lands in the camera's groups when any part of it can show, and among the shadow
// casters when it lies inside the light's volume.
TEST(InstanceBatches, MeshesOutsideAViewAreLeftOutOfItsGroups) {
    struct Case {
        const char* what;
        MeshInstance mesh;
        bool seen, casts;
    };
    const Case cases[] = {
        {"ahead", At(MeshId::Box, {0, 0, -10}), true, true},
        {"behind the camera, near enough to shade the view", At(MeshId::Box, {0, 0, 3}), false, true},
        {"far behind the camera", At(MeshId::Box, {0, 0, 40}), false, false},
        {"beyond the far plane", At(MeshId::Sphere, {0, 0, -150}), false, false},
        {"off to the side", At(MeshId::Box, {60, 0, -10}), false, false},
        {"its centre off screen, its bulk in view", At(MeshId::Box, {0, 0, 4}, 12.0f), true, true},
        {"a tall cylinder's top in view", At(MeshId::Cylinder, {0, -9.5f, -10}, 5.0f), true, true},
        {"blended: seen, never a caster", At(MeshId::Box, {0, 0, -10}, 1.0f, 0.5f), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        s.frame.meshes.push_back(c.mesh);
        InstanceBatches b;
        b.Build(s.frame, s.viewProj, &s.lightViewProj);
        // The group is looked up by the mesh's own key, so a culled mesh must leave its group
        // empty rather than absent.
        EXPECT_EQ(b.group(InstanceBatches::Key(c.mesh)).count, c.seen ? 1 : 0);
        EXPECT_EQ(b.culled(), c.seen ? 0 : 1);
        // A blended mesh is no candidate for casting, so it does not count as a culled caster: the
        // box with alpha 0.5 expects 0 here and 0 casters below.
        EXPECT_EQ(b.culledCasters(), c.casts || c.mesh.colour.a < 1.0f ? 0 : 1);
        EXPECT_EQ(b.casters(c.mesh.mesh).count, c.casts ? 1 : 0);
    }
}

TEST(InstanceBatches, GroupsFollowOneAnotherThenCastersThenSprites) {
    Scene s;
    s.frame.meshes = {At(MeshId::Sphere, {0, 0, -5}), At(MeshId::Box, {1, 0, -5}), At(MeshId::Box, {0, 0, 3}),
                      At(MeshId::Box, {-1, 0, -5})};
    s.frame.meshes[3].shading = Shading::Unlit;
    s.frame.sprites.emplace_back();
    InstanceBatches b;
    b.Build(s.frame, s.viewProj, &s.lightViewProj);
    const InstanceGroup& lit = b.group(InstanceBatches::Key(s.frame.meshes[1]));
    const InstanceGroup& unlit = b.group(InstanceBatches::Key(s.frame.meshes[3]));
    const InstanceGroup& ball = b.group(InstanceBatches::Key(s.frame.meshes[0]));
    EXPECT_EQ(lit.count, 1) << "the box behind the camera is left out";
    // Group order does not follow insertion order: the sphere was pushed first, yet its group
    // starts after both box groups.
    EXPECT_EQ(unlit.first, lit.first + 1);
    EXPECT_EQ(ball.first, unlit.first + 1);
    // Casters are grouped by mesh alone, so the lit box, the unlit box and the one behind the
    // camera share one range.
    EXPECT_EQ(b.casters(MeshId::Box).count, 3);
    EXPECT_EQ(b.casters(MeshId::Box).first, ball.first + 1);
    EXPECT_EQ(b.spriteFirst(), b.casters(MeshId::Box).first + 3 + b.casters(MeshId::Sphere).count);
    // The single sprite takes the last slot, so the array ends one past spriteFirst.
    EXPECT_EQ(b.instances().size(), static_cast<size_t>(b.spriteFirst() + 1));
    EXPECT_EQ(b.instances()[static_cast<size_t>(lit.first)].model, s.frame.meshes[1].model);

    // Building again on the same object must drop the earlier casters, not add to them.
    b.Build(s.frame, s.viewProj, nullptr);
    EXPECT_EQ(b.casters(MeshId::Box).count, 0) << "no shadows, no casters";
}
} // namespace
} // namespace engine
