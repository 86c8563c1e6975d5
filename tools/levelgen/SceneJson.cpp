/*
 * Builds the JSON fragments that a scene file is made of. An object starts with its name and
 * position, and later calls add rotation, scale, components and children to it in place. Values
 * equal to their default are left out, so whatever reads the files has to assume them. No state is
 * kept between calls, and keys stay in the order they were added.
 */
#include "tools/levelgen/SceneJson.h"

#include <cmath>

namespace levelgen {
namespace {

// Millimetres are plenty for positions; short numbers keep the files small and fast to parse.
double Round(double v, double unit = 1000.0) {
    // With a unit of 1000, 1.23456 becomes 1.235. A tiny negative such as -0.0002 rounds to minus
    // zero, which the next line turns into plain 0 so that no "-0.0" gets written.
    const double r = std::round(v * unit) / unit;
    return r == 0 ? 0.0 : r;
}

} // namespace

Json SceneJson::Object(const std::string& name, const Vec3& position) {
    Json o;
    o["name"] = name;
    if (position.x != 0 || position.y != 0 || position.z != 0) o["position"] = Array(position);
    return o;
}

Json SceneJson::Array(const Vec3& v) { return Json::array({Round(v.x), Round(v.y), Round(v.z)}); }

Json SceneJson::Color(const Rgb& c, double alpha) {
    Json j = Json::array({Round(c.r), Round(c.g), Round(c.b)});
    // An opaque colour has three entries and a see-through one has four.
    if (alpha < 1.0) j.push_back(Round(alpha));
    return j;
}

Json SceneJson::Ref(const std::string& idOrPath) { return Json{{"ref", idOrPath}}; }

Json SceneJson::Mesh(const std::string& mesh, const Rgb& color, bool castShadows) {
    Json c{{"type", "MeshRenderer"}, {"mesh", mesh}, {"color", Color(color)}};
    if (!castShadows) c["castShadows"] = false;
    return c;
}

Json SceneJson::GlowMesh(const std::string& mesh, const Rgb& color, const Rgb& emission, bool castShadows) {
    Json c = Mesh(mesh, color, castShadows);
    c["emission"] = Color(emission);
    return c;
}

Json SceneJson::Box(const Vec3& size, bool trigger, const Vec3& center) {
    Json c{{"type", "BoxCollider"}};
    if (trigger) c["isTrigger"] = true;
    if (center.x != 0 || center.y != 0 || center.z != 0) c["center"] = Array(center);
    c["size"] = Array(size);
    return c;
}

Json SceneJson::KinematicBody() { return Json{{"type", "Rigidbody"}, {"isKinematic", true}}; }

Json SceneJson::Piece(const std::string& name, const std::string& mesh, const Rgb& color, const Vec3& position,
                      const Vec3& scale, const Vec3& rotation, bool castShadows) {
    Json o = Object(name, position);
    SetRotation(o, rotation);
    SetScale(o, scale);
    AddComponent(o, Mesh(mesh, color, castShadows));
    return o;
}

void SceneJson::SetRotation(Json& object, const Vec3& euler) {
    if (euler.x != 0 || euler.y != 0 || euler.z != 0) object["rotation"] = Array(euler);
}

void SceneJson::SetScale(Json& object, const Vec3& scale) {
    if (scale.x != 1 || scale.y != 1 || scale.z != 1) object["scale"] = Array(scale);
}

// The first push turns the missing key's null into an array, so an object without components has
// no such key at all.
void SceneJson::AddComponent(Json& object, Json component) { object["components"].push_back(std::move(component)); }

void SceneJson::AddChild(Json& object, Json child) { object["children"].push_back(std::move(child)); }

} // namespace levelgen
