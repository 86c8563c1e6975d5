#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

enum class PrimitiveMesh { Box, Sphere, Cylinder, Cone, Quad };

// Draws one of the built-in meshes with its object's transform: flat colour, optional glow.
class MeshRenderer : public Component {
public:
    static void Bind(TypeBuilder<MeshRenderer>& type);

    PrimitiveMesh mesh = PrimitiveMesh::Box;
    Color color{1, 1, 1, 1};
    Color emission{0, 0, 0, 1};
    bool castShadows = true;
    bool unlit = false;
};

} // namespace engine
