/*
 * Sorts a frame's instances into contiguous ranges with a counting sort. The first pass over the
 * meshes culls them and counts each group, Lay turns the counts into start offsets, and the second
 * pass writes each instance into its range. Transparent ranges are then sorted by distance, and
 * the sprites are appended without culling.
 */
#include "engine/render/InstanceBatches.h"

#include <algorithm>

#include "engine/render/Frustum.h"

namespace engine {
namespace {

// Radius of the sphere around each built-in mesh at unit scale (the cylinder is two units high).
constexpr float kMeshRadius[kMeshCount] = {0.867f, 0.5f, 1.225f, 0.867f, 0.708f};

// The columns of the model matrix give the axis scales; the largest one scales the unit radius. A
// mesh of radius 0.867 scaled by (1, 2, 1) gets 1.734.
float BoundingRadius(const MeshInstance& m) {
    const float sx = glm::dot(glm::vec3(m.model[0]), glm::vec3(m.model[0]));
    const float sy = glm::dot(glm::vec3(m.model[1]), glm::vec3(m.model[1]));
    const float sz = glm::dot(glm::vec3(m.model[2]), glm::vec3(m.model[2]));
    return kMeshRadius[static_cast<int>(m.mesh)] * std::sqrt(std::max(sx, std::max(sy, sz)));
}

// Turns counts into first indices from `offset` on; the counts start again from zero.
template <class Groups>
int Lay(Groups& groups, int offset) {
    // Counts 2, 0, 3 from offset 0 become firsts 0, 2, 2 and the result 5. Clearing the counts
    // lets the second pass use them as write positions.
    for (InstanceGroup& g : groups) {
        g.first = offset;
        offset += g.count;
        g.count = 0;
    }
    return offset;
}

} // namespace

int InstanceBatches::Key(const MeshInstance& m) {
    const bool transparent = m.colour.a < 0.999f;
    // Mesh number 1, unlit, with alpha 0.5 gives 4 + 2 + 1 = 7. MeshOf, Unlit and Transparent undo
    // this packing and must change with it.
    return static_cast<int>(m.mesh) * 4 + (m.shading == Shading::Unlit ? 2 : 0) + (transparent ? 1 : 0);
}

void InstanceBatches::Build(const RenderFrame& frame, const glm::mat4& viewProj, const glm::mat4* lightViewProj) {
    const Frustum view(viewProj);
    // The identity matrix only fills the slot when there is no light; caster is then false and the
    // frustum is not asked.
    const Frustum light(lightViewProj ? *lightViewProj : glm::mat4(1.0f));
    groups_.fill(InstanceGroup{});
    casters_.fill(InstanceGroup{});
    const std::size_t n = frame.meshes.size();
    keyOf_.resize(n);
    casts_.resize(n);
    culled_ = culledCasters_ = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const MeshInstance& m = frame.meshes[i];
        const glm::vec3 centre(m.model[3]);
        const float radius = BoundingRadius(m);
        const int key = Key(m);
        keyOf_[i] = view.Intersects(centre, radius) ? key : -1;
        if (keyOf_[i] >= 0)
            ++groups_[static_cast<std::size_t>(key)].count;
        else
            ++culled_;
        // Decided apart from the camera test, so a mesh outside the view can still throw a shadow
        // into it.
        const bool caster = lightViewProj && m.castsShadow && !Transparent(key);
        casts_[i] = caster && light.Intersects(centre, radius);
        if (casts_[i]) ++casters_[static_cast<std::size_t>(m.mesh)].count;
        if (caster && !casts_[i]) ++culledCasters_;
    }
    // The inner call runs first: groups from 0, casters after them, and the sprites start where
    // the casters end.
    spriteFirst_ = Lay(casters_, Lay(groups_, 0));
    instances_.resize(static_cast<std::size_t>(spriteFirst_) + frame.sprites.size());
    for (std::size_t i = 0; i < n; ++i) {
        const MeshInstance& m = frame.meshes[i];
        const InstanceData data{m.model, m.colour, glm::vec4(m.emission, 0.0f)};
        // Must apply the same decisions as the counting pass, or a range would spill into its
        // neighbour; that is why they were stored.
        if (keyOf_[i] >= 0) {
            InstanceGroup& g = groups_[static_cast<std::size_t>(keyOf_[i])];
            instances_[static_cast<std::size_t>(g.first + g.count++)] = data;
        }
        if (casts_[i]) {
            InstanceGroup& g = casters_[static_cast<std::size_t>(m.mesh)];
            instances_[static_cast<std::size_t>(g.first + g.count++)] = data;
        }
    }
    // Blended groups are drawn far to near so what is behind shows through what is in front.
    const glm::vec3 eye = frame.camera.position;
    for (int key = 0; key < kGroupCount; ++key) {
        const InstanceGroup& g = groups_[static_cast<std::size_t>(key)];
        if (!Transparent(key) || g.count < 2) continue;
        auto begin = instances_.begin() + g.first;
        std::sort(begin, begin + g.count, [&eye](const InstanceData& a, const InstanceData& b) {
            const glm::vec3 da = glm::vec3(a.model[3]) - eye, db = glm::vec3(b.model[3]) - eye;
            // Squared distances give the same order without a square root.
            return glm::dot(da, da) > glm::dot(db, db);
        });
    }
    for (std::size_t i = 0; i < frame.sprites.size(); ++i) {
        const SpriteInstance& s = frame.sprites[i];
        instances_[static_cast<std::size_t>(spriteFirst_) + i] = {s.model, s.colour, glm::vec4(0.0f)};
    }
}

} // namespace engine
