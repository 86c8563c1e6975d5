/*
 * Fits an orthographic light frustum around the shadowed slice of the camera's view and manages
 * the depth texture drawn through it. LightViewProjection turns the slice's corners into a matrix
 * and a texel region; Crop narrows the matrix to that region, and ReadableArea tells receivers
 * where lookups are valid. BeginPass and EndPass bracket the caster drawing and need Init first.
 * The matrix, region and map must share one edge length, the one EdgeFor gives, or lookups land on
 * the wrong texels.
 */
#include "engine/render/GlShadowMap.h"

#include <algorithm>
#include <cmath>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/RenderFrame.h"

namespace engine {

GlShadowMap::~GlShadowMap() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
    if (hardSampler_) glDeleteSamplers(1, &hardSampler_);
    if (softSampler_) glDeleteSamplers(1, &softSampler_);
}

// Sampler objects override the texture's own filter, wrap and compare settings, so one depth
// texture serves both hard and soft reads. The border depth of 1.0 with GL_LEQUAL makes lookups
// outside the map count as lit.
void GlShadowMap::Init() {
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
    glGenFramebuffers(1, &fbo_);
}

// Reallocates only when the size changes. The old texture name is deleted then, so read texture()
// after BeginPass instead of keeping an earlier value.
void GlShadowMap::Ensure(int size) {
    if (size == size_) return;
    if (texture_) glDeleteTextures(1, &texture_);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("GlRenderer: shadow map " + std::to_string(size) + " incomplete");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    size_ = size;
}

void GlShadowMap::BeginPass(int size, const glm::ivec4& region) {
    Ensure(size);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    // A clear of the whole map is next to free on a software rasteriser; a scissored one is a
    // drawn quad.
    glDepthMask(GL_TRUE);
    // Has to run before the scissor test is enabled, or old depths outside the region would
    // survive. It also needs the depth mask on, because glClear obeys it.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(region.x, region.y, region.z, region.w);
}

// A scissor left on would clip later passes. The frame buffer and viewport stay as BeginPass set
// them, so the next pass binds its own.
void GlShadowMap::EndPass() { glDisable(GL_SCISSOR_TEST); }

// A 1920x1080 view doubles 512 up to 2048, so a 4096 setting yields 2048 while a 1024 setting
// stays 1024.
int GlShadowMap::EdgeFor(const RenderFrame& frame) {
    int view = 512;
    while (view < std::max(frame.viewportWidth, frame.viewportHeight)) view *= 2;
    return std::min(ShadowMapSize(frame.light.shadowResolution), view);
}

namespace {

constexpr int kRegionMargin = 4; // texels kept around the slice
constexpr int kReadMargin = 2;   // of them, texels only the filter's outer taps read

// The corners of the part of the camera's frustum that gets shadows.
void SliceCorners(const RenderFrame& frame, glm::vec3 (&corners)[8]) {
    const CameraDesc& cam = frame.camera;
    // Shadows end at shadowDistance or the camera's far plane, whichever is nearer, but at least
    // one unit past the near plane so the projection keeps some depth.
    const float farPlane = std::min(cam.farPlane, std::max(cam.nearPlane + 1.0f, frame.light.shadowDistance));
    const glm::mat4 slice =
        glm::perspective(glm::radians(cam.fieldOfViewDegrees), frame.Aspect(), cam.nearPlane, farPlane);
    const glm::mat4 inv = glm::inverse(slice * cam.View());
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the sign of x, y and z, giving the eight corners of the
        // clip cube.
        glm::vec4 p = inv * glm::vec4((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f, 1.0f);
        corners[i] = glm::vec3(p) / p.w;
    }
}

glm::ivec4 SliceRegion(const glm::vec3 (&corners)[8], const glm::mat4& lightViewProj, int edge) {
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const glm::vec3& c : corners) {
        const glm::vec4 p = lightViewProj * glm::vec4(c, 1.0f);
        const glm::vec2 texel = (glm::vec2(p) / p.w * 0.5f + 0.5f) * static_cast<float>(edge);
        lo = glm::min(lo, texel);
        hi = glm::max(hi, texel);
    }
    const int x0 = std::clamp(static_cast<int>(std::floor(lo.x)) - kRegionMargin, 0, edge - 1);
    const int y0 = std::clamp(static_cast<int>(std::floor(lo.y)) - kRegionMargin, 0, edge - 1);
    const int x1 = std::clamp(static_cast<int>(std::ceil(hi.x)) + kRegionMargin, x0 + 1, edge);
    const int y1 = std::clamp(static_cast<int>(std::ceil(hi.y)) + kRegionMargin, y0 + 1, edge);
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

glm::mat4 GlShadowMap::Crop(const glm::mat4& lightViewProj, const glm::ivec4& region, int edge) {
    // Texel u of the whole frustum, (x + 1) / 2 * edge, maps to x' = (u - region.x) / width * 2 - 1.
    const glm::vec2 size(std::max(region.z, 1), std::max(region.w, 1));
    const float e = static_cast<float>(edge);
    glm::mat4 crop(1.0f);
    // With edge 1024, region.x 256 and width 512, the scale is 2 and the shift 0, so texels 256 to
    // 768 fill -1 to 1. Depth is untouched, so casters between the light and the region stay
    // inside.
    crop[0][0] = e / size.x;
    crop[1][1] = e / size.y;
    crop[3][0] = (e - 2.0f * static_cast<float>(region.x)) / size.x - 1.0f;
    crop[3][1] = (e - 2.0f * static_cast<float>(region.y)) / size.y - 1.0f;
    return crop * lightViewProj;
}

glm::vec4 GlShadowMap::ReadableArea(const glm::ivec4& region, int edge) {
    const float e = static_cast<float>(std::max(edge, 1));
    const float m = static_cast<float>(kReadMargin);
    return {(static_cast<float>(region.x) + m) / e, (static_cast<float>(region.y) + m) / e,
            (static_cast<float>(region.x + region.z) - m) / e, (static_cast<float>(region.y + region.w) - m) / e};
}

// Moved only in whole shadow texels, so edges do not crawl while the camera follows the player.
glm::mat4 GlShadowMap::LightViewProjection(const RenderFrame& frame, float& texelWorld, glm::ivec4* region) {
    glm::vec3 corners[8];
    SliceCorners(frame, corners);
    glm::vec3 centre(0.0f);
    for (const glm::vec3& c : corners) centre += c / 8.0f;
    float radius = 0.0f;
    for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
    // Rounding up to eighths absorbs tiny float changes in the radius as the camera moves;
    // otherwise the texel size would waver and defeat the snapping below.
    radius = std::ceil(radius * 8.0f) / 8.0f;
    glm::vec3 dir = frame.light.direction;
    dir = glm::length(dir) > 1e-5f ? glm::normalize(dir) : glm::vec3(0.0f, -1.0f, 0.0f);
    // An up vector parallel to the light direction would leave lookAt without a valid side axis.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const int edge = EdgeFor(frame);
    texelWorld = 2.0f * radius / static_cast<float>(edge);
    const glm::mat4 rot = glm::lookAt(glm::vec3(0.0f), dir, up);
    glm::vec3 ls = glm::vec3(rot * glm::vec4(centre, 1.0f));
    // Snaps in the light's own axes: with radius 32 and edge 2048 a texel is 0.03125 units, so
    // 10.05 becomes 10.03125. Z needs no snapping, since moving along the light does not shift
    // texels sideways.
    ls.x = std::floor(ls.x / texelWorld) * texelWorld;
    ls.y = std::floor(ls.y / texelWorld) * texelWorld;
    centre = glm::vec3(glm::inverse(rot) * glm::vec4(ls, 1.0f));
    const float behind = 60.0f; // casters outside the view slice (tall blocks) still throw shadows
    const glm::mat4 view = glm::lookAt(centre - dir * (radius + behind), centre, up);
    const glm::mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.1f, 2.0f * radius + behind);
    if (region) *region = SliceRegion(corners, proj * view, edge);
    return proj * view;
}

} // namespace engine
