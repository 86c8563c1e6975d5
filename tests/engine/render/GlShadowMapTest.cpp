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

} // namespace
} // namespace engine
