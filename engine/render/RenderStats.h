#pragma once
#include <cstdint>

namespace engine {

// What the last Render() cost; read by tests, the benchmark and a debug overlay.
struct RenderStats {
    int drawCalls = 0;       // every draw call, shadow pass included
    int shadowDrawCalls = 0; // the shadow pass part of drawCalls
    std::int64_t triangles = 0;
    int meshInstances = 0;
    int culledInstances = 0; // meshes of the frame outside the camera's view, not drawn
    int culledCasters = 0;   // shadow casters outside the light's volume, not drawn into the map
    int uiElements = 0;
    int frames = 0; // Render() calls since creation
    // Render() calls in a row, up to the last, that showed the picture already drawn and so drew
    // nothing (the figures above are those of the last frame drawn); 0 when the last one drew.
    int unchangedFrames = 0;
};

} // namespace engine
