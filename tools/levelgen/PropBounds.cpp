/*
 * Works out how much room a prop needs from its scene JSON alone. Of starts Walk at the root; Walk
 * goes down the tree with the world matrix and rotation, and the boxes come back up, each object
 * widening the joined box of itself and its children for its own motion. Box3 then tells whether
 * two boxes, or a box and a segment, meet, with touching counted as meeting.
 */
#include "tools/levelgen/PropBounds.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace levelgen {
namespace {

glm::dvec3 Read(const Json& o, const char* key, const glm::dvec3& fallback) {
    const auto it = o.find(key);
    if (it == o.end() || !it->is_array() || it->size() != 3) return fallback;
    return {(*it)[0].get<double>(), (*it)[1].get<double>(), (*it)[2].get<double>()};
}

const Json* ComponentOf(const Json& o, const std::string& type) {
    const auto it = o.find("components");
    if (it == o.end()) return nullptr;
    for (const auto& c : *it)
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// Z first, then X, then Y, as the engine turns Euler angles into a rotation.
glm::dquat Rotation(const glm::dvec3& euler) {
    const glm::dvec3 r = glm::radians(euler);
    return glm::angleAxis(r.y, glm::dvec3(0, 1, 0)) * glm::angleAxis(r.x, glm::dvec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::dvec3(0, 0, 1));
}

Vec3 V(const glm::dvec3& v) { return {v.x, v.y, v.z}; }

// Needs a box with something in it: from an empty one, the corners of 1e300 and -1e300 would make
// a box that spans everything. Walk returns before this for an empty box.
Box3 Shifted(const Box3& b, const Vec3& d) {
    Box3 out;
    out.Add(b.min + d);
    out.Add(b.max + d);
    return out;
}

glm::dvec3 Axis(const std::string& state) {
    if (state == "pos_X") return {1, 0, 0};
    if (state == "neg_X") return {-1, 0, 0};
    if (state == "pos_Y") return {0, 1, 0};
    if (state == "neg_Y") return {0, -1, 0};
    if (state == "pos_Z") return {0, 0, 1};
    return {0, 0, -1};
}

Box3 Walk(const Json& o, const glm::dmat4& parent, const glm::dquat& parentRotation, double seconds) {
    const glm::dquat rotation = parentRotation * Rotation(Read(o, "rotation", {0, 0, 0}));
    const glm::dmat4 world = parent * glm::translate(glm::dmat4(1.0), Read(o, "position", {0, 0, 0})) *
                             glm::mat4_cast(Rotation(Read(o, "rotation", {0, 0, 0}))) *
                             glm::scale(glm::dmat4(1.0), Read(o, "scale", {1, 1, 1}));
    Box3 box;
    if (const Json* mesh = ComponentOf(o, "MeshRenderer")) {
        const double h = mesh->value("mesh", "") == "Cylinder" ? 1.0 : 0.5; // the cylinder is two units tall
        for (int i = 0; i < 8; ++i) {
            const glm::dvec4 corner((i & 1) ? 0.5 : -0.5, (i & 2) ? h : -h, (i & 4) ? 0.5 : -0.5, 1.0);
            box.Add(V(glm::dvec3(world * corner)));
        }
    }
    if (const auto it = o.find("children"); it != o.end())
        for (const auto& c : *it) box.Add(Walk(c, world, rotation, seconds));
    if (box.empty()) return box;
    // Spin goes before tween and slide, so that the sphere is carried along. A box of 2 by 1 by 2
    // has a diagonal of 3, so r is 1.5, enough for any turn about its centre.
    if (ComponentOf(o, "Rotate") || ComponentOf(o, "RotateAlways")) { // spins: the sphere round its box
        const Vec3 centre = (box.min + box.max) * 0.5;
        const double r = (box.max - box.min).Length() * 0.5;
        box = Box3{};
        box.Add(centre - Vec3{r, r, r});
        box.Add(centre + Vec3{r, r, r});
    }
    for (const char* tween : {"TweenMovement", "TweenMovementWithIntervals"})
        if (const Json* t = ComponentOf(o, tween)) box.Add(Shifted(box, V(Read(*t, "targetPos", {0, 0, 0}))));
    // A local slide is turned by the rotation alone, not the world matrix, so a parent's scale
    // does not lengthen it. A speed of 0.5 over 60 seconds adds a copy of the box 30 units on.
    if (const Json* slide = ComponentOf(o, "MoveInDir")) {
        glm::dvec3 dir = Axis(slide->value("state", "pos_Z"));
        if (!slide->value("global", false)) dir = rotation * dir;
        box.Add(Shifted(box, V(dir * (slide->value("speed", 1.0) * seconds))));
    }
    return box;
}

} // namespace

void Box3::Add(const Vec3& p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

// An empty box is skipped, since its reversed limits would stretch this one over everything.
void Box3::Add(const Box3& b) {
    if (b.empty()) return;
    Add(b.min);
    Add(b.max);
}

bool Box3::Overlaps(const Box3& o) const {
    return !empty() && !o.empty() && min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
           min.z <= o.max.z && o.min.z <= max.z;
}

// Narrows the part of the segment, from 0 to 1, that lies between the box's sides on each axis.
// From x = 0 to 10 with sides at 4 and 6, the range shrinks to 0.4 to 0.6; once it is empty, the
// segment misses.
bool Box3::Crosses(const Vec3& a, const Vec3& b) const {
    if (empty()) return false;
    double t0 = 0, t1 = 1;
    const double from[3] = {a.x, a.y, a.z}, to[3] = {b.x, b.y, b.z};
    const double lo[3] = {min.x, min.y, min.z}, hi[3] = {max.x, max.y, max.z};
    for (int i = 0; i < 3; ++i) {
        const double d = to[i] - from[i];
        // Without movement along this axis there is nothing to divide by: the segment is between
        // the sides all the way or not at all.
        if (std::abs(d) < 1e-12) {
            if (from[i] < lo[i] || from[i] > hi[i]) return false;
            continue;
        }
        double u = (lo[i] - from[i]) / d, v = (hi[i] - from[i]) / d;
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        if (t0 > t1) return false;
    }
    return true;
}

Box3 PropBounds::Of(const Json& object, double seconds) {
    return Walk(object, glm::dmat4(1.0), glm::dquat(1, 0, 0, 0), seconds);
}

} // namespace levelgen
