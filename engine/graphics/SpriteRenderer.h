#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/ObjectTemplate.h"

namespace engine {

// A tinted quad in the world, facing along the object's -Z (towards a camera behind it);
// `size` in world units before the transform's scale.
class SpriteRenderer : public Component {
public:
    const Color& GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }

    static void Bind(TypeBuilder<SpriteRenderer>& type);

    Color color{1, 1, 1, 1};
    AssetPath sprite;
    Vector2 size{1, 1};
};

} // namespace engine
