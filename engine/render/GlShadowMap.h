#pragma once
#include <glm/glm.hpp>

namespace engine {

struct RenderFrame;

// The directional light's depth map and the two samplers that read it (nearest for hard
// shadows, filtered for soft ones). Needs the GL context current from Init to destruction.
class GlShadowMap {
public:
    GlShadowMap() = default;
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    void Init();
    // Binds the map, made size x size texels, as the depth target and clears it.
    void BeginPass(int size);
    unsigned texture() const { return texture_; }
    unsigned sampler(bool hard) const { return hard ? hardSampler_ : softSampler_; }
    int size() const { return size_; }

    // An orthographic light frustum around the part of the view that gets shadows; texelWorld
    // is the size of one shadow texel in world units.
    static glm::mat4 LightViewProjection(const RenderFrame& frame, float& texelWorld);
    // The map's edge in texels: the light's resolution, but no finer than the view can show (the
    // power of two at or above the view's longer side; a 4096 map behind a phone-sized view
    // costs four times the fill of a 2048 one for texels smaller than its pixels).
    static int EdgeFor(const RenderFrame& frame);

private:
    void Ensure(int size);

    unsigned fbo_ = 0, texture_ = 0, hardSampler_ = 0, softSampler_ = 0;
    int size_ = 0;
};

} // namespace engine
