#pragma once
#include <array>
#include <glm/glm.hpp>

namespace engine {

// The six planes of a view-projection matrix (perspective or orthographic), for telling whether
// a bounding sphere can show in the view at all.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProj);
    // False only when the sphere lies wholly outside one of the planes.
    bool Intersects(const glm::vec3& centre, float radius) const;

private:
    std::array<glm::vec4, 6> planes_; // normalised: dot(xyz, p) + w is the signed distance
};

} // namespace engine
