#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class Renderer;
class Canvas;
class GameObject;

// Collects what the scene shows into a RenderFrame once per frame and hands it to the renderer.
// Scene space is left-handed (+Z forward) like the game's data; the frame is mirrored into the
// renderer's right-handed space by flipping Z, which keeps triangle winding.
class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(Renderer& renderer) : renderer_(renderer) {}
    void OnRender(Engine& engine) override;

    // Fills the frame without drawing it (tests, screenshots of the null renderer).
    void Build(Engine& engine, RenderFrame& frame);
    const RenderFrame& lastFrame() const { return frame_; }

private:
    void AddUi(Engine& engine, Canvas& canvas, GameObject& object, RenderFrame& frame);
    // Texture of an asset path, looked up on disk once per path (not every frame).
    TextureId TextureFor(Engine& engine, const std::string& assetPath);
    Renderer& renderer_;
    RenderFrame frame_;
    std::vector<Canvas*> canvases_;
    std::unordered_map<std::string, TextureId> textures_;
    std::string digits_; // a text with its digits turned Arabic-Indic, reused frame to frame
};

} // namespace engine
