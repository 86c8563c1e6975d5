/*
 * Compares two instance lists that share one layout and asks, for each instance that differs,
 * whether its old and new places are both out of sight. Hidden first collects opaque UI as pixel
 * boxes and stores the camera, light and margin that the covering tests read, so those tests only
 * work after that setup. A camera mesh is tested by its own projected box, a shadow caster by the
 * volume its shadow can reach on the meshes in view. The first doubtful instance ends the search
 * with false.
 */
#include "engine/render/HiddenChanges.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// UI edges are smoothed over about a pixel: a cover is trusted that far inside its edges.
constexpr float kEdgePixels = 1.5f;

// Half the size of each built-in mesh at unit scale, along its own axes.
glm::vec3 HalfSize(MeshId mesh) {
    // These must bound the built-in meshes: a larger mesh falling into the default case would get
    // too small a box, and a visible change could pass as hidden.
    switch (mesh) {
    case MeshId::Cylinder: return {0.5f, 1.0f, 0.5f};
    case MeshId::Quad: return {0.5f, 0.5f, 0.0f};
    default: return {0.5f, 0.5f, 0.5f};
    }
}

// Text has gaps and a texture may have clear texels, so only rectangles, untextured images and
// complete fills count.
bool Opaque(const UiElement& e) {
    const bool solid = e.kind == UiKind::Rect || (e.kind == UiKind::Image && e.texture == 0);
    return solid && e.colour.a >= 1.0f && (e.fill == FillMethod::None || e.fillAmount >= 1.0f);
}

} // namespace

// The first three columns of the matrix are the mesh's axes times its scale, the fourth its
// position. A box whose first column is (0, 0, 3) gets axis (0, 0, 1) and half length 0.5 * 3 =
// 1.5.
HiddenChanges::Solid HiddenChanges::SolidOf(const InstanceData& d, MeshId mesh) {
    Solid s{glm::vec3(d.model[3]), {}, HalfSize(mesh)};
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 a(d.model[i]);
        const float length = glm::length(a);
        // An axis scaled to nothing has no direction; a world axis stands in, as dividing by the
        // length would give NaN.
        s.axis[i] = length > 1e-12f ? a / length : glm::vec3(i == 0, i == 1, i == 2);
        s.half[i] *= length;
    }
    return s;
}

bool HiddenChanges::Hidden(const RenderFrame& frame, const glm::mat4& viewProj, float shadowMargin,
                           const InstanceBatches& now, const InstanceBatches& drawn) {
    // Instances are compared by index below, which needs equal groups in both lists.
    if (!now.SameLayout(drawn)) return false;
    frame_ = &frame;
    viewProj_ = viewProj;
    margin_ = shadowMargin;
    const glm::vec3 dir = frame.light.direction;
    toward_ = glm::length(dir) > 1e-5f ? glm::normalize(dir) : glm::vec3(0.0f, -1.0f, 0.0f);
    // A rounded rectangle covers its whole rectangle but for the corners: two crossed boxes.
    covers_.clear();
    for (const UiElement& e : frame.ui) {
        if (!Opaque(e)) continue;
        const float r = std::clamp(e.cornerRadius, 0.0f, 0.5f * std::min(e.rect.width, e.rect.height));
        const float x0 = e.rect.x + kEdgePixels, y0 = e.rect.y + kEdgePixels;
        const float x1 = e.rect.x + e.rect.width - kEdgePixels, y1 = e.rect.y + e.rect.height - kEdgePixels;
        // With x 100, width 200 and radius 10, this box spans 111.5 to 288.5 and the next one
        // 101.5 to 298.5. An element under 3 pixels wide gives a reversed box, which can contain
        // nothing.
        covers_.push_back({x0 + r, y0, x1 - r, y1});
        if (r > 0.0f) covers_.push_back({x0, y0 + r, x1, y1 - r});
    }
    if (covers_.empty()) return false;
    const auto casterFirst = static_cast<std::size_t>(now.casterFirst());
    const auto end = static_cast<std::size_t>(now.spriteFirst());
    // Instances carry no mesh id, so it is recovered from the group ranges. Sprites lie past the
    // end and are not compared.
    meshOf_.resize(end);
    for (int key = 0; key < InstanceBatches::kGroupCount; ++key) {
        const InstanceGroup& g = now.group(key);
        std::fill_n(meshOf_.begin() + g.first, g.count, InstanceBatches::MeshOf(key));
    }
    for (int mesh = 0; mesh < kMeshCount; ++mesh) {
        const InstanceGroup& g = now.casters(static_cast<MeshId>(mesh));
        std::fill_n(meshOf_.begin() + g.first, g.count, static_cast<MeshId>(mesh));
    }
    const std::vector<InstanceData>& a = now.instances();
    const std::vector<InstanceData>& b = drawn.instances();
    bool receiversReady = false;
    for (std::size_t i = 0; i < end; ++i) {
        if (a[i] == b[i]) continue;
        // Where it was and where it is: both must be out of sight.
        for (const InstanceData* d : {&a[i], &b[i]}) {
            const Solid s = SolidOf(*d, meshOf_[i]);
            if (i < casterFirst) {
                if (!Covered(s)) return false;
                continue;
            }
            if (!receiversReady) {
                receivers_.clear();
                // Receivers from the current list are enough: camera meshes come first in the
                // loop, so those that changed have already been found covered in both places, and
                // the others are the same in both lists.
                for (std::size_t k = 0; k < casterFirst; ++k) receivers_.push_back(SolidOf(a[k], meshOf_[k]));
                receiversReady = true;
            }
            if (!ShadowCovered(s)) return false;
        }
    }
    return true;
}

// Clips the caster's path along the light against each receiver's box, one axis at a time, keeping
// the distances t0 to t1 at which the bounding sphere can touch it.
bool HiddenChanges::ShadowCovered(const Solid& caster) const {
    const float r = glm::length(caster.half) + margin_;
    const glm::vec3 c = caster.centre;
    glm::vec3 box[8];
    Corners(caster, margin_, box);
    // The shadow lies in what the caster's box sweeps along the light, beyond it; on a receiver,
    // in the stretch of the sweep that passes through the receiver (found with the caster's
    // bounding sphere).
    for (const Solid& receiver : receivers_) {
        float t0 = 0.0f, t1 = std::numeric_limits<float>::max();
        for (int i = 0; i < 3 && t0 <= t1; ++i) {
            const float reach = receiver.half[i] + r;
            const float from = glm::dot(c - receiver.centre, receiver.axis[i]);
            const float along = glm::dot(toward_, receiver.axis[i]);
            if (std::abs(along) < 1e-6f) {
                // The path runs parallel to this pair of faces, so a sphere outside them stays
                // outside; t1 below t0 marks a miss.
                if (std::abs(from) > reach) t1 = -1.0f;
                continue;
            }
            // With reach 2, from 5 and along -1 this gives 7 and 3, swapped to 3 and 7.
            float enter = (-reach - from) / along, leave = (reach - from) / along;
            if (enter > leave) std::swap(enter, leave);
            t0 = std::max(t0, enter);
            t1 = std::min(t1, leave);
        }
        if (t0 > t1) continue;
        glm::vec3 swept[16];
        for (int k = 0; k < 8; ++k) {
            swept[k] = box[k] + t0 * toward_;
            swept[k + 8] = box[k] + t1 * toward_;
        }
        if (!Covered(swept, 16)) return false;
    }
    return true;
}

// Each bit of k picks the side on one axis: k = 5 is plus on the first, minus on the second, plus
// on the third.
void HiddenChanges::Corners(const Solid& s, float grow, glm::vec3* out) {
    for (int k = 0; k < 8; ++k) {
        glm::vec3 p = s.centre;
        for (int i = 0; i < 3; ++i) p += ((k >> i) & 1 ? 1.0f : -1.0f) * (s.half[i] + grow) * s.axis[i];
        out[k] = p;
    }
}

bool HiddenChanges::Covered(const Solid& s) const {
    glm::vec3 corners[8];
    Corners(s, 0.0f, corners);
    return Covered(corners, 8);
}

// One cover must contain the whole screen rectangle around the points; a mesh straddling two
// adjoining panels counts as seen.
bool HiddenChanges::Covered(const glm::vec3* corners, int count) const {
    const auto w = static_cast<float>(frame_->viewportWidth), h = static_cast<float>(frame_->viewportHeight);
    Box box{w, h, 0.0f, 0.0f};
    for (int k = 0; k < count; ++k) {
        const glm::vec4 clip = viewProj_ * glm::vec4(corners[k], 1.0f);
        if (clip.w <= 1e-3f) return false; // reaches behind the eye: no bound on the screen
        // On a 720x1280 view, 0.5 on both axes after the divide lands at x 540, y 320, as y is
        // flipped to run downwards.
        const float x = (clip.x / clip.w * 0.5f + 0.5f) * w, y = (0.5f - clip.y / clip.w * 0.5f) * h;
        box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
    }
    box = {std::max(box.x0, 0.0f), std::max(box.y0, 0.0f), std::min(box.x1, w), std::min(box.y1, h)};
    if (box.x0 >= box.x1 || box.y0 >= box.y1) return true; // off the screen
    return std::any_of(covers_.begin(), covers_.end(), [&box](const Box& c) {
        return c.x0 <= box.x0 && c.y0 <= box.y0 && c.x1 >= box.x1 && c.y1 >= box.y1;
    });
}

} // namespace engine
