#pragma once

namespace engine {

struct Image;

// The renderer's own frame buffer: a colour and depth target the scene is drawn into
// (multisampled when asked), resolved into a plain texture that the window and screenshots read.
// Needs the GL context current from construction to destruction.
class GlRenderTarget {
public:
    GlRenderTarget() = default;
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    // (Re)makes the buffers for a new size or sample count (0 or 1: none); false (with a log
    // line) when they are incomplete.
    bool Ensure(int width, int height, int msaaSamples);
    void BindForDrawing() const;
    // Copies the drawn frame into the resolved texture.
    void Resolve() const;
    // Stretches the resolved frame over the window's default frame buffer.
    void BlitToWindow(int windowWidth, int windowHeight) const;
    // The resolved frame, top row first, opaque.
    void ReadPixels(Image& out) const;

private:
    void Release();

    int msaaSamples_ = 0;
    unsigned sceneFbo_ = 0, sceneColour_ = 0, sceneDepth_ = 0, resolveFbo_ = 0, resolveColour_ = 0;
    int width_ = 0, height_ = 0;
};

} // namespace engine
