#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/InstanceBatches.h"
#include "engine/render/RenderFrame.h"

namespace engine {

// Whether the meshes that differ between a frame and the one drawn before it (with the same
// camera, light, sprites and UI) change no pixel: they, and the shadows they throw, lie wholly
// under opaque UI (a decor turning behind a menu panel). Conservative: what it cannot bound
// counts as seen.
class HiddenChanges {
public:
    // `shadowMargin`: how far past a caster (world units) its shadow's filtered edge can reach.
    bool Hidden(const RenderFrame& frame, const glm::mat4& viewProj, float shadowMargin, const InstanceBatches& now,
                const InstanceBatches& drawn);

private:
    struct Box {
        float x0, y0, x1, y1;
    };
    // A mesh's box in the world: centre, unit axes and half lengths.
    struct Solid {
        glm::vec3 centre;
        glm::vec3 axis[3];
        glm::vec3 half;
    };
    static Solid SolidOf(const InstanceData& d, MeshId mesh);
    static void Corners(const Solid& s, float grow, glm::vec3* out);
    // The box, or the hull of the points, lies under opaque UI (or off the screen).
    bool Covered(const Solid& s) const;
    bool Covered(const glm::vec3* corners, int count) const;
    // The pixels a caster's shadow can darken on the receivers now in view lie under opaque UI.
    bool ShadowCovered(const Solid& caster) const;

    std::vector<Box> covers_;      // opaque UI, kept between frames
    std::vector<MeshId> meshOf_;   // per instance of `now`
    std::vector<Solid> receivers_; // the meshes in view
    const RenderFrame* frame_ = nullptr;
    glm::mat4 viewProj_{1.0f};
    glm::vec3 toward_{0.0f, -1.0f, 0.0f}; // the way the light travels
    float margin_ = 0.0f;
};

} // namespace engine
