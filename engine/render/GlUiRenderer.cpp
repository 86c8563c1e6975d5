/*
 * Turns the frame's UI list into one vertex array and a list of batches, then draws them in list
 * order over whatever the bound target holds. Render first settles the shared text sizes, then
 * builds quads on the CPU through Use and Quad, and touches GL only once all are known. The atlas
 * texture is uploaded between building and drawing, because looking up glyphs may change the
 * atlas. Init has to succeed before Render, and the GL context must be current for both and for
 * destruction.
 */
#include "engine/render/GlUiRenderer.h"

#include <cstddef>
#include <epoxy/gl.h>

#include "engine/render/GlShaderSources.h"
#include "engine/render/GlTextureCache.h"

namespace engine {

GlUiRenderer::GlUiRenderer(std::unique_ptr<Font> font, std::unique_ptr<Font> bold)
    : font_(std::move(font)), bold_(std::move(bold)) {
    // Reads the members, since the parameters are empty after the moves. The atlas is declared
    // after the fonts, so it is destroyed before them.
    if (font_) atlas_ = std::make_unique<GlyphAtlas>(*font_, 1024, 4096, bold_.get());
}

GlUiRenderer::~GlUiRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
}

bool GlUiRenderer::Init() {
    // Fails before any GL object is made, so the names stay 0 and the destructor skips them.
    if (!program_.Build("ui", GlShaderSources::kUiVertex, GlShaderSources::kUiFragment)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The attribute numbers and sizes below have to match the inputs of kUiVertex.
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, localX)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, radius)));
    glBindVertexArray(0);
    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // Glyph quads are as many pixels wide as their atlas cells are texels, so nearest sampling
    // keeps them sharp and keeps neighbours from bleeding in.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Without a font the atlas is just the opaque block that rectangles sample.
    const std::uint8_t solid[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 4, 4, 0, GL_RED, GL_UNSIGNED_BYTE, solid);
    return true;
}

void GlUiRenderer::UploadAtlas() {
    // Runs after the quads are built; the version check makes a frame with no atlas change cost no
    // upload.
    if (!atlas_ || atlas_->Version() == atlasVersion_) return;
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // Rows are tightly packed single bytes; the default alignment of 4 would skew an atlas whose
    // width is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A new size needs new storage; otherwise the texels are replaced in place.
    if (atlas_->Width() != atlasW_ || atlas_->Height() != atlasH_) {
        atlasW_ = atlas_->Width();
        atlasH_ = atlas_->Height();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasW_, atlasH_, 0, GL_RED, GL_UNSIGNED_BYTE, atlas_->Pixels().data());
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlasW_, atlasH_, GL_RED, GL_UNSIGNED_BYTE, atlas_->Pixels().data());
    }
    atlasVersion_ = atlas_->Version();
}

void GlUiRenderer::Use(unsigned texture) {
    const int first = static_cast<int>(vertices_.size());
    // Only the last batch is extended, which keeps the list's drawing order: rectangle, text,
    // image, rectangle makes three batches. Call this before Quad, which adds to the last batch.
    if (batches_.empty() || batches_.back().texture != texture) batches_.push_back({texture, first, 0});
}

// shape is the element's rectangle: corners and fills are computed against it, even for glyphs.
void GlUiRenderer::Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                        const UiElement& e, bool atlas, const UiRect& shape) {
    // Corners are stored relative to the shape's centre: a shape at x = 100, 40 wide, gives local
    // x from -20 to 20.
    const float cx = shape.x + shape.width * 0.5f, cy = shape.y + shape.height * 0.5f;
    const float hw = shape.width * 0.5f, hh = shape.height * 0.5f;
    // The enum values have to match the cases in kUiFragment; fill 1 with origin 1, not clockwise,
    // packs to 10.
    const float fillCode = static_cast<float>(static_cast<int>(e.fill) * 8 + static_cast<int>(e.fillOrigin) * 2 +
                                              (e.fillClockwise ? 1 : 0));
    // Text gets neutral values, so an element's corner or fill settings cannot cut into its
    // glyphs.
    const float radius = e.kind == UiKind::Text ? 0.0f : e.cornerRadius;
    const float fill = e.kind == UiKind::Text ? 1.0f : e.fillAmount;
    const float code = e.kind == UiKind::Text ? 0.0f : fillCode;
    auto v = [&](float x, float y, float u, float vv) {
        vertices_.push_back({x, y, u, vv, e.colour.r, e.colour.g, e.colour.b, e.colour.a, x - cx, y - cy, hw, hh,
                             radius, atlas ? 1.0f : 0.0f, fill, code});
    };
    v(x0, y0, u0, v0);
    v(x1, y0, u1, v0);
    v(x1, y1, u1, v1);
    v(x0, y0, u0, v0);
    v(x1, y1, u1, v1);
    v(x0, y1, u0, v1);
    batches_.back().count += 6;
}

// Needs the regular font; callers get here only when atlas_ exists, which implies it.
Font& GlUiRenderer::FaceOf(const UiElement& e) { return e.bold && bold_ ? *bold_ : *font_; }

float GlUiRenderer::FittedSize(const RenderFrame& frame, const UiElement& e) {
    return static_cast<float>(FaceOf(e).FitPixelSize(frame.TextOf(e), e.fontSize, e.minFontSize, e.rect, e.wrap));
}

void GlUiRenderer::FitGroups(const RenderFrame& frame) {
    groupSizes_.clear();
    for (const UiElement& e : frame.ui) {
        // Only visible best-fit texts vote. Fitted sizes of 24, 18 and 30 in one group leave 18
        // for all of them.
        if (e.kind != UiKind::Text || e.fitGroup == 0 || e.minFontSize <= 0.0f || e.colour.a <= 0.0f) continue;
        const float size = FittedSize(frame, e);
        auto [it, added] = groupSizes_.emplace(e.fitGroup, size);
        if (!added && size < it->second) it->second = size;
    }
}

void GlUiRenderer::Render(const RenderFrame& frame, const GlTextureCache& textures, RenderStats& stats) {
    vertices_.clear();
    batches_.clear();
    const float s = GlyphAtlas::kSolidU;
    if (atlas_) FitGroups(frame);
    for (const UiElement& e : frame.ui) {
        const UiRect& r = e.rect;
        if (e.colour.a <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) continue;
        if (e.kind == UiKind::Text) {
            if (!atlas_) continue;
            glyphs_.clear();
            const bool bold = e.bold && bold_;
            float size = e.fontSize;
            // A group's size wins, even for a member without a minimum size of its own; then the
            // text's own fit, then its plain font size.
            if (auto group = groupSizes_.find(e.fitGroup); e.fitGroup != 0 && group != groupSizes_.end())
                size = group->second;
            else if (e.minFontSize > 0.0f)
                size = FittedSize(frame, e);
            FaceOf(e).Layout(frame.TextOf(e), size, r, e.alignH, e.alignV, e.wrap, glyphs_);
            Use(atlasTexture_);
            for (const PlacedGlyph& p : glyphs_) {
                const AtlasGlyph* g = atlas_->Get(p.codepoint, p.pixelSize, bold);
                if (!g) continue;
                const float x = p.x + static_cast<float>(g->offsetX), y = p.y + static_cast<float>(g->offsetY);
                const float w = static_cast<float>(g->width), h = static_cast<float>(g->height);
                Quad(x, y, x + w, y + h, static_cast<float>(g->x), static_cast<float>(g->y),
                     static_cast<float>(g->x) + w, static_cast<float>(g->y) + h, e, true, r);
            }
        } else if (e.kind == UiKind::Image && e.texture != 0) {
            Use(textures.Resolve(e.texture));
            // Flipping swaps the left and right u: 1 to 0 instead of 0 to 1.
            const float u0 = e.flipX ? 1.0f : 0.0f;
            Quad(r.x, r.y, r.x + r.width, r.y + r.height, u0, 0.0f, 1.0f - u0, 1.0f, e, false, r);
        } else {
            Use(atlasTexture_);
            // All four corners sample the same solid texel, so the colour comes from the element
            // alone. Images without a texture land here too.
            Quad(r.x, r.y, r.x + r.width, r.y + r.height, s, s, s, s, e, true, r);
        }
    }
    // Counts the whole list, skipped elements included, and is set even when nothing is drawn.
    stats.uiElements = static_cast<int>(frame.ui.size());
    if (vertices_.empty()) return;
    UploadAtlas();

    // Without depth testing, later elements cover earlier ones.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses its own factors so that an opaque target stays opaque: half-clear over 1 gives
    // 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    program_.Set("uScreen",
                 glm::vec2(static_cast<float>(frame.viewportWidth), static_cast<float>(frame.viewportHeight)));
    program_.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const std::size_t bytes = vertices_.size() * sizeof(Vertex);
    // Doubling leaves room to grow without reallocating each frame. A quad takes 6 vertices of 64
    // bytes, so a first frame of one quad needs 384 bytes and reserves 768.
    if (bytes > vboCapacity_) {
        vboCapacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    for (const Batch& b : batches_) {
        if (b.count == 0) continue;
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
        ++stats.drawCalls;
        stats.triangles += b.count / 3;
    }
    // Depth testing and culling stay off, so a later pass that needs them has to enable them.
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

} // namespace engine
