#pragma once
#include <string>

#include "engine/render/Image.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderStats.h"

namespace engine {

struct TextureInfo {
    TextureId id = 0;
    int width = 0;
    int height = 0;
};

// The device under the camera, mesh, sprite and UI components: they fill a RenderFrame,
// the frame loop hands it over once per frame.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void BeginFrame() = 0;
    // Draws the whole frame into the back buffer; may be called once between BeginFrame/Present.
    virtual void Render(const RenderFrame& frame) = 0;
    virtual void Present() = 0;
    // The last rendered frame; false when the backend has no pixels (null renderer).
    virtual bool ReadPixels(Image& out) = 0;
    // Cached by path; a missing or broken file gives a white 1x1 texture and a log line.
    virtual TextureInfo LoadTexture(const std::string& path) = 0;
    virtual const RenderStats& Stats() const = 0;
    // The next Render() draws even a frame that shows what the last one drew (timing a draw).
    virtual void Redraw() {}
    virtual const char* Name() const = 0;
};

} // namespace engine
