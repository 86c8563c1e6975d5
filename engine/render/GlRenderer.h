#pragma once
#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/GlProgram.h"
#include "engine/render/GlRenderTarget.h"
#include "engine/render/GlShadowMap.h"
#include "engine/render/GlTextureCache.h"
#include "engine/render/GlUiRenderer.h"
#include "engine/render/HiddenChanges.h"
#include "engine/render/InstanceBatches.h"
#include "engine/render/Renderer.h"

namespace engine {

class Window;

// OpenGL 3.3 core backend. Draws into its own frame buffer (so screenshots work even for a
// hidden window): sky gradient, shadow-mapped lit meshes, sprites, then the UI; Present()
// copies that to the window (anti-aliased by the frame's samples, but for a software
// rasteriser). Mesh instances are grouped by (mesh, shading, blending) and each
// group is one instanced draw call; meshes outside the camera's view are not drawn, nor are
// casters outside the light's volume drawn into the shadow map. A frame that shows what the last
// one drew is neither drawn nor presented again: a still screen costs no drawing at all.
class GlRenderer final : public Renderer {
public:
    // Needs the window's GL context current. Null (and a log line) when shaders or frame
    // buffers cannot be made; the caller falls back to the null renderer.
    static std::unique_ptr<GlRenderer> Create(Window* window);
    ~GlRenderer() override;

    void BeginFrame() override;
    void Render(const RenderFrame& frame) override;
    void Present() override;
    bool ReadPixels(Image& out) override;
    TextureInfo LoadTexture(const std::string& path) override;
    const RenderStats& Stats() const override { return stats_; }
    const char* Name() const override { return "opengl"; }
    void Redraw() override { drawnValid_ = false; }
    Font* GetFont() { return ui_ ? ui_->GetFont() : nullptr; }
    // True on a software rasteriser (llvmpipe and the like), which draws without anti-aliasing.
    bool softwareRasteriser() const { return softwareRasteriser_; }

private:
    struct MeshBuffers {
        unsigned vao = 0, vbo = 0;
        int vertexCount = 0;
    };

    explicit GlRenderer(Window* window);
    bool Init();
    void UploadInstances();
    void ShadowPass(const RenderFrame& frame, const glm::mat4& lightViewProj);
    glm::mat4 FitShadowMap(const RenderFrame& frame, float& texelWorld, glm::mat4& casters);
    void SkyPass(const RenderFrame& frame, const glm::mat4& viewProj);
    void MeshPass(const RenderFrame& frame, const glm::mat4& viewProj, const glm::mat4& lightViewProj, float texelWorld,
                  bool transparent);
    void SpritePass(const RenderFrame& frame, const glm::mat4& viewProj);
    void DrawGroup(MeshId mesh, const InstanceGroup& group);
    void BindInstances(const MeshBuffers& mesh, int firstInstance);

    Window* window_;
    RenderStats stats_;
    GlProgram meshProgram_, depthProgram_, skyProgram_, spriteProgram_;
    std::unique_ptr<GlTextureCache> textures_;
    std::unique_ptr<GlUiRenderer> ui_;
    std::array<MeshBuffers, kMeshCount> meshes_{};
    unsigned instanceVbo_ = 0, emptyVao_ = 0;
    std::size_t instanceCapacity_ = 0;
    GlRenderTarget target_;
    GlShadowMap shadow_;
    int shadowEdge_ = 0;                           // the map's edge this frame
    glm::ivec4 shadowRegion_{0, 0, 0, 0};          // texels of the map drawn this frame
    glm::vec4 shadowArea_{0.0f, 0.0f, 1.0f, 1.0f}; // where receivers read it this frame
    bool rendered_ = false;
    // Whether `frame`, laid out in batches_, shows what the target holds.
    bool ShowsDrawn(const RenderFrame& frame, const glm::mat4& viewProj, const glm::mat4& lightViewProj,
                    float texelWorld);
    // Keeps what this frame drew for the comparison with the next one.
    void KeepDrawn(const RenderFrame& frame, const glm::mat4& lightViewProj);

    // What the target holds: the frame but for its meshes, and the instances drawn of those.
    RenderFrame drawn_;
    InstanceBatches drawnBatches_;
    glm::mat4 drawnLight_{1.0f};
    HiddenChanges hidden_;
    bool drawnValid_ = false;
    bool unchanged_ = false;               // this frame showed what the target holds
    int shownWidth_ = 0, shownHeight_ = 0; // the window's size at the last present
    bool softwareRasteriser_ = false;
    InstanceBatches batches_; // reused every frame
};

} // namespace engine
