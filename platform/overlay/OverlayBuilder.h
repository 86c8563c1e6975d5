#pragma once
#include <string>

#include "engine/core/MathTypes.h"

namespace engine {
class Engine;
class GameObject;
class Text;
class Button;
} // namespace engine

namespace platform {

// Small helpers that lay out the overlays the platform shows with the engine's UI.
class OverlayBuilder {
public:
    // A persistent full-screen canvas above every game canvas.
    static engine::GameObject* Canvas(engine::Engine& engine, const std::string& name);
    // A child rectangle anchored at the centre, offset and sized in canvas units.
    static engine::GameObject* Panel(engine::GameObject& parent, const std::string& name, engine::Vector2 offset,
                                     engine::Vector2 size, engine::Color color, float cornerRadius);
    static engine::Text* Label(engine::GameObject& parent, const std::string& text, float fontSize,
                               engine::Color color);
    static engine::Button* Button(engine::GameObject& parent, const std::string& name, const std::string& caption,
                                  engine::Vector2 offset, engine::Vector2 size, engine::Color color);
};

} // namespace platform
