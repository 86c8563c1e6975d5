#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

// Triangle list with one normal per face (no shared vertices), for the flat low-poly look.
// Sizes follow the usual editor primitives: box 1, sphere diameter 1, cylinder 1 wide and
// 2 high, cone 1 wide and 1 high, quad 1x1 in the XY plane.
struct MeshData {
    std::vector<MeshVertex> vertices;

    static MeshData Build(MeshId id);
    int TriangleCount() const { return static_cast<int>(vertices.size() / 3); }
};

} // namespace engine
