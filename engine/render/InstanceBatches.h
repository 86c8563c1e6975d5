#pragma once
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine {

// One instance as the mesh shaders read it.
struct InstanceData {
    glm::mat4 model;
    glm::vec4 colour;
    glm::vec4 emission;
    bool operator==(const InstanceData&) const = default;
};

struct InstanceGroup {
    int first = 0, count = 0;
    bool operator==(const InstanceGroup&) const = default;
};

// A frame's meshes and sprites laid out for instanced drawing, in one list: the meshes the
// camera can see, grouped by (mesh, shading, blending), blended ones far to near; then the
// shadow casters inside the light's volume, by mesh; then the sprites in their order. Meshes
// whose bounds lie outside a view are left out of its groups. Reused every frame; a steady
// frame does not allocate.
class InstanceBatches {
public:
    static constexpr int kGroupCount = kMeshCount * 4;
    static int Key(const MeshInstance& m);
    static MeshId MeshOf(int key) { return static_cast<MeshId>(key / 4); }
    static bool Unlit(int key) { return (key & 2) != 0; }
    static bool Transparent(int key) { return (key & 1) != 0; }

    // lightViewProj null: no shadow pass, no caster groups.
    void Build(const RenderFrame& frame, const glm::mat4& viewProj, const glm::mat4* lightViewProj);

    const std::vector<InstanceData>& instances() const { return instances_; }
    const InstanceGroup& group(int key) const { return groups_[static_cast<std::size_t>(key)]; }
    const InstanceGroup& casters(MeshId mesh) const { return casters_[static_cast<std::size_t>(mesh)]; }
    int spriteFirst() const { return spriteFirst_; }
    // Meshes of the frame left out of the camera's groups, and out of the shadow casters.
    int culled() const { return culled_; }
    int culledCasters() const { return culledCasters_; }
    // Where the shadow casters start in instances().
    int casterFirst() const { return casters_[0].first; }
    // Both have as many instances in each group.
    bool SameLayout(const InstanceBatches& other) const {
        return spriteFirst_ == other.spriteFirst_ && groups_ == other.groups_ && casters_ == other.casters_;
    }
    // Both draw the same instances in the same groups: what lies outside the views (a decor
    // turning off screen) does not count.
    bool SameDraws(const InstanceBatches& other) const { return SameLayout(other) && instances_ == other.instances_; }

private:
    std::array<InstanceGroup, kGroupCount> groups_{};
    std::array<InstanceGroup, kMeshCount> casters_{};
    std::vector<int> keyOf_;  // per mesh: its group, or -1 when out of the view
    std::vector<char> casts_; // per mesh: drawn into the shadow map
    std::vector<InstanceData> instances_;
    int spriteFirst_ = 0;
    int culled_ = 0, culledCasters_ = 0;
};

} // namespace engine
