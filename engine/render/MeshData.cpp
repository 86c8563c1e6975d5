/*
 * Builds the built-in meshes as plain triangle lists. Build picks a shape function, and each of
 * these passes its corners through Triangle, directly or by QuadFace, which fixes the winding and
 * gives all three vertices the face normal.
 */
#include "engine/render/MeshData.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <utility>

namespace engine {
namespace {

// Every built-in mesh is convex around the origin, so a face whose normal points inwards is
// simply wound the wrong way round; turning it here keeps the builders short.
void Triangle(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 n = glm::cross(b - a, c - a);
    // a + b + c is three times the triangle's centre, and only the sign of the product matters. A
    // face in a plane through the origin gives 0 and keeps the winding it was given, as Quad
    // relies on.
    if (glm::dot(n, a + b + c) < 0.0f) {
        std::swap(b, c);
        n = -n;
    }
    const float len = glm::length(n);
    // A triangle without area has no direction to normalise; an upward normal avoids dividing by
    // zero.
    n = len > 0.0f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    m.vertices.push_back({a, n});
    m.vertices.push_back({b, n});
    m.vertices.push_back({c, n});
}

// Counter-clockwise seen from outside.
void QuadFace(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    Triangle(m, a, b, c);
    Triangle(m, a, c, d);
}

MeshData Box() {
    MeshData m;
    const float h = 0.5f;
    // Corners 0 to 3 lie at -Z and 4 to 7 at +Z, in the same order around the face.
    glm::vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                      {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    QuadFace(m, p[4], p[5], p[6], p[7]); // +Z
    QuadFace(m, p[1], p[0], p[3], p[2]); // -Z
    QuadFace(m, p[5], p[1], p[2], p[6]); // +X
    QuadFace(m, p[0], p[4], p[7], p[3]); // -X
    QuadFace(m, p[7], p[6], p[2], p[3]); // +Y
    QuadFace(m, p[0], p[1], p[5], p[4]); // -Y
    return m;
}

MeshData Sphere() {
    MeshData m;
    const int rings = 8, segments = 12;
    const float r = 0.5f;
    auto point = [&](int ring, int seg) {
        // Ring 0 is the top pole and ring 8 the bottom one.
        const float theta = glm::pi<float>() * static_cast<float>(ring) / rings;
        const float phi = glm::two_pi<float>() * static_cast<float>(seg) / segments;
        return glm::vec3(r * std::sin(theta) * std::cos(phi), r * std::cos(theta),
                         -r * std::sin(theta) * std::sin(phi));
    };
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            glm::vec3 a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1), d = point(i, j + 1);
            // At the top pole a and d coincide, and at the bottom b and c do, so one triangle of
            // the pair is left out there. That gives 8 x 12 x 2 - 24 = 168 triangles.
            if (i != 0) Triangle(m, a, b, d);
            if (i != rings - 1) Triangle(m, b, c, d);
        }
    }
    return m;
}

// Builds both cylinder and cone, centred on the origin along Y. Each of the 16 segments adds its
// side and its slice of the caps: 4 triangles for a cylinder, 2 for a cone.
MeshData Ring(float bottomRadius, float topRadius, float height) {
    MeshData m;
    const int segments = 16;
    const float y0 = -height * 0.5f, y1 = height * 0.5f;
    for (int j = 0; j < segments; ++j) {
        const float a0 = glm::two_pi<float>() * static_cast<float>(j) / segments;
        const float a1 = glm::two_pi<float>() * static_cast<float>(j + 1) / segments;
        glm::vec3 d0(std::cos(a0), 0.0f, -std::sin(a0)), d1(std::cos(a1), 0.0f, -std::sin(a1));
        glm::vec3 b0 = d0 * bottomRadius + glm::vec3(0, y0, 0), b1 = d1 * bottomRadius + glm::vec3(0, y0, 0);
        glm::vec3 t0 = d0 * topRadius + glm::vec3(0, y1, 0), t1 = d1 * topRadius + glm::vec3(0, y1, 0);
        // With a zero top radius t0 and t1 are the same point, so the side is a single triangle
        // and there is no top cap.
        if (topRadius > 0.0f) {
            QuadFace(m, b0, b1, t1, t0);
            Triangle(m, glm::vec3(0, y1, 0), t0, t1);
        } else {
            Triangle(m, b0, b1, t0);
        }
        Triangle(m, glm::vec3(0, y0, 0), b1, b0);
    }
    return m;
}

MeshData Quad() {
    MeshData m;
    const float h = 0.5f;
    QuadFace(m, {-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0});
    return m;
}

} // namespace

MeshData MeshData::Build(MeshId id) {
    switch (id) {
    case MeshId::Box: return Box();
    case MeshId::Sphere: return Sphere();
    case MeshId::Cylinder: return Ring(0.5f, 0.5f, 2.0f);
    case MeshId::Cone: return Ring(0.5f, 0.0f, 1.0f);
    case MeshId::Quad: return Quad();
    }
    // Reached only for a value outside the cases above.
    return Box();
}

} // namespace engine
