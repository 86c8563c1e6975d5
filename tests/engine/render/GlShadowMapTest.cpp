#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <string>

#include "engine/render/GlShadowMap.h"
#include "engine/render/RenderFrame.h"

namespace engine {
namespace {

// The light's resolution caps the map; the view's longer side, rounded up to a power of two,
// caps it too.
TEST(GlShadowMap, TheMapIsNoFinerThanTheViewCanShow) {
    struct Case {
        ShadowResolution resolution;
        int width, height, edge;
    };
    using R = ShadowResolution;
    for (const Case& c : {Case{R::VeryHigh, 720, 1280, 2048}, Case{R::VeryHigh, 3840, 2160, 4096},
                          Case{R::VeryHigh, 2048, 1024, 2048}, Case{R::Medium, 3840, 2160, 1024},
                          Case{R::VeryHigh, 300, 200, 512}, Case{R::Low, 300, 200, ShadowMapSize(R::Low)}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        RenderFrame f;
        f.light.shadowResolution = c.resolution;
        f.viewportWidth = c.width;
        f.viewportHeight = c.height;
        EXPECT_EQ(GlShadowMap::EdgeFor(f), c.edge);
    }
}

// Only the texels that the view's shadowed slice covers are drawn: a point the camera looks at
// lies in the readable part of them, and inside the narrowed volume that picks the casters.
TEST(GlShadowMap, TheDrawnRegionHoldsTheSliceAndTheCasterVolumeIsNarrowedToIt) {
    struct Case {
        glm::vec3 camera, lightDirection;
        float pitchDegrees;
    };
    for (const Case& c : {Case{{0, 12, 10}, {-0.4f, -1.0f, -0.3f}, -45}, Case{{30, 8, -5}, {0.2f, -1.0f, 0.6f}, -30},
                          Case{{0, 5, 0}, {0.0f, -1.0f, 0.0f}, -80}}) {
        RenderFrame f;
        f.viewportWidth = 720;
        f.viewportHeight = 1280;
        f.light.shadowResolution = ShadowResolution::VeryHigh;
        f.light.direction = c.lightDirection;
        f.camera.position = c.camera;
        f.camera.rotation = glm::angleAxis(glm::radians(c.pitchDegrees), glm::vec3(1, 0, 0));
        float texel = 0;
        glm::ivec4 region(0);
        const glm::mat4 whole = GlShadowMap::LightViewProjection(f, texel, &region);
        const int edge = GlShadowMap::EdgeFor(f);
        EXPECT_GE(region.x, 0);
        EXPECT_GE(region.y, 0);
        EXPECT_LE(region.x + region.z, edge);
        EXPECT_LE(region.y + region.w, edge);
        EXPECT_LT(region.z * region.w, edge * edge) << "the slice never fills the light's square";
        const glm::vec4 area = GlShadowMap::ReadableArea(region, edge);
        const glm::mat4 casters = GlShadowMap::Crop(whole, region, edge);
        const glm::vec3 ahead = c.camera + glm::vec3(f.camera.rotation * glm::vec4(0, 0, -8, 0));
        const glm::vec4 a = whole * glm::vec4(ahead, 1), b = casters * glm::vec4(ahead, 1);
        const glm::vec2 uv = glm::vec2(a) / a.w * 0.5f + 0.5f;
        EXPECT_GT(uv.x, area.x);
        EXPECT_LT(uv.x, area.z);
        EXPECT_GT(uv.y, area.y);
        EXPECT_LT(uv.y, area.w);
        // The narrowed volume maps the region onto its whole square, on the same depths.
        const glm::vec2 t = uv * static_cast<float>(edge);
        EXPECT_NEAR((b.x / b.w * 0.5f + 0.5f) * region.z, t.x - region.x, 1e-2f);
        EXPECT_NEAR((b.y / b.w * 0.5f + 0.5f) * region.w, t.y - region.y, 1e-2f);
        EXPECT_NEAR(b.z, a.z, 1e-6f);
    }
}

} // namespace
} // namespace engine
