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
#include "engine/render/Renderer.h"

namespace engine {

class Window;

struct GlRendererConfig {
    int msaaSamples = 4; // 0 or 1 turns anti-aliasing off
};

// OpenGL 3.3 core backend. Draws into its own frame buffer (so screenshots work even for a
// hidden window): sky gradient, shadow-mapped lit meshes, sprites, then the UI; Present()
// copies that to the window. Mesh instances are grouped by (mesh, shading, blending, shadow
// casting) and each group is one instanced draw call.
class GlRenderer final : public Renderer {
public:
    // Needs the window's GL context current. Null (and a log line) when shaders or frame
    // buffers cannot be made; the caller falls back to the null renderer.
    static std::unique_ptr<GlRenderer> Create(Window* window, const GlRendererConfig& config = {});
    ~GlRenderer() override;

    void BeginFrame() override;
    void Render(const RenderFrame& frame) override;
    void Present() override;
    bool ReadPixels(Image& out) override;
    TextureInfo LoadTexture(const std::string& path) override;
    const RenderStats& Stats() const override { return stats_; }
    const char* Name() const override { return "opengl"; }
    Font* GetFont() { return ui_ ? ui_->GetFont() : nullptr; }

private:
    struct InstanceData {
        glm::mat4 model;
        glm::vec4 colour;
        glm::vec4 emission;
    };
    struct MeshBuffers {
        unsigned vao = 0, vbo = 0;
        int vertexCount = 0;
    };
    struct Group {
        int first = 0, count = 0;
    };
    static constexpr int kGroupCount = kMeshCount * 8;

    explicit GlRenderer(Window* window, const GlRendererConfig& config);
    bool Init();
    void BuildInstances(const RenderFrame& frame);
    void ShadowPass(const RenderFrame& frame, const glm::mat4& lightViewProj);
    void SkyPass(const RenderFrame& frame, const glm::mat4& viewProj);
    void MeshPass(const RenderFrame& frame, const glm::mat4& viewProj, const glm::mat4& lightViewProj, float texelWorld,
                  bool transparent);
    void SpritePass(const RenderFrame& frame, const glm::mat4& viewProj);
    void DrawGroup(MeshId mesh, const Group& group);
    void BindInstances(const MeshBuffers& mesh, int firstInstance);

    Window* window_;
    GlRendererConfig config_;
    RenderStats stats_;
    GlProgram meshProgram_, depthProgram_, skyProgram_, spriteProgram_;
    std::unique_ptr<GlTextureCache> textures_;
    std::unique_ptr<GlUiRenderer> ui_;
    std::array<MeshBuffers, kMeshCount> meshes_{};
    unsigned instanceVbo_ = 0, emptyVao_ = 0;
    std::size_t instanceCapacity_ = 0;
    GlRenderTarget target_;
    GlShadowMap shadow_;
    bool rendered_ = false;
    // Reused every frame.
    std::vector<InstanceData> instances_;
    std::array<Group, kGroupCount> groups_{};
    std::vector<int> groupOf_;
    int spriteFirst_ = 0;
};

} // namespace engine
