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
    // Binds the map, made size x size texels, as the depth target and clears it; drawing stays
    // inside `region` (x, y, width, height in texels) until EndPass.
    void BeginPass(int size, const glm::ivec4& region);
    void EndPass();
    unsigned texture() const { return texture_; }
    unsigned sampler(bool hard) const { return hard ? hardSampler_ : softSampler_; }
    int size() const { return size_; }

    // An orthographic light frustum around the part of the view that gets shadows; texelWorld
    // is the size of one shadow texel in world units.
    // With `region`, also the texels of it that the view's shadowed slice covers, with a margin
    // for the soft filter's taps and the normal offset (x, y, width, height): only they can shade
    // a visible surface, so only they are drawn.
    static glm::mat4 LightViewProjection(const RenderFrame& frame, float& texelWorld, glm::ivec4* region = nullptr);
    // The map's edge in texels: the light's resolution, but no finer than the view can show (the
    // power of two at or above the view's longer side; a 4096 map behind a phone-sized view
    // costs four times the fill of a 2048 one for texels smaller than its pixels).
    static int EdgeFor(const RenderFrame& frame);
    // The light frustum narrowed to `region` (of an edge x edge map): what casts into the region
    // lies inside it.
    static glm::mat4 Crop(const glm::mat4& lightViewProj, const glm::ivec4& region, int edge);
    // Where receivers may read the map, in texture coordinates (x0, y0, x1, y1): the region less
    // the margin that only the filter's outer taps reach. Outside it nothing is shadowed.
    static glm::vec4 ReadableArea(const glm::ivec4& region, int edge);

private:
    void Ensure(int size);

    unsigned fbo_ = 0, texture_ = 0, hardSampler_ = 0, softSampler_ = 0;
    int size_ = 0;
};

} // namespace engine
