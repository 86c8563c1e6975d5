/*
 * Draws small scenes with the OpenGL renderer and judges them by the pixels read back and by the
 * renderer's own figures. The usual path is to fill a RenderFrame, call BeginFrame and Render,
 * then look at ReadPixels or Stats. Many tests draw nearly the same scene twice, so that a
 * difference between the pictures comes from the one thing changed. World points are turned into
 * pixels with the frame's own camera. The renderer may leave an unchanged picture standing, so
 * where a fresh draw matters Redraw comes first.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <utility>

#include "GlTestContext.h"
#include "TestScenes.h"
#include "engine/core/Log.h"
#include "engine/render/GlRenderer.h"

namespace engine {
namespace {

std::string OutputPath(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(TRELLUNE_BINARY_DIR) / "test_output";
    // Succeeds as well when the folder is already there, so tests can ask for paths in any order.
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// Average brightness of a 7x7 block around a world point's pixel.
float BrightnessAt(const Image& img, const RenderFrame& f, glm::vec3 world) {
    // The point must lie in front of the camera, as the division by w below gives no usable pixel
    // otherwise. In a 720x1280 picture ndc (0, 0) becomes pixel (360, 640); y is flipped because
    // row 0 is the top of the image while ndc y points up.
    const glm::vec4 clip = f.camera.Projection(f.Aspect()) * f.camera.View() * glm::vec4(world, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const int px = static_cast<int>((ndc.x * 0.5f + 0.5f) * static_cast<float>(img.width));
    const int py = static_cast<int>((0.5f - ndc.y * 0.5f) * static_cast<float>(img.height));
    // The block reaches 3 pixels to each side. This check does not stop the function, so the loop
    // still tests each pixel against the borders.
    EXPECT_TRUE(px >= 3 && py >= 3 && px < img.width - 3 && py < img.height - 3) << "point off screen";
    float sum = 0.0f;
    int n = 0;
    for (int y = py - 3; y <= py + 3; ++y) {
        for (int x = px - 3; x <= px + 3; ++x) {
            if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
            const std::uint8_t* p = img.At(x, y);
            // The three weights add up to 1, which keeps the result on the 0 to 255 scale of the
            // channels.
            sum += 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
            ++n;
        }
    }
    // A block entirely outside the picture gives 0 instead of a division by zero.
    return n ? sum / static_cast<float>(n) : 0.0f;
}

class GlRendererTest : public GlTestContext {};

TEST_F(GlRendererTest, LitSceneWithShadowFogSkyAndArabicText) {
    RenderFrame frame;
    testscenes::Showcase(frame);
    testscenes::Hud(frame, false);
    renderer_->BeginFrame();
    renderer_->Render(frame);
    // The same scene without the title, kept as the background against which the title's ink is
    // counted further down.
    Image withoutTitle;
    ASSERT_TRUE(renderer_->ReadPixels(withoutTitle));

    testscenes::Showcase(frame);
    testscenes::Hud(frame, true);
    renderer_->BeginFrame();
    renderer_->Render(frame);
    renderer_->Present();
    Image img;
    ASSERT_TRUE(renderer_->ReadPixels(img));
    ASSERT_EQ(img.width, 720);
    ASSERT_EQ(img.height, 1280);
    EXPECT_TRUE(img.SavePng(OutputPath("render_scene.png")));

    std::set<std::uint32_t> colours;
    // Steps 97 pixels of 4 bytes, about 9500 samples of a 720x1280 picture. 97 shares no factor
    // with the width of 720, so the samples wander across the columns instead of staying in a few.
    for (std::size_t i = 0; i < img.rgba.size(); i += 4 * 97) {
        colours.insert(img.rgba[i] << 16 | img.rgba[i + 1] << 8 | img.rgba[i + 2]);
    }
    EXPECT_GT(colours.size(), 200u) << "picture is (nearly) uniform";

    // The pillar's shadow at half its height against the same ground mirrored to the lit side.
    const glm::vec3 l = frame.light.direction;
    // Follows the light from half the pillar's height down to the ground. The light must point
    // downwards (l.y below 0): with l = (0.5, -1, 0) a point 2 up lands 1 along x. Subtracting the
    // same offset from the base gives a spot equally far away on the lit side.
    const glm::vec3 drop = glm::vec3(l.x, 0.0f, l.z) / -l.y * (testscenes::kPillarHeight * 0.5f);
    const float shadowed = BrightnessAt(img, frame, testscenes::kPillarBase + drop);
    const float lit = BrightnessAt(img, frame, testscenes::kPillarBase - drop);
    EXPECT_LT(shadowed, lit * 0.8f) << "shadow " << shadowed << " vs lit " << lit;

    // The rectangle's units are used directly as pixel positions, so it has to lie inside the
    // picture.
    const UiRect r = testscenes::kTitleRect;
    int ink = 0, total = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x, ++total) {
            const std::uint8_t* a = img.At(x, y);
            const std::uint8_t* b = withoutTitle.At(x, y);
            // The summed difference of the three channels must pass 60, so faint changes do not
            // count as ink.
            if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60) ++ink;
        }
    }
    // Between a fiftieth and half of the rectangle must change: less means no readable text, more
    // would be a filled box instead of letters.
    EXPECT_GT(ink, total / 50) << "title rectangle has no ink";
    EXPECT_LT(ink, total / 2);
}

// ShadowType::None is the control case: it shows that the dark spot in the other cases comes from
// the shadow map and not from the scene's shading.
TEST_F(GlRendererTest, ShadowsComeFromTheShadowMapInEveryMode) {
    struct Case {
        ShadowType type;
        ShadowResolution res;
        bool darker;
    };
    for (const Case c :
         {Case{ShadowType::Soft, ShadowResolution::Low, true}, Case{ShadowType::Hard, ShadowResolution::Medium, true},
          Case{ShadowType::Soft, ShadowResolution::VeryHigh, true},
          Case{ShadowType::None, ShadowResolution::High, false}}) {
        RenderFrame frame;
        testscenes::Showcase(frame);
        frame.light.shadowType = c.type;
        frame.light.shadowResolution = c.res;
        renderer_->BeginFrame();
        renderer_->Render(frame);
        Image img;
        ASSERT_TRUE(renderer_->ReadPixels(img));
        const glm::vec3 l = frame.light.direction;
        const glm::vec3 drop = glm::vec3(l.x, 0.0f, l.z) / -l.y * (testscenes::kPillarHeight * 0.5f);
        const float shadowed = BrightnessAt(img, frame, testscenes::kPillarBase + drop);
        const float lit = BrightnessAt(img, frame, testscenes::kPillarBase - drop);
        // Compares two truth values, so with shadows off the spot must not be darker than 80% of
        // the lit one.
        EXPECT_EQ(shadowed < lit * 0.8f, c.darker) << "type " << static_cast<int>(c.type) << " size "
                                                   << ShadowMapSize(c.res) << ": " << shadowed << " vs " << lit;
        // Without shadows the shadow pass must be left out altogether, not merely go unused.
        EXPECT_EQ(renderer_->Stats().shadowDrawCalls > 0, c.type != ShadowType::None);
    }
}

TEST_F(GlRendererTest, TwoThousandBoxesStayWithinTheDrawCallBudget) {
    RenderFrame frame;
    testscenes::BlockField(frame, 2000);
    testscenes::Hud(frame);
    renderer_->BeginFrame();
    renderer_->Render(frame);
    const RenderStats& s = renderer_->Stats();
    // 2000 boxes fit into 50 calls only if many instances share one call.
    EXPECT_LE(s.drawCalls, 50);
    EXPECT_GE(s.shadowDrawCalls, 1);
    // BlockField adds one instance besides the 2000 boxes. The triangle bound below counts each
    // instance once for the camera and once for the light, less those culled from either, at 12
    // triangles a box (two for each of six faces); with nothing culled that would be 2 * 2001 * 12
    // = 48024.
    EXPECT_EQ(s.meshInstances, 2001);
    EXPECT_GT(s.culledInstances, 0) << "the far rows of the field lie outside the view";
    // Every box the camera can see in the main pass, every one the light can see in the shadow pass.
    EXPECT_GE(s.triangles, (2 * 2001 - s.culledInstances - s.culledCasters) * 12);
    Image img;
    ASSERT_TRUE(renderer_->ReadPixels(img));
    EXPECT_TRUE(img.SavePng(OutputPath("render_blocks.png")));
}

// Meshes that neither the camera nor the light can see are left out without a trace: the same
// picture, fewer triangles.
TEST_F(GlRendererTest, MeshesOutOfEveryViewChangeNoPixel) {
    RenderFrame frame;
    testscenes::Showcase(frame);
    renderer_->BeginFrame();
    renderer_->Render(frame);
    Image alone;
    ASSERT_TRUE(renderer_->ReadPixels(alone));
    // Copied as plain numbers before the second render changes the renderer's figures.
    const std::int64_t triangles = renderer_->Stats().triangles;
    const int culled = renderer_->Stats().culledInstances;

    for (int i = 0; i < 300; ++i) {
        // Boxes stand at x 400 to 457 and z 0 to 42, in 15 rows of 20, with half-transparent
        // spheres mirrored at -x. Opaque and blended meshes are thus both tried, on both sides of
        // the view.
        const float x = 400.0f + 3.0f * static_cast<float>(i % 20), z = 3.0f * static_cast<float>(i / 20);
        testscenes::Add(frame, MeshId::Box, {x, 1.0f, z}, {2, 2, 2}, {0.9f, 0.2f, 0.2f, 1});
        testscenes::Add(frame, MeshId::Sphere, {-x, 1.0f, z}, {1, 1, 1}, {0.2f, 0.2f, 0.9f, 0.5f});
    }
    renderer_->BeginFrame();
    renderer_->Render(frame);
    Image crowded;
    ASSERT_TRUE(renderer_->ReadPixels(crowded));
    EXPECT_EQ(renderer_->Stats().culledInstances, culled + 600);
    // An equal triangle count also rules out that the shadow pass drew any of the new meshes.
    EXPECT_EQ(renderer_->Stats().triangles, triangles);
    EXPECT_TRUE(crowded.rgba == alone.rgba) << "a mesh out of view changed the picture";
}

// Pixel of a world point in the frame's picture.
glm::vec2 PixelOf(const RenderFrame& f, glm::vec3 world) {
    // The same mapping as in BrightnessAt, but left unrounded and taken from the viewport size, so
    // it works before anything is drawn and can position a panel.
    const glm::vec4 clip = f.camera.Projection(f.Aspect()) * f.camera.View() * glm::vec4(world, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(f.viewportWidth),
            (0.5f - ndc.y * 0.5f) * static_cast<float>(f.viewportHeight)};
}

// A still screen is drawn once: a frame that shows what the target holds is not drawn again,
// nor is one whose only change (a decor turning, its shadow) lies under an opaque panel; every
// other change is drawn, and a picture left standing is the one a new draw would make.
TEST_F(GlRendererTest, AStillPictureIsDrawnOnce) {
    // A small decor on a block of the track, a panel over it and its shadow, a caption.
    static constexpr glm::vec3 kDecor{0.0f, 1.2f, 0.0f};
    const auto scene = [](RenderFrame& f, float decorYaw, glm::vec3 decorAt, float panelAlpha, const char* caption) {
        testscenes::Showcase(f);
        testscenes::Add(f, MeshId::Box, decorAt, {0.3f, 0.3f, 0.3f}, {0.9f, 0.3f, 0.6f, 1}, {}, decorYaw);
        // The panel is placed from kDecor and not from decorAt, so a decor that moves leaves it
        // behind. It reaches 110 up and 190 down from that point, which leaves room for the shadow
        // below the decor.
        const glm::vec2 at = PixelOf(f, kDecor);
        f.AddRect({at.x - 130, at.y - 110, 260, 300}, {0.1f, 0.12f, 0.2f, panelAlpha}, 24.0f);
        f.AddText(caption, {40, 60, 640, 80}, 40, {1, 1, 1, 1});
    };
    // The alpha applies to both frames of a case, while yaw, place, caption and camera shift
    // change only the second. The last field tells whether the second frame has to be drawn.
    struct Case {
        const char* what;
        float yaw;
        glm::vec3 at;
        float alpha;
        const char* caption;
        glm::vec3 cameraShift;
        bool drawn;
    };
    const glm::vec3 still{0.0f};
    // Hidden and visible changes are paired: the same 30 degree turn is skipped under alpha 1 and
    // drawn under 0.96. The visible changes are kept small, one letter of the caption or a camera
    // shift of 0.01, as these are the easiest to miss.
    const Case cases[] = {
        {"the same frame", 0, kDecor, 1, "Home", still, false},
        {"the decor turned under the panel", 30, kDecor, 1, "Home", still, false},
        {"the decor turned further under the panel", 60, kDecor, 1, "Home", still, false},
        {"the decor moved out from under the panel", 0, kDecor + glm::vec3(-3, 0, 0), 1, "Home", still, true},
        {"the decor turned under a panel that shows through", 30, kDecor, 0.96f, "Home", still, true},
        {"the caption changed", 0, kDecor, 1, "Hame", still, true},
        {"the camera moved", 0, kDecor, 1, "Home", {0.01f, 0, 0}, true},
    };
    for (const Case& c : cases) {
        RenderFrame before, after;
        scene(before, 0, kDecor, c.alpha, "Home");
        scene(after, c.yaw, c.at, c.alpha, c.caption);
        // Shifted after the scene is built, so the panel keeps its place and the camera is the
        // only difference.
        after.camera.position += c.cameraShift;
        // Forces the first frame to be drawn even when it equals the picture left by the previous
        // case. The second frame gets no such call, as whether it is drawn is the question.
        renderer_->Redraw();
        renderer_->BeginFrame();
        renderer_->Render(before);
        renderer_->Present();
        const int drawCalls = renderer_->Stats().drawCalls;
        renderer_->BeginFrame();
        renderer_->Render(after);
        renderer_->Present();
        EXPECT_EQ(renderer_->Stats().unchangedFrames == 0, c.drawn) << c.what;
        // Holds either way: a skipped frame keeps the earlier figures, and a drawn one has the
        // same number of things in it.
        EXPECT_EQ(renderer_->Stats().drawCalls, drawCalls) << c.what << ": the figures are those of the picture";
        Image shown, drawn;
        ASSERT_TRUE(renderer_->ReadPixels(shown));
        // Draws the second frame for certain, to compare it with what was on the target. For a
        // skipped frame this proves that leaving it out lost nothing.
        renderer_->Redraw();
        renderer_->BeginFrame();
        renderer_->Render(after);
        ASSERT_TRUE(renderer_->ReadPixels(drawn));
        EXPECT_TRUE(shown.rgba == drawn.rgba) << c.what << ": the picture is not the frame's";
    }
}

// A decor hidden under a panel whose shadow falls outside it: turning it shows, so it is drawn.
TEST_F(GlRendererTest, AHiddenDecorWhoseShadowShowsIsDrawn) {
    // Higher up than in the test before, and under a panel of only 90x90, so the shadow lands on
    // ground the panel does not cover.
    static constexpr glm::vec3 kDecor{0.0f, 3.0f, 0.0f};
    const auto scene = [](RenderFrame& f, float yaw) {
        testscenes::Showcase(f);
        testscenes::Add(f, MeshId::Box, kDecor, {0.8f, 0.8f, 0.8f}, {0.9f, 0.3f, 0.6f, 1}, {}, yaw);
        const glm::vec2 at = PixelOf(f, kDecor);
        f.AddRect({at.x - 45, at.y - 45, 90, 90}, {0.1f, 0.12f, 0.2f, 1}, 0.0f);
    };
    RenderFrame before, after;
    scene(before, 0);
    scene(after, 40);
    renderer_->Redraw();
    renderer_->BeginFrame();
    renderer_->Render(before);
    Image first;
    ASSERT_TRUE(renderer_->ReadPixels(first));
    renderer_->BeginFrame();
    renderer_->Render(after);
    EXPECT_EQ(renderer_->Stats().unchangedFrames, 0);
    Image second;
    ASSERT_TRUE(renderer_->ReadPixels(second));
    // Confirms the premise: if both pictures were equal, skipping the second frame would have been
    // right.
    EXPECT_FALSE(first.rgba == second.rgba) << "the shadow did not change: the case shows nothing";
}

// A floor to the horizon ends somewhere (its edge, or the far plane): with the fog under the
// horizon the view past it is the fog colour, as the fogged floor is, so no line crosses the view.
TEST_F(GlRendererTest, UnderTheHorizonTheSkyTakesTheFogColourWhenAFloorReachesIt) {
    const glm::vec3 fog{0.62f, 0.71f, 0.54f};
    for (const bool below : {false, true}) {
        SCOPED_TRACE(below ? "fog under the horizon" : "sky gradient");
        RenderFrame frame;
        // All three sky colours differ from the fog colour, so the picture tells which of them was
        // used. The frame holds no mesh, and what is measured is the sky alone.
        frame.sky.top = {0.16f, 0.27f, 0.25f};
        frame.sky.horizon = {0.73f, 0.78f, 0.6f};
        frame.sky.bottom = {0.25f, 0.35f, 0.28f};
        frame.fog.enabled = true;
        frame.fog.colour = fog;
        frame.fog.belowHorizon = below;
        // Looking down 40 degrees: the whole view is under the horizon.
        frame.camera.position = {0, 20, 0};
        // Half of the 52 degree view is 26, so even the top edge of the picture looks 40 - 26 = 14
        // degrees below the horizon.
        frame.camera.rotation = glm::angleAxis(glm::radians(-40.0f), glm::vec3(1, 0, 0));
        frame.camera.fieldOfViewDegrees = 52.0f;
        renderer_->BeginFrame();
        renderer_->Render(frame);
        Image img;
        ASSERT_TRUE(renderer_->ReadPixels(img));
        int off = 0;
        // Takes the middle column near the top, at the centre and near the bottom, and keeps the
        // largest deviation of any channel. The gradient has to miss the fog colour in one of
        // these nine values, while the fog has to match in all of them.
        for (const int y : {2, img.height / 2, img.height - 3}) {
            const std::uint8_t* p = img.At(img.width / 2, y);
            for (int i = 0; i < 3; ++i)
                off = std::max(off, std::abs(static_cast<int>(p[i]) - static_cast<int>(std::lround(fog[i] * 255.0f))));
        }
        if (below) {
            EXPECT_LE(off, 3);
        } else {
            EXPECT_GT(off, 12) << "without a floor the gradient shows under the horizon";
        }
    }
}

// Anti-aliasing smooths the edges on a GPU; a software rasteriser draws without it (there each
// sample costs a whole pixel), so four samples give the picture of none.
TEST_F(GlRendererTest, SamplesSmoothEdgesButForASoftwareRasteriser) {
    Image picture[2];
    for (int samples : {0, 4}) {
        RenderFrame frame;
        testscenes::Showcase(frame);
        frame.msaaSamples = samples;
        renderer_->BeginFrame();
        renderer_->Render(frame);
        ASSERT_TRUE(renderer_->ReadPixels(picture[samples ? 1 : 0]));
    }
    // Checks both directions: a software rasteriser must give equal pictures, and on a GPU the
    // samples must change something.
    EXPECT_EQ(picture[0].rgba == picture[1].rgba, renderer_->softwareRasteriser());
}

TEST_F(GlRendererTest, MissingTextureFallsBackToWhiteWithALogLine) {
    // Has to exist before the first load, because the warning is looked up in what it captured.
    LogCapture log;
    const std::string missing = OutputPath("no_such_sprite.png");
    const TextureInfo info = renderer_->LoadTexture(missing);
    EXPECT_NE(info.id, 0u);
    EXPECT_EQ(info.width, 1);
    EXPECT_TRUE(log.ContainsFragment(LogLevel::Warning, "no_such_sprite.png"));
    // Asking again for a missing file gives the same texture and not a new one each time.
    EXPECT_EQ(renderer_->LoadTexture(missing).id, info.id);

    const std::string broken = OutputPath("broken_sprite.png");
    std::FILE* f = std::fopen(broken.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // This file opens and begins like a PNG, so loading it fails at decoding instead of at
    // opening. Both failures must end in the same fallback texture.
    std::fputs("\x89PNG but then nothing sensible", f);
    std::fclose(f);
    EXPECT_EQ(renderer_->LoadTexture(broken).id, info.id); // the same white texture
    EXPECT_TRUE(log.ContainsFragment(LogLevel::Warning, "broken_sprite.png"));
}

TEST_F(GlRendererTest, LoadsPngSpritesAndDrawsThemTinted) {
    Image red;
    red.width = red.height = 8;
    red.rgba.assign(8 * 8 * 4, 255);
    // Every byte was set to 255; clearing green and blue leaves opaque red.
    for (std::size_t i = 0; i < red.rgba.size(); i += 4) red.rgba[i + 1] = red.rgba[i + 2] = 0;
    const std::string path = OutputPath("red_sprite.png");
    ASSERT_TRUE(red.SavePng(path));
    const TextureInfo info = renderer_->LoadTexture(path);
    EXPECT_EQ(info.width, 8);
    // A second load of the same path must return the texture already made.
    EXPECT_EQ(renderer_->LoadTexture(path).id, info.id);

    RenderFrame frame;
    frame.viewportWidth = 64;
    frame.viewportHeight = 64;
    // With sky and fog off, a pixel nothing covers shows the plain blue clear colour.
    frame.sky.enabled = false;
    frame.fog.enabled = false;
    frame.clearColour = {0, 0, 1, 1};
    // Covers pixels 16 to 48 both ways, so the centre sample at 32 lies inside it and the corner
    // sample at 2 outside.
    frame.AddImage({16, 16, 32, 32}, info.id, {1, 1, 1, 1});
    SpriteInstance& s = frame.sprites.emplace_back();
    s.texture = info.id;
    s.model = testscenes::Trs({0, 0, -2}, {0.2f, 0.2f, 1});
    renderer_->BeginFrame();
    renderer_->Render(frame);
    Image img;
    ASSERT_TRUE(renderer_->ReadPixels(img));
    const std::uint8_t* centre = img.At(32, 32);
    EXPECT_GT(centre[0], 200);
    EXPECT_LT(centre[2], 50);
    const std::uint8_t* corner = img.At(2, 2);
    EXPECT_GT(corner[2], 200);
}

TEST_F(GlRendererTest, BlendedMeshesAreDrawnFarToNear) {
    RenderFrame frame;
    frame.viewportWidth = 64;
    frame.viewportHeight = 64;
    frame.sky.enabled = false;
    frame.fog.enabled = false;
    frame.light.shadowType = ShadowType::None;
    frame.clearColour = {0, 0, 0, 1};
    // Submitted near first: only sorting puts the near blue pane over the far red one.
    for (const auto& [z, colour] :
         {std::pair{-2.0f, glm::vec4(0, 0, 1, 0.6f)}, std::pair{-4.0f, glm::vec4(1, 0, 0, 0.6f)}}) {
        // The reference is good only until the next emplace_back may move the vector's elements,
        // so each pane is filled within its own pass.
        MeshInstance& m = frame.meshes.emplace_back();
        m.mesh = MeshId::Quad;
        m.shading = Shading::Unlit;
        m.colour = colour;
        m.model = testscenes::Trs({0, 0, z}, {4, 4, 1});
    }
    renderer_->BeginFrame();
    renderer_->Render(frame);
    Image img;
    ASSERT_TRUE(renderer_->ReadPixels(img));
    const std::uint8_t* p = img.At(32, 32);
    // Blending far to near over black, red starts at 0.6 * 255 = 153 and the blue pane leaves 0.4
    // of it, about 61, under a blue of 153. In the order submitted the two values would be
    // swapped.
    EXPECT_GT(p[2], p[0]) << "r " << int(p[0]) << " b " << int(p[2]);
    EXPECT_GT(p[0], 40); // the red pane still shows through
}

} // namespace
} // namespace engine
