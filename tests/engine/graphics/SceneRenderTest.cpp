/*
 * Draws a loaded scene and judges the pictures by counting pixels, not by comparing them with a
 * stored image. Each shot runs one engine frame, in which the added render system draws, and then
 * reads the pixels back. The test takes three shots: the full scene, the scene without its title,
 * and that again without the sun's shadows. Each differs from the one before in one thing, so the
 * order matters: the second is the baseline for both comparisons.
 */
#include <filesystem>
#include <set>

#include "engine/EngineFixture.h"
#include "engine/core/Application.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/render/GlTestContext.h"
#include "engine/render/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// A whole scene file drawn through the render system onto the GL renderer of the Xvfb display.
class SceneRender : public GlTestContext {
protected:
    void SetUp() override {
        GlTestContext::SetUp();
        // A skip in the base set-up only returns from that function, so it has to be checked here
        // before the window and renderer are used.
        if (IsSkipped()) return;
        engine::EngineConfig config;
        config.assetRoot = std::string(TRELLUNE_FIXTURE_DIR) + "/engine";
        world = std::make_unique<engine::Engine>(config);
        ASSERT_TRUE(world->sceneManager().LoadSceneNow("lit"));
        // The engine gets the window's size so that canvas boxes turned into screen boxes match
        // the pixels read back.
        world->application().SetScreenSize(window_->Width(), window_->Height());
        system = std::make_unique<engine::RenderSystem>(*renderer_);
        world->AddSystem(system.get());
    }
    engine::Image Shot() {
        world->Frame(1.0 / 60);
        engine::Image img;
        EXPECT_TRUE(renderer_->ReadPixels(img));
        return img;
    }
    std::unique_ptr<engine::Engine> world;
    std::unique_ptr<engine::RenderSystem> system;
};

// The three weights add up to 1, so the result stays within 0 to 255 and the thresholds below are
// on that scale.
float Luma(const engine::Image& img, int x, int y) {
    const std::uint8_t* p = img.At(x, y);
    return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
}

} // namespace

TEST_F(SceneRender, LitSceneWithShadowsAndShapedArabicText) {
    engine::Image shot = Shot();
    const auto dir = std::filesystem::path(TRELLUNE_BINARY_DIR) / "test_output";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(shot.SavePng((dir / "scene_render.png").string()));

    std::set<uint32_t> colours;
    for (int y = 0; y < shot.height; y += 8)
        for (int x = 0; x < shot.width; x += 8) {
            const std::uint8_t* p = shot.At(x, y);
            // Packs a colour into one number so that the set can count distinct ones: 255, 128, 0
            // becomes 0xFF8000.
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
    EXPECT_GT(colours.size(), 50u) << "the picture is not uniform";

    // The title's rectangle has ink: compare it with the same frame without the text.
    auto* title = world->Find("Canvas/Title");
    auto* canvas = world->Find("Canvas")->GetComponent<engine::Canvas>();
    const engine::UiBox box = canvas->CanvasToScreen(title->GetComponent<engine::RectTransform>()->rect());
    title->GetComponent<engine::Text>()->SetText("");
    engine::Image blank = Shot();
    int inked = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y)
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x)
            if (std::abs(Luma(shot, x, y) - Luma(blank, x, y)) > 40) ++inked;
    EXPECT_GT(inked, 500) << "pixels of the Arabic title";

    // The tower casts a shadow: without shadows a patch of ground gets brighter.
    title->GetComponent<engine::Text>()->SetText("");
    world->Find("Sun")->GetComponent<engine::Light>()->shadows = engine::LightShadows::None;
    engine::Image unshadowed = Shot();
    int shaded = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (Luma(unshadowed, x, y) - Luma(blank, x, y) > 30) ++shaded;
    EXPECT_GT(shaded, 2000) << "pixels in the tower's shadow";
}
