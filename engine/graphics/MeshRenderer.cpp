/*
 * Registers the mesh renderer's enum and fields by name with the type builder.
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void MeshRenderer::Bind(TypeBuilder<MeshRenderer>& type) {
    // The numbers must follow the order in which PrimitiveMesh declares its values, Box 0 to Quad
    // 4.
    type.Enum<PrimitiveMesh>("PrimitiveMesh", {{"Box", 0}, {"Sphere", 1}, {"Cylinder", 2}, {"Cone", 3}, {"Quad", 4}})
        .Field("mesh", &MeshRenderer::mesh)
        .Field("color", &MeshRenderer::color)
        .Field("emission", &MeshRenderer::emission)
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("unlit", &MeshRenderer::unlit);
}

} // namespace engine
