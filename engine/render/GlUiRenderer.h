#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderStats.h"

namespace engine {

class GlTextureCache;

// Draws the screen-space UI list on top of the scene: rounded rectangles, images with fills
// and text, batched while the texture stays the same (rectangles and text share the atlas).
class GlUiRenderer {
public:
    // font may be null: text is then skipped (the font's absence was logged where it failed).
    // Without a bold face, bold texts use the regular one.
    explicit GlUiRenderer(std::unique_ptr<Font> font, std::unique_ptr<Font> bold = nullptr);
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    bool Init();
    void Render(const RenderFrame& frame, const GlTextureCache& textures, RenderStats& stats);
    Font* GetFont() { return font_.get(); }

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float localX, localY, halfW, halfH;
        float radius, atlas, fillAmount, fillCode;
    };
    struct Batch {
        unsigned texture;
        int first, count;
    };
    void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const UiElement& e,
              bool atlas, const UiRect& shape);
    void Use(unsigned texture);
    void UploadAtlas();
    Font& FaceOf(const UiElement& e);
    // The pixel size a best-fit text is drawn at on its own.
    float FittedSize(const RenderFrame& frame, const UiElement& e);
    // The smallest fitted size of each group of the frame.
    void FitGroups(const RenderFrame& frame);

    std::unique_ptr<Font> font_;
    std::unique_ptr<Font> bold_;
    std::unique_ptr<GlyphAtlas> atlas_;
    GlProgram program_;
    unsigned vao_ = 0, vbo_ = 0, atlasTexture_ = 0;
    std::uint64_t atlasVersion_ = 0;
    int atlasW_ = 0, atlasH_ = 0;
    std::size_t vboCapacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<PlacedGlyph> glyphs_;
    std::unordered_map<std::uint32_t, float> groupSizes_;
};

} // namespace engine
