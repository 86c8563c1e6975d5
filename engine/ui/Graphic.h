#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

// Something drawn in a canvas; with raycastTarget it takes pointer events.
class Graphic : public Component {
public:
    const Color& GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }

    static void Bind(TypeBuilder<Graphic>& type);

    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
};

} // namespace engine
