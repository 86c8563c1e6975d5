/*
 * Checks the parts of rendering that need no graphics context: frame storage, camera conventions,
 * mesh geometry, text decoding and the null renderer. The tests share no state; each one fills its
 * own values and compares them with fixed expectations or with a property computed from the data.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshData.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Utf8.h"

namespace engine {
namespace {

TEST(RenderFrame, ClearKeepsCapacityAndTextLivesInThePool) {
    RenderFrame f;
    for (int i = 0; i < 100; ++i) f.meshes.emplace_back();
    f.AddText("hello", {0, 0, 10, 10}, 20, glm::vec4(1));
    f.AddRect({0, 0, 5, 5}, glm::vec4(1), 2);
    const UiElement& t = f.AddText("world", {0, 0, 10, 10}, 20, glm::vec4(1));
    // The first text is read back after two more elements were added, so an element must still
    // find its characters once the pool has grown.
    EXPECT_EQ(f.TextOf(f.ui[0]), "hello");
    EXPECT_EQ(f.TextOf(t), "world");
    // Capacities are noted before Clear, as equal values afterwards show that the next frame can
    // refill the same storage without allocating.
    const auto meshCap = f.meshes.capacity(), uiCap = f.ui.capacity(), poolCap = f.textPool.capacity();
    f.Clear();
    EXPECT_TRUE(f.meshes.empty() && f.ui.empty() && f.textPool.empty());
    EXPECT_EQ(f.meshes.capacity(), meshCap);
    EXPECT_EQ(f.ui.capacity(), uiCap);
    EXPECT_EQ(f.textPool.capacity(), poolCap);
}

TEST(RenderFrame, ShadowResolutionsAndCameraConventions) {
    EXPECT_EQ(ShadowMapSize(ShadowResolution::Low), 512);
    EXPECT_EQ(ShadowMapSize(ShadowResolution::Medium), 1024);
    EXPECT_EQ(ShadowMapSize(ShadowResolution::High), 2048);
    EXPECT_EQ(ShadowMapSize(ShadowResolution::VeryHigh), 4096);
    CameraDesc cam;
    cam.position = {0, 0, 5};
    // The world origin lies 5 units in front of this camera, so it must project to the middle of
    // the screen with a positive w; a negative w would put it behind.
    const glm::vec4 ahead = cam.Projection(0.5f) * cam.View() * glm::vec4(0, 0, 0, 1);
    EXPECT_NEAR(ahead.x / ahead.w, 0.0f, 1e-5f);
    EXPECT_GT(ahead.w, 0.0f); // identity rotation looks down -Z
}

TEST(MeshData, EveryBuiltInMeshIsFlatAndFacesOutwards) {
    for (int i = 0; i < kMeshCount; ++i) {
        const MeshData m = MeshData::Build(static_cast<MeshId>(i));
        ASSERT_GT(m.TriangleCount(), 0);
        ASSERT_EQ(m.vertices.size() % 3, 0u);
        for (std::size_t v = 0; v < m.vertices.size(); v += 3) {
            const glm::vec3 a = m.vertices[v].position, b = m.vertices[v + 1].position, c = m.vertices[v + 2].position;
            // The normal follows from the winding of the three corners, so a triangle wound the
            // wrong way gives a dot product near -1 with its stored normal.
            const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
            EXPECT_NEAR(glm::dot(n, m.vertices[v].normal), 1.0f, 1e-4f) << "mesh " << i;
            if (static_cast<MeshId>(i) != MeshId::Quad) {
                // The sum of the corners is three times the triangle's centre, and since just the
                // sign matters it is not divided. A negative result would mean that the face looks
                // towards the mesh's origin.
                EXPECT_GE(glm::dot(n, a + b + c), -1e-5f) << "mesh " << i;
            }
        }
    }
    // Six faces of two triangles each.
    EXPECT_EQ(MeshData::Build(MeshId::Box).TriangleCount(), 12);
}

TEST(Utf8, DecodesAndReplacesBrokenBytes) {
    struct Case {
        std::string_view in;
        std::u32string out;
    };
    // As an example, C3 A9 decodes to (0x03 << 6) | 0x29 = 0xE9. A lone lead byte gives one
    // replacement character, and after the invalid FF decoding goes on with the x.
    for (const Case& c :
         {Case{"ab", U"ab"}, Case{"\xC3\xA9", U"\u00E9"}, Case{"\xEF\xBB\xA3", U"\uFEE3"},
          Case{"\xF0\x9F\x98\x80", U"\U0001F600"}, Case{"\xC3", U"\uFFFD"}, Case{"\xFFx", U"\uFFFDx"}}) {
        std::vector<char32_t> got;
        Utf8::Decode(c.in, got);
        EXPECT_EQ(std::u32string(got.begin(), got.end()), c.out);
    }
}

TEST(NullRenderer, CountsAndHandsOutStableTextureIds) {
    NullRenderer r;
    RenderFrame f;
    f.meshes.resize(3);
    f.AddRect({0, 0, 1, 1}, glm::vec4(1));
    r.BeginFrame();
    r.Render(f);
    r.Present();
    EXPECT_EQ(r.Stats().meshInstances, 3);
    EXPECT_EQ(r.Stats().uiElements, 1);
    EXPECT_EQ(r.Stats().frames, 1);
    const TextureId a = r.LoadTexture("a.png").id, b = r.LoadTexture("b.png").id;
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    // Loading the same path again must return the id handed out before.
    EXPECT_EQ(r.LoadTexture("a.png").id, a);
    Image img;
    EXPECT_FALSE(r.ReadPixels(img));
}

} // namespace
} // namespace engine
