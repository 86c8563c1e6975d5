#pragma once
#include <string>
#include <unordered_map>

#include "engine/render/Renderer.h"

namespace engine {

// Headless backend: draws nothing, counts what it was given, and hands out texture ids so
// components behave as with a real device.
class NullRenderer final : public Renderer {
public:
    void BeginFrame() override {}
    void Render(const RenderFrame& frame) override;
    void Present() override {}
    bool ReadPixels(Image& out) override;
    TextureInfo LoadTexture(const std::string& path) override;
    const RenderStats& Stats() const override { return stats_; }
    const char* Name() const override { return "null"; }

private:
    RenderStats stats_;
    std::unordered_map<std::string, TextureInfo> textures_;
};

} // namespace engine
