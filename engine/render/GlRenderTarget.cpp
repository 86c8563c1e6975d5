/*
 * Keeps two frame buffers of one size: a scene buffer made of render buffers, which may be
 * multisampled, and a resolve buffer backed by a plain texture. Ensure has to succeed first; a
 * frame then goes through BindForDrawing, the drawing itself and Resolve, after which BlitToWindow
 * and ReadPixels both read the resolved copy. The methods change GL's frame buffer bindings, so a
 * caller must bind again before it draws on.
 */
#include "engine/render/GlRenderTarget.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <epoxy/gl.h>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Image.h"

namespace engine {

GlRenderTarget::~GlRenderTarget() { Release(); }

// The names are not zeroed: Ensure overwrites all five right after calling this, and the
// destructor has no more use for them.
void GlRenderTarget::Release() {
    if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    if (sceneColour_) glDeleteRenderbuffers(1, &sceneColour_);
    if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
    if (resolveColour_) glDeleteTextures(1, &resolveColour_);
}

bool GlRenderTarget::Ensure(int width, int height, int msaaSamples) {
    // 0 and 1 both mean no multisampling; folding them together keeps a switch between the two
    // from rebuilding the buffers.
    if (msaaSamples <= 1) msaaSamples = 0;
    if (width == width_ && height == height_ && msaaSamples == msaaSamples_ && sceneFbo_) return true;
    if (sceneFbo_) Release();
    // The requested count is stored, not the clamped one. With a limit of 8, a request for 16
    // makes 8-sample buffers, yet the next request for 16 still matches above and rebuilds
    // nothing.
    msaaSamples_ = msaaSamples;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const int samples = std::clamp(msaaSamples, 0, maxSamples);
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
    // The status is that of the frame buffer bound now, so it must be read before resolveFbo_ is
    // bound.
    const bool sceneOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    glGenTextures(1, &resolveColour_);
    glBindTexture(GL_TEXTURE_2D, resolveColour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps; this texture has only level 0 and would count
    // as incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveColour_, 0);
    const bool resolveOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!sceneOk || !resolveOk) {
        Log::Error("GlRenderer: frame buffer " + std::to_string(width) + "x" + std::to_string(height) + " incomplete");
        // A zero size matches no real request, so the next Ensure tries again instead of returning
        // early with broken buffers.
        width_ = height_ = 0;
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void GlRenderTarget::BindForDrawing() const { glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_); }

void GlRenderTarget::Resolve() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    // Averaging the samples happens in this blit. GL wants equal source and destination sizes when
    // the source is multisampled, so any stretching waits for BlitToWindow.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderTarget::BlitToWindow(int windowWidth, int windowHeight) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Stretching is allowed here because the source is single-sampled; the linear filter smooths
    // it when the window and target sizes differ.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderTarget::ReadPixels(Image& out) const {
    out.width = width_;
    out.height = height_;
    out.rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    // Rows must be packed tightly to fit the buffer: under an alignment of 8, a row of 3 pixels
    // would take 16 bytes instead of 12 and run past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows run bottom-up; images run top-down.
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from the outside in. With height 5, rows 0 and 4 swap, then 1 and 3, and row 2
    // stays where it is.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = &out.rgba[static_cast<std::size_t>(y) * row];
        std::uint8_t* b = &out.rgba[static_cast<std::size_t>(height_ - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    // Alpha in the target is left over from blending; a screenshot is opaque.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
}

} // namespace engine
