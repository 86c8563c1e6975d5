#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "tools/levelgen/Vec3.h"

namespace levelgen {

using Json = nlohmann::ordered_json;

// Small makers for the engine's scene-file shapes, so builders read like the scene they write.
class SceneJson {
public:
    static Json Object(const std::string& name, const Vec3& position = {});
    static Json Array(const Vec3& v);
    static Json Color(const Rgb& c, double alpha = 1.0);
    static Json Ref(const std::string& idOrPath);
    // A lit, shadow-casting built-in mesh ("Box", "Sphere", "Cylinder", "Cone", "Quad").
    static Json Mesh(const std::string& mesh, const Rgb& color, bool castShadows = true);
    static Json GlowMesh(const std::string& mesh, const Rgb& color, const Rgb& emission, bool castShadows = false);
    static Json Box(const Vec3& size, bool trigger = false, const Vec3& center = {});
    // A rigid body moved by its object's components, not by the physics.
    static Json KinematicBody();
    // A visual-only piece: one mesh at a local position, rotation and scale.
    static Json Piece(const std::string& name, const std::string& mesh, const Rgb& color, const Vec3& position,
                      const Vec3& scale, const Vec3& rotation = {}, bool castShadows = true);

    static void SetRotation(Json& object, const Vec3& euler);
    static void SetScale(Json& object, const Vec3& scale);
    static void AddComponent(Json& object, Json component);
    static void AddChild(Json& object, Json child);
};

} // namespace levelgen
