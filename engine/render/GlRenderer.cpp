/*
 * Draws a frame description with OpenGL into an off-screen target, which Present then shows in the
 * window. Render sorts the frame into instance batches, leaves the target alone if it already
 * holds the same picture, and otherwise uploads the instances and runs the shadow, sky, opaque,
 * sprite, transparent and UI passes. All mesh and sprite draws read one shared instance buffer, so
 * the upload comes before the first pass. What was drawn is kept for comparison with the next
 * frame. Per frame the order is BeginFrame, Render, Present, with the GL context current
 * throughout.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <epoxy/gl.h>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/MeshData.h"
#include "engine/render/Window.h"

namespace engine {
std::unique_ptr<GlRenderer> GlRenderer::Create(Window* window) {
    std::unique_ptr<GlRenderer> r(new GlRenderer(window));
    if (!r->Init()) {
        Log::Error("GlRenderer: initialisation failed, use the null renderer");
        return nullptr;
    }
    return r;
}

GlRenderer::GlRenderer(Window* window) : window_(window) {}

// The UI renderer and texture cache go first, while the context they drew with is still there.
// Zero names are skipped, so a renderer whose Init stopped halfway can be destroyed too.
GlRenderer::~GlRenderer() {
    ui_.reset();
    textures_.reset();
    for (MeshBuffers& m : meshes_) {
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
    }
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

// Stops at the first program that fails to build. On any false return Create destroys the
// half-made renderer and gives its caller null.
bool GlRenderer::Init() {
    if (!meshProgram_.Build("mesh", GlShaderSources::kMeshVertex, GlShaderSources::kMeshFragment) ||
        !depthProgram_.Build("depth", GlShaderSources::kDepthVertex, GlShaderSources::kDepthFragment) ||
        !skyProgram_.Build("sky", GlShaderSources::kSkyVertex, GlShaderSources::kSkyFragment) ||
        !spriteProgram_.Build("sprite", GlShaderSources::kSpriteVertex, GlShaderSources::kSpriteFragment)) {
        return false;
    }
    // On a software rasteriser every sample is rasterised and written by the CPU: four samples
    // cost the frame rate several times over (llvmpipe here: 71 fps without, 13 with, for the
    // same scene). It draws without anti-aliasing.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, and a std::string must not be built from a null pointer.
    const std::string rasteriser = name ? name : "";
    for (const char* software : {"llvmpipe", "softpipe", "swrast"})
        if (rasteriser.find(software) != std::string::npos) softwareRasteriser_ = true;
    if (softwareRasteriser_) Log::Info("GlRenderer: " + rasteriser + " rasterises in software, no anti-aliasing");
    textures_ = std::make_unique<GlTextureCache>();
    ui_ = std::make_unique<GlUiRenderer>(Font::OpenDefault(), Font::OpenDefault(true));
    if (!ui_->Init()) return false;

    glGenBuffers(1, &instanceVbo_);
    // The loop index is the MeshId value, so DrawGroup can find a mesh's buffers by casting its
    // id.
    for (int i = 0; i < kMeshCount; ++i) {
        const MeshData data = MeshData::Build(static_cast<MeshId>(i));
        MeshBuffers& m = meshes_[static_cast<std::size_t>(i)];
        m.vertexCount = static_cast<int>(data.vertices.size());
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        // Locations 2 to 7 advance once per instance instead of once per vertex. They are only
        // enabled here; BindInstances points them into the instance buffer before each draw.
        for (GLuint a = 2; a <= 7; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }
    glBindVertexArray(0);
    // Has no attributes enabled. The sky draw reads no buffers, but a core profile still demands a
    // bound vertex array.
    glGenVertexArrays(1, &emptyVao_);

    shadow_.Init();
    // GL keeps an error flag until it is read, so this one check covers all the calls above, and
    // also an error left unread from before Init.
    const GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        Log::Error("GlRenderer: GL error " + std::to_string(err) + " during set-up");
        return false;
    }
    return true;
}

// Render sets the flag again if the frame needs no drawing, and Present reads it, so it must be
// cleared before Render.
void GlRenderer::BeginFrame() { unchanged_ = false; }

// The storage is made once (and again only to grow); each frame writes into it, so the driver
// never holds a trail of orphaned buffers.
void GlRenderer::UploadInstances() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const std::vector<InstanceData>& instances = batches_.instances();
    const std::size_t bytes = instances.size() * sizeof(InstanceData);
    // Grows to one and a half times the need, with a floor of 4096 bytes, so a slowly growing
    // scene does not reallocate each frame. A need of 6000 bytes that does not fit reserves 9000;
    // one of 1000 reserves 4096. The old contents are lost, which is harmless because all
    // instances are written below.
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max<std::size_t>(bytes * 3 / 2, 4096);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

// Selects a group by moving the attribute pointers to its first instance, so the draw itself can
// start at instance 0. The pointers are stored in the mesh's vertex array and still hold the last
// group's offsets, hence they are set again for every draw.
void GlRenderer::BindInstances(const MeshBuffers& mesh, int firstInstance) {
    glBindVertexArray(mesh.vao);
    // glVertexAttribPointer records the buffer bound at the time of the call, so this must come
    // before the pointers are set.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const std::size_t base = static_cast<std::size_t>(firstInstance) * sizeof(InstanceData);
    const GLsizei stride = sizeof(InstanceData);
    // A matrix attribute takes four locations, one per column. The columns are read from the very
    // start of InstanceData, so the matrix has to stay its first member.
    for (GLuint c = 0; c < 4; ++c) {
        glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + c * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(InstanceData, colour)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(InstanceData, emission)));
}

void GlRenderer::DrawGroup(MeshId mesh, const InstanceGroup& group) {
    if (group.count == 0) return;
    const MeshBuffers& m = meshes_[static_cast<std::size_t>(mesh)];
    BindInstances(m, group.first);
    glDrawArraysInstanced(GL_TRIANGLES, 0, m.vertexCount, group.count);
    ++stats_.drawCalls;
    // The cast widens the first factor, so the product is computed in 64 bits. A mesh of 36
    // vertices drawn 10 times adds 12 * 10 = 120 triangles.
    stats_.triangles += static_cast<std::int64_t>(m.vertexCount / 3) * group.count;
}

void GlRenderer::ShadowPass(const RenderFrame& frame, const glm::mat4& lightViewProj) {
    // Edge and region are members set by FitShadowMap, which must have run for this frame.
    shadow_.BeginPass(shadowEdge_, shadowRegion_);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, by the surface's slope and by a constant, so
    // lit surfaces do not shadow themselves.
    glPolygonOffset(1.5f, 3.0f);
    depthProgram_.Use();
    depthProgram_.Set("uLightViewProj", lightViewProj);
    // DrawGroup counts into the shared total, so the shadow pass's share is the difference from
    // this value.
    const int before = stats_.drawCalls;
    // Back faces of closed meshes lie behind their front faces as the light sees them, so they
    // never reach the map: culling them halves the fill. Quads are seen from both sides.
    for (int mesh = 0; mesh < kMeshCount; ++mesh) {
        if (static_cast<MeshId>(mesh) == MeshId::Quad)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        DrawGroup(static_cast<MeshId>(mesh), batches_.casters(static_cast<MeshId>(mesh)));
    }
    glDisable(GL_CULL_FACE);
    stats_.shadowDrawCalls = stats_.drawCalls - before;
    glDisable(GL_POLYGON_OFFSET_FILL);
    shadow_.EndPass();
    (void)frame;
}

// The light frustum around the view's shadowed slice; `casters` is the part of it whose casters
// can reach the texels the slice covers.
glm::mat4 GlRenderer::FitShadowMap(const RenderFrame& frame, float& texelWorld, glm::mat4& casters) {
    // Comes first because it fills shadowRegion_, which the readable area and the crop below are
    // computed from, together with the edge. Both the shadow and mesh passes use the whole matrix;
    // the crop only serves to select casters.
    const glm::mat4 whole = GlShadowMap::LightViewProjection(frame, texelWorld, &shadowRegion_);
    shadowEdge_ = GlShadowMap::EdgeFor(frame);
    shadowArea_ = GlShadowMap::ReadableArea(shadowRegion_, shadowEdge_);
    casters = GlShadowMap::Crop(whole, shadowRegion_, shadowEdge_);
    return whole;
}

void GlRenderer::SkyPass(const RenderFrame& frame, const glm::mat4& viewProj) {
    if (!frame.sky.enabled) return;
    // The sky neither tests nor writes depth, so it has to be drawn before the meshes or it would
    // cover them.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    skyProgram_.Use();
    skyProgram_.Set("uInvViewProj", glm::inverse(viewProj));
    skyProgram_.Set("uTop", frame.sky.top);
    skyProgram_.Set("uHorizon", frame.sky.horizon);
    skyProgram_.Set("uBottom", frame.sky.bottom);
    skyProgram_.Set("uFogOn", frame.fog.enabled ? 1 : 0);
    skyProgram_.Set("uFogColour", frame.fog.colour);
    skyProgram_.Set("uFogBelow", frame.fog.belowHorizon ? 1 : 0);
    glBindVertexArray(emptyVao_);
    // Three vertices without any attributes: the vertex shader has to make the positions itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    ++stats_.triangles;
    glDepthMask(GL_TRUE);
}

// Runs twice per frame. The opaque run writes depth; the transparent run blends and only tests
// depth, so a transparent surface does not block another drawn after it.
void GlRenderer::MeshPass(const RenderFrame& frame, const glm::mat4& viewProj, const glm::mat4& lightViewProj,
                          float texelWorld, bool transparent) {
    const DirectionalLightDesc& light = frame.light;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(transparent ? GL_FALSE : GL_TRUE);
    if (transparent) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that blending does not thin out an opaque target: alpha 0.5
        // over 1 gives 0.5 + 1 * 0.5 = 1, whereas GL_SRC_ALPHA for both would give 0.25 + 0.5 =
        // 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    meshProgram_.Use();
    meshProgram_.Set("uViewProj", viewProj);
    meshProgram_.Set("uLightViewProj", lightViewProj);
    // One and a half shadow texels in world units: a texel of 0.02 gives 0.03. Without shadows
    // texelWorld is 0 and so is the offset.
    meshProgram_.Set("uNormalOffset", texelWorld * 1.5f);
    glm::vec3 toLight = -light.direction;
    // Normalising a vector of zero length would give NaN, so a light without a direction shines
    // from straight above.
    toLight = glm::length(toLight) > 1e-5f ? glm::normalize(toLight) : glm::vec3(0.0f, 1.0f, 0.0f);
    meshProgram_.Set("uToLight", toLight);
    meshProgram_.Set("uLightColour", light.colour * light.intensity);
    meshProgram_.Set("uAmbient", light.ambient);
    meshProgram_.Set("uCameraPos", frame.camera.position);
    const int shadowMode = light.shadowType == ShadowType::None ? 0 : light.shadowType == ShadowType::Hard ? 1 : 2;
    meshProgram_.Set("uShadowMode", shadowMode);
    meshProgram_.Set("uShadowStrength", std::clamp(light.shadowStrength, 0.0f, 1.0f));
    // The size is 0 as long as there is no map, and the test avoids dividing by it.
    meshProgram_.Set("uShadowTexel", shadow_.size() > 0 ? 1.0f / static_cast<float>(shadow_.size()) : 0.0f);
    meshProgram_.Set("uShadowArea", shadowArea_);
    meshProgram_.Set("uShadowMap", 1);
    meshProgram_.Set("uFogOn", frame.fog.enabled ? 1 : 0);
    meshProgram_.Set("uFogColour", frame.fog.colour);
    meshProgram_.Set("uFogStart", frame.fog.start);
    meshProgram_.Set("uFogEnd", frame.fog.end);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow_.texture());
    // A sampler object overrides the filter and compare settings of the texture on its unit, so
    // one depth texture serves both hard and soft shadows. It is unbound after the loop, or it
    // would also govern whatever is bound to unit 1 next.
    glBindSampler(1, shadow_.sampler(shadowMode == 1));
    // Matches neither 0 nor 1, so the first group drawn sets the uniform; after that it is set
    // only when the value changes.
    int unlit = -1;
    for (int key = 0; key < InstanceBatches::kGroupCount; ++key) {
        const InstanceGroup& g = batches_.group(key);
        if (g.count == 0 || InstanceBatches::Transparent(key) != transparent) continue;
        if (static_cast<int>(InstanceBatches::Unlit(key)) != unlit) {
            unlit = InstanceBatches::Unlit(key) ? 1 : 0;
            meshProgram_.Set("uUnlit", unlit);
        }
        // Quads are seen from both sides; closed meshes hide their back faces.
        if (InstanceBatches::MeshOf(key) == MeshId::Quad)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        DrawGroup(InstanceBatches::MeshOf(key), g);
    }
    glBindSampler(1, 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void GlRenderer::SpritePass(const RenderFrame& frame, const glm::mat4& viewProj) {
    if (frame.sprites.empty()) return;
    glEnable(GL_DEPTH_TEST);
    // Sprites are hidden by opaque meshes in front of them but leave no depth, so they do not cut
    // holes into each other or into the transparent meshes drawn later.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    spriteProgram_.Use();
    spriteProgram_.Set("uViewProj", viewProj);
    spriteProgram_.Set("uTexture", 0);
    spriteProgram_.Set("uCameraPos", frame.camera.position);
    spriteProgram_.Set("uFogOn", frame.fog.enabled ? 1 : 0);
    spriteProgram_.Set("uFogColour", frame.fog.colour);
    spriteProgram_.Set("uFogStart", frame.fog.start);
    spriteProgram_.Set("uFogEnd", frame.fog.end);
    glActiveTexture(GL_TEXTURE0);
    const std::size_t n = frame.sprites.size();
    // Textures A, A, B, A make three calls, for sprites 0-1, 2 and 3. Sprite i must be instance
    // spriteFirst() + i in the batches, as the ranges are taken straight from positions in
    // frame.sprites.
    for (std::size_t begin = 0; begin < n;) {
        // Sprites keep their order (they blend); consecutive ones with one texture share a call.
        std::size_t end = begin + 1;
        while (end < n && frame.sprites[end].texture == frame.sprites[begin].texture) ++end;
        glBindTexture(GL_TEXTURE_2D, textures_->Resolve(frame.sprites[begin].texture));
        DrawGroup(MeshId::Quad,
                  InstanceGroup{batches_.spriteFirst() + static_cast<int>(begin), static_cast<int>(end - begin)});
        begin = end;
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void GlRenderer::Render(const RenderFrame& frame) {
    // A viewport of zero size still gets a target of at least one pixel each way.
    const int w = std::max(1, frame.viewportWidth), h = std::max(1, frame.viewportHeight);
    ++stats_.frames;
    const glm::mat4 viewProj = frame.camera.Projection(frame.Aspect()) * frame.camera.View();
    float texelWorld = 0.0f;
    glm::mat4 lightViewProj(1.0f);
    const bool shadows = frame.light.shadowType != ShadowType::None;
    glm::mat4 casterVolume(1.0f);
    if (shadows) lightViewProj = FitShadowMap(frame, texelWorld, casterVolume);
    // Must precede ShowsDrawn, which compares these batches with the ones last drawn. Without
    // shadows no caster volume is passed.
    batches_.Build(frame, viewProj, shadows ? &casterVolume : nullptr);
    stats_.meshInstances = static_cast<int>(frame.meshes.size());
    stats_.culledInstances = batches_.culled();
    stats_.culledCasters = batches_.culledCasters();
    // A menu sitting still, a paused level: the target already holds this picture.
    if (ShowsDrawn(frame, viewProj, lightViewProj, texelWorld)) {
        unchanged_ = true;
        ++stats_.unchangedFrames;
        return;
    }
    // Reset only past the early return, so an unchanged frame keeps reporting the draw calls and
    // triangles of the picture on show.
    stats_.unchangedFrames = 0;
    stats_.drawCalls = 0;
    stats_.shadowDrawCalls = 0;
    stats_.triangles = 0;
    // Stays false until KeepDrawn. If Ensure fails, the next frame is not taken for a picture the
    // target may no longer hold.
    drawnValid_ = false;
    if (!target_.Ensure(w, h, softwareRasteriser_ ? 0 : frame.msaaSamples)) return;
    UploadInstances();
    if (shadows) ShadowPass(frame, lightViewProj);

    target_.BindForDrawing();
    glViewport(0, 0, w, h);
    glClearColor(frame.clearColour.r, frame.clearColour.g, frame.clearColour.b, frame.clearColour.a);
    // glClear obeys the depth mask; with it off the old depth would remain.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SkyPass(frame, viewProj);
    // Opaque meshes come first to lay down the depth that sprites and transparent meshes are
    // tested against.
    MeshPass(frame, viewProj, lightViewProj, texelWorld, false);
    SpritePass(frame, viewProj);
    MeshPass(frame, viewProj, lightViewProj, texelWorld, true);
    ui_->Render(frame, *textures_, stats_);

    target_.Resolve();
    glBindVertexArray(0);
    rendered_ = true;
    KeepDrawn(frame, lightViewProj);
}

bool GlRenderer::ShowsDrawn(const RenderFrame& frame, const glm::mat4& viewProj, const glm::mat4& lightViewProj,
                            float texelWorld) {
    const RenderFrame& d = drawn_;
    // The comparison is exact, and drawnValid_ leads so that stale data is not consulted. Meshes
    // are missing here because the batches stand for them below. Any new frame field that affects
    // the picture must be added here and in KeepDrawn.
    const bool sameView = drawnValid_ && frame.viewportWidth == d.viewportWidth &&
                          frame.viewportHeight == d.viewportHeight && frame.msaaSamples == d.msaaSamples &&
                          frame.clearColour == d.clearColour && frame.camera == d.camera && frame.light == d.light &&
                          frame.fog == d.fog && frame.sky == d.sky && lightViewProj == drawnLight_ &&
                          frame.ui == d.ui && frame.textPool == d.textPool && frame.sprites == d.sprites;
    if (!sameView) return false;
    if (batches_.SameDraws(drawnBatches_)) return true;
    // The soft shadows' filter and the receivers' normal offset reach a few texels past a caster.
    return hidden_.Hidden(frame, viewProj, 4.0f * texelWorld, batches_, drawnBatches_);
}

void GlRenderer::KeepDrawn(const RenderFrame& frame, const glm::mat4& lightViewProj) {
    // Copies into kept room, and the batches trade places: no allocation once warm.
    RenderFrame& d = drawn_;
    d.viewportWidth = frame.viewportWidth;
    d.viewportHeight = frame.viewportHeight;
    d.msaaSamples = frame.msaaSamples;
    d.clearColour = frame.clearColour;
    d.camera = frame.camera;
    d.light = frame.light;
    d.fog = frame.fog;
    d.sky = frame.sky;
    d.sprites = frame.sprites;
    d.ui = frame.ui;
    d.textPool = frame.textPool;
    drawnLight_ = lightViewProj;
    // After this batches_ holds an older frame's data, so the swap must follow the last pass that
    // draws from it. The next Build refills it.
    std::swap(batches_, drawnBatches_);
    drawnValid_ = true;
}

void GlRenderer::Present() {
    // Without a window frames are still drawn and can be fetched with ReadPixels.
    if (!window_ || !rendered_) return;
    const int w = window_->Width(), h = window_->Height();
    // The window still shows the picture, unless it was uncovered or resized since.
    const bool exposed = window_->TakeExposed();
    // Skipping needs all of these: the same picture, no exposure, and the size last blitted to.
    if (unchanged_ && !exposed && w == shownWidth_ && h == shownHeight_) return;
    shownWidth_ = w;
    shownHeight_ = h;
    target_.BlitToWindow(w, h);
    window_->SwapBuffers();
}

// Reads the resolved target rather than the window, so it works without Present. Before the first
// drawn frame it returns false and leaves out untouched.
bool GlRenderer::ReadPixels(Image& out) {
    if (!rendered_) return false;
    target_.ReadPixels(out);
    return true;
}

// The cache is made in Init, so this relies on Create having succeeded.
TextureInfo GlRenderer::LoadTexture(const std::string& path) { return textures_->Load(path); }

} // namespace engine
