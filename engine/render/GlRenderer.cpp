#include "engine/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/MeshData.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

int GroupKey(const MeshInstance& m) {
    const bool transparent = m.colour.a < 0.999f;
    return static_cast<int>(m.mesh) * 8 + static_cast<int>(m.shading) * 4 + (transparent ? 2 : 0) +
           (m.castsShadow && !transparent ? 1 : 0);
}
MeshId MeshOfKey(int key) { return static_cast<MeshId>(key / 8); }
bool UnlitKey(int key) { return (key & 4) != 0; }
bool TransparentKey(int key) { return (key & 2) != 0; }
bool CastsKey(int key) { return (key & 1) != 0; }

} // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(Window* window, const GlRendererConfig& config) {
    std::unique_ptr<GlRenderer> r(new GlRenderer(window, config));
    if (!r->Init()) {
        Log::Error("GlRenderer: initialisation failed, use the null renderer");
        return nullptr;
    }
    return r;
}

GlRenderer::GlRenderer(Window* window, const GlRendererConfig& config) : window_(window), config_(config) {}

GlRenderer::~GlRenderer() {
    ui_.reset();
    textures_.reset();
    for (MeshBuffers& m : meshes_) {
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
    }
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    if (sceneColour_) glDeleteRenderbuffers(1, &sceneColour_);
    if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
    if (resolveColour_) glDeleteTextures(1, &resolveColour_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    if (hardSampler_) glDeleteSamplers(1, &hardSampler_);
    if (softSampler_) glDeleteSamplers(1, &softSampler_);
}

bool GlRenderer::Init() {
    if (!meshProgram_.Build("mesh", GlShaderSources::kMeshVertex, GlShaderSources::kMeshFragment) ||
        !depthProgram_.Build("depth", GlShaderSources::kDepthVertex, GlShaderSources::kDepthFragment) ||
        !skyProgram_.Build("sky", GlShaderSources::kSkyVertex, GlShaderSources::kSkyFragment) ||
        !spriteProgram_.Build("sprite", GlShaderSources::kSpriteVertex, GlShaderSources::kSpriteFragment)) {
        return false;
    }
    textures_ = std::make_unique<GlTextureCache>();
    ui_ = std::make_unique<GlUiRenderer>(Font::OpenDefault());
    if (!ui_->Init()) return false;

    glGenBuffers(1, &instanceVbo_);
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
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        for (GLuint a = 2; a <= 7; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }
    glBindVertexArray(0);
    glGenVertexArrays(1, &emptyVao_);

    glGenSamplers(1, &hardSampler_);
    glGenSamplers(1, &softSampler_);
    const float border[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (GLuint s : {hardSampler_, softSampler_}) {
        const GLint filter = s == hardSampler_ ? GL_NEAREST : GL_LINEAR;
        glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, filter);
        glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, filter);
        glSamplerParameteri(s, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glSamplerParameteri(s, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        glSamplerParameterfv(s, GL_TEXTURE_BORDER_COLOR, border);
        glSamplerParameteri(s, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glSamplerParameteri(s, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    glGenFramebuffers(1, &shadowFbo_);
    const GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        Log::Error("GlRenderer: GL error " + std::to_string(err) + " during set-up");
        return false;
    }
    return true;
}

bool GlRenderer::EnsureTargets(int width, int height) {
    if (width == targetW_ && height == targetH_ && sceneFbo_) return true;
    if (sceneFbo_) {
        glDeleteFramebuffers(1, &sceneFbo_);
        glDeleteFramebuffers(1, &resolveFbo_);
        glDeleteRenderbuffers(1, &sceneColour_);
        glDeleteRenderbuffers(1, &sceneDepth_);
        glDeleteTextures(1, &resolveColour_);
    }
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const int samples = std::clamp(config_.msaaSamples <= 1 ? 0 : config_.msaaSamples, 0, maxSamples);
    glGenRenderbuffers(1, &sceneColour_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColour_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &sceneDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &sceneFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    const bool sceneOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    glGenTextures(1, &resolveColour_);
    glBindTexture(GL_TEXTURE_2D, resolveColour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveColour_, 0);
    const bool resolveOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!sceneOk || !resolveOk) {
        Log::Error("GlRenderer: frame buffer " + std::to_string(width) + "x" + std::to_string(height) + " incomplete");
        targetW_ = targetH_ = 0;
        return false;
    }
    targetW_ = width;
    targetH_ = height;
    return true;
}

void GlRenderer::EnsureShadowMap(int size) {
    if (size == shadowSize_) return;
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("GlRenderer: shadow map " + std::to_string(size) + " incomplete");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    shadowSize_ = size;
}

void GlRenderer::BeginFrame() {
    stats_.drawCalls = 0;
    stats_.shadowDrawCalls = 0;
    stats_.triangles = 0;
}

// Counting sort of the instances into their groups, sprites appended after the meshes.
void GlRenderer::BuildInstances(const RenderFrame& frame) {
    groups_.fill(Group{});
    groupOf_.resize(frame.meshes.size());
    for (std::size_t i = 0; i < frame.meshes.size(); ++i) {
        const int key = GroupKey(frame.meshes[i]);
        groupOf_[i] = key;
        ++groups_[static_cast<std::size_t>(key)].count;
    }
    int offset = 0;
    for (Group& g : groups_) {
        g.first = offset;
        offset += g.count;
        g.count = 0;
    }
    spriteFirst_ = offset;
    instances_.resize(static_cast<std::size_t>(offset) + frame.sprites.size());
    for (std::size_t i = 0; i < frame.meshes.size(); ++i) {
        const MeshInstance& m = frame.meshes[i];
        Group& g = groups_[static_cast<std::size_t>(groupOf_[i])];
        instances_[static_cast<std::size_t>(g.first + g.count++)] = {m.model, m.colour, glm::vec4(m.emission, 0.0f)};
    }
    // Blended groups are drawn far to near so what is behind shows through what is in front.
    const glm::vec3 eye = frame.camera.position;
    for (int key = 0; key < kGroupCount; ++key) {
        const Group& g = groups_[static_cast<std::size_t>(key)];
        if (!TransparentKey(key) || g.count < 2) continue;
        auto begin = instances_.begin() + g.first;
        std::sort(begin, begin + g.count, [&eye](const InstanceData& a, const InstanceData& b) {
            const glm::vec3 da = glm::vec3(a.model[3]) - eye, db = glm::vec3(b.model[3]) - eye;
            return glm::dot(da, da) > glm::dot(db, db);
        });
    }
    for (std::size_t i = 0; i < frame.sprites.size(); ++i) {
        const SpriteInstance& s = frame.sprites[i];
        instances_[static_cast<std::size_t>(spriteFirst_) + i] = {s.model, s.colour, glm::vec4(0.0f)};
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const std::size_t bytes = instances_.size() * sizeof(InstanceData);
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max<std::size_t>(bytes * 3 / 2, 4096);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    } else {
        // Orphan the old storage so the driver need not wait for last frame's draws.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

void GlRenderer::BindInstances(const MeshBuffers& mesh, int firstInstance) {
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const std::size_t base = static_cast<std::size_t>(firstInstance) * sizeof(InstanceData);
    const GLsizei stride = sizeof(InstanceData);
    for (GLuint c = 0; c < 4; ++c) {
        glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + c * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(InstanceData, colour)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(InstanceData, emission)));
}

void GlRenderer::DrawGroup(MeshId mesh, const Group& group) {
    const MeshBuffers& m = meshes_[static_cast<std::size_t>(mesh)];
    BindInstances(m, group.first);
    glDrawArraysInstanced(GL_TRIANGLES, 0, m.vertexCount, group.count);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<std::int64_t>(m.vertexCount / 3) * group.count;
}

// An orthographic light frustum around the part of the view that gets shadows, moved only in
// whole shadow texels so edges do not crawl while the camera follows the player.
glm::mat4 GlRenderer::LightViewProjection(const RenderFrame& frame, float& texelWorld) const {
    const CameraDesc& cam = frame.camera;
    const float farPlane = std::min(cam.farPlane, std::max(cam.nearPlane + 1.0f, frame.light.shadowDistance));
    const glm::mat4 slice = glm::perspective(glm::radians(cam.fieldOfViewDegrees), frame.Aspect(), cam.nearPlane, farPlane);
    const glm::mat4 inv = glm::inverse(slice * cam.View());
    glm::vec3 corners[8];
    glm::vec3 centre(0.0f);
    for (int i = 0; i < 8; ++i) {
        glm::vec4 p = inv * glm::vec4((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f, 1.0f);
        corners[i] = glm::vec3(p) / p.w;
        centre += corners[i] / 8.0f;
    }
    float radius = 0.0f;
    for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
    radius = std::ceil(radius * 8.0f) / 8.0f;
    glm::vec3 dir = frame.light.direction;
    dir = glm::length(dir) > 1e-5f ? glm::normalize(dir) : glm::vec3(0.0f, -1.0f, 0.0f);
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    texelWorld = 2.0f * radius / static_cast<float>(ShadowMapSize(frame.light.shadowResolution));
    const glm::mat4 rot = glm::lookAt(glm::vec3(0.0f), dir, up);
    glm::vec3 ls = glm::vec3(rot * glm::vec4(centre, 1.0f));
    ls.x = std::floor(ls.x / texelWorld) * texelWorld;
    ls.y = std::floor(ls.y / texelWorld) * texelWorld;
    centre = glm::vec3(glm::inverse(rot) * glm::vec4(ls, 1.0f));
    const float behind = 60.0f; // casters outside the view slice (tall blocks) still throw shadows
    const glm::mat4 view = glm::lookAt(centre - dir * (radius + behind), centre, up);
    const glm::mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.1f, 2.0f * radius + behind);
    return proj * view;
}

void GlRenderer::ShadowPass(const RenderFrame& frame, const glm::mat4& lightViewProj) {
    EnsureShadowMap(ShadowMapSize(frame.light.shadowResolution));
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    depthProgram_.Use();
    depthProgram_.Set("uLightViewProj", lightViewProj);
    const int before = stats_.drawCalls;
    for (int key = 0; key < kGroupCount; ++key) {
        const Group& g = groups_[static_cast<std::size_t>(key)];
        if (g.count > 0 && CastsKey(key)) DrawGroup(MeshOfKey(key), g);
    }
    stats_.shadowDrawCalls = stats_.drawCalls - before;
    glDisable(GL_POLYGON_OFFSET_FILL);
    (void)frame;
}

void GlRenderer::SkyPass(const RenderFrame& frame, const glm::mat4& viewProj) {
    if (!frame.sky.enabled) return;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    skyProgram_.Use();
    skyProgram_.Set("uInvViewProj", glm::inverse(viewProj));
    skyProgram_.Set("uTop", frame.sky.top);
    skyProgram_.Set("uHorizon", frame.sky.horizon);
    skyProgram_.Set("uBottom", frame.sky.bottom);
    skyProgram_.Set("uFogOn", frame.fog.enabled ? 1 : 0);
    skyProgram_.Set("uFogColour", frame.fog.colour);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    ++stats_.triangles;
    glDepthMask(GL_TRUE);
}

void GlRenderer::MeshPass(const RenderFrame& frame, const glm::mat4& viewProj, const glm::mat4& lightViewProj,
                          float texelWorld, bool transparent) {
    const DirectionalLightDesc& light = frame.light;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(transparent ? GL_FALSE : GL_TRUE);
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    meshProgram_.Use();
    meshProgram_.Set("uViewProj", viewProj);
    meshProgram_.Set("uLightViewProj", lightViewProj);
    meshProgram_.Set("uNormalOffset", texelWorld * 1.5f);
    glm::vec3 toLight = -light.direction;
    toLight = glm::length(toLight) > 1e-5f ? glm::normalize(toLight) : glm::vec3(0.0f, 1.0f, 0.0f);
    meshProgram_.Set("uToLight", toLight);
    meshProgram_.Set("uLightColour", light.colour * light.intensity);
    meshProgram_.Set("uAmbient", light.ambient);
    meshProgram_.Set("uCameraPos", frame.camera.position);
    const int shadowMode = light.shadowType == ShadowType::None ? 0 : light.shadowType == ShadowType::Hard ? 1 : 2;
    meshProgram_.Set("uShadowMode", shadowMode);
    meshProgram_.Set("uShadowStrength", std::clamp(light.shadowStrength, 0.0f, 1.0f));
    meshProgram_.Set("uShadowTexel", shadowSize_ > 0 ? 1.0f / static_cast<float>(shadowSize_) : 0.0f);
    meshProgram_.Set("uShadowMap", 1);
    meshProgram_.Set("uFogOn", frame.fog.enabled ? 1 : 0);
    meshProgram_.Set("uFogColour", frame.fog.colour);
    meshProgram_.Set("uFogStart", frame.fog.start);
    meshProgram_.Set("uFogEnd", frame.fog.end);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glBindSampler(1, shadowMode == 1 ? hardSampler_ : softSampler_);
    int unlit = -1;
    for (int key = 0; key < kGroupCount; ++key) {
        const Group& g = groups_[static_cast<std::size_t>(key)];
        if (g.count == 0 || TransparentKey(key) != transparent) continue;
        if (static_cast<int>(UnlitKey(key)) != unlit) {
            unlit = UnlitKey(key) ? 1 : 0;
            meshProgram_.Set("uUnlit", unlit);
        }
        // Quads are seen from both sides; closed meshes hide their back faces.
        if (MeshOfKey(key) == MeshId::Quad) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        DrawGroup(MeshOfKey(key), g);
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
    for (std::size_t begin = 0; begin < n;) {
        // Sprites keep their order (they blend); consecutive ones with one texture share a call.
        std::size_t end = begin + 1;
        while (end < n && frame.sprites[end].texture == frame.sprites[begin].texture) ++end;
        glBindTexture(GL_TEXTURE_2D, textures_->Resolve(frame.sprites[begin].texture));
        DrawGroup(MeshId::Quad, Group{spriteFirst_ + static_cast<int>(begin), static_cast<int>(end - begin)});
        begin = end;
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void GlRenderer::Render(const RenderFrame& frame) {
    const int w = std::max(1, frame.viewportWidth), h = std::max(1, frame.viewportHeight);
    ++stats_.frames;
    stats_.meshInstances = static_cast<int>(frame.meshes.size());
    if (!EnsureTargets(w, h)) return;
    BuildInstances(frame);

    const glm::mat4 viewProj = frame.camera.Projection(frame.Aspect()) * frame.camera.View();
    float texelWorld = 0.0f;
    glm::mat4 lightViewProj(1.0f);
    if (frame.light.shadowType != ShadowType::None) {
        lightViewProj = LightViewProjection(frame, texelWorld);
        ShadowPass(frame, lightViewProj);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glViewport(0, 0, w, h);
    glClearColor(frame.clearColour.r, frame.clearColour.g, frame.clearColour.b, frame.clearColour.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SkyPass(frame, viewProj);
    MeshPass(frame, viewProj, lightViewProj, texelWorld, false);
    SpritePass(frame, viewProj);
    MeshPass(frame, viewProj, lightViewProj, texelWorld, true);
    ui_->Render(frame, *textures_, stats_);

    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    rendered_ = true;
}

void GlRenderer::Present() {
    if (!window_ || !rendered_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const int ww = window_->Width(), wh = window_->Height();
    glViewport(0, 0, ww, wh);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBlitFramebuffer(0, 0, targetW_, targetH_, 0, 0, ww, wh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    window_->SwapBuffers();
}

bool GlRenderer::ReadPixels(Image& out) {
    if (!rendered_) return false;
    out.width = targetW_;
    out.height = targetH_;
    out.rgba.resize(static_cast<std::size_t>(targetW_) * targetH_ * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, targetW_, targetH_, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows run bottom-up; images run top-down.
    const std::size_t row = static_cast<std::size_t>(targetW_) * 4;
    std::vector<std::uint8_t> tmp(row);
    for (int y = 0; y < targetH_ / 2; ++y) {
        std::uint8_t* a = &out.rgba[static_cast<std::size_t>(y) * row];
        std::uint8_t* b = &out.rgba[static_cast<std::size_t>(targetH_ - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    // Alpha in the target is left over from blending; a screenshot is opaque.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return true;
}

TextureInfo GlRenderer::LoadTexture(const std::string& path) { return textures_->Load(path); }

} // namespace engine
