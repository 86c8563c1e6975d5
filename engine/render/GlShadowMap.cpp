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

void GlShadowMap::BeginPass(int size) {
    Ensure(size);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

int GlShadowMap::EdgeFor(const RenderFrame& frame) {
    int view = 512;
    while (view < std::max(frame.viewportWidth, frame.viewportHeight)) view *= 2;
    return std::min(ShadowMapSize(frame.light.shadowResolution), view);
}

// Moved only in whole shadow texels, so edges do not crawl while the camera follows the player.
glm::mat4 GlShadowMap::LightViewProjection(const RenderFrame& frame, float& texelWorld) {
    const CameraDesc& cam = frame.camera;
    const float farPlane = std::min(cam.farPlane, std::max(cam.nearPlane + 1.0f, frame.light.shadowDistance));
    const glm::mat4 slice =
        glm::perspective(glm::radians(cam.fieldOfViewDegrees), frame.Aspect(), cam.nearPlane, farPlane);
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
    texelWorld = 2.0f * radius / static_cast<float>(EdgeFor(frame));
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

} // namespace engine
