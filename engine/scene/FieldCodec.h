#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/FieldCodecFwd.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/ObjectTemplate.h"

namespace engine {

class GameObject;
class Component;

// Reads one field value from a scene file and writes it back for copies. Specialise for new
// field types; the loader reports the file and JSON path of anything it cannot read.

namespace codec {
[[noreturn]] void Fail(const LoadContext& ctx, const std::string& path, const std::string& what);
float ReadFloat(const nlohmann::json& j, const LoadContext& ctx, const std::string& path);
int ReadInt(const nlohmann::json& j, const LoadContext& ctx, const std::string& path);
int ReadEnum(const nlohmann::json& j, std::type_index type, const LoadContext& ctx, const std::string& path);
nlohmann::json WriteEnum(int value, std::type_index type, SaveContext& ctx);
Vector3 ReadVector3(const nlohmann::json& j, const LoadContext& ctx, const std::string& path);
Vector2 ReadVector2(const nlohmann::json& j, const LoadContext& ctx, const std::string& path);
Quaternion ReadRotation(const nlohmann::json& j, const LoadContext& ctx, const std::string& path);
Color ReadColor(const nlohmann::json& j, const LoadContext& ctx, const std::string& path);
TemplatePtr ReadTemplate(const nlohmann::json& j, const LoadContext& ctx, const std::string& path);
nlohmann::json WriteRef(SaveContext& ctx, GameObject* object, const Component* component);
GameObject* ObjectOf(Component* c);
} // namespace codec

template <>
struct FieldCodec<int> {
    static void Read(const nlohmann::json& j, int& out, LoadContext& ctx, const std::string& path) {
        out = codec::ReadInt(j, ctx, path);
    }
    static nlohmann::json Write(int v, SaveContext&) { return v; }
};

template <>
struct FieldCodec<float> {
    static void Read(const nlohmann::json& j, float& out, LoadContext& ctx, const std::string& path) {
        out = codec::ReadFloat(j, ctx, path);
    }
    static nlohmann::json Write(float v, SaveContext&) { return v; }
};

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& j, bool& out, LoadContext& ctx, const std::string& path) {
        if (!j.is_boolean()) codec::Fail(ctx, path, "expected true or false");
        out = j.get<bool>();
    }
    static nlohmann::json Write(bool v, SaveContext&) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& j, std::string& out, LoadContext& ctx, const std::string& path) {
        if (!j.is_string()) codec::Fail(ctx, path, "expected a string");
        out = j.get<std::string>();
    }
    static nlohmann::json Write(const std::string& v, SaveContext&) { return v; }
};

template <>
struct FieldCodec<Vector3> {
    static void Read(const nlohmann::json& j, Vector3& out, LoadContext& ctx, const std::string& path) {
        out = codec::ReadVector3(j, ctx, path);
    }
    static nlohmann::json Write(const Vector3& v, SaveContext&) { return {v.x, v.y, v.z}; }
};

template <>
struct FieldCodec<Vector2> {
    static void Read(const nlohmann::json& j, Vector2& out, LoadContext& ctx, const std::string& path) {
        out = codec::ReadVector2(j, ctx, path);
    }
    static nlohmann::json Write(const Vector2& v, SaveContext&) { return {v.x, v.y}; }
};

template <>
struct FieldCodec<Quaternion> {
    static void Read(const nlohmann::json& j, Quaternion& out, LoadContext& ctx, const std::string& path) {
        out = codec::ReadRotation(j, ctx, path);
    }
    static nlohmann::json Write(const Quaternion& q, SaveContext&) { return {q.x, q.y, q.z, q.w}; }
};

template <>
struct FieldCodec<Color> {
    static void Read(const nlohmann::json& j, Color& out, LoadContext& ctx, const std::string& path) {
        out = codec::ReadColor(j, ctx, path);
    }
    static nlohmann::json Write(const Color& c, SaveContext&) { return {c.r, c.g, c.b, c.a}; }
};

template <>
struct FieldCodec<TemplatePtr> {
    static void Read(const nlohmann::json& j, TemplatePtr& out, LoadContext& ctx, const std::string& path) {
        out = codec::ReadTemplate(j, ctx, path);
    }
    static nlohmann::json Write(const TemplatePtr& t, SaveContext&) {
        return t ? nlohmann::json(t->resourcePath) : nlohmann::json(nullptr);
    }
};

template <>
struct FieldCodec<AssetPath> {
    static void Read(const nlohmann::json& j, AssetPath& out, LoadContext& ctx, const std::string& path) {
        if (j.is_null()) {
            out = {};
            return;
        }
        if (!j.is_string()) codec::Fail(ctx, path, "expected an asset file path");
        out.path = j.get<std::string>();
    }
    static nlohmann::json Write(const AssetPath& a, SaveContext&) { return a.path; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const nlohmann::json& j, E& out, LoadContext& ctx, const std::string& path) {
        out = static_cast<E>(codec::ReadEnum(j, typeid(E), ctx, path));
    }
    static nlohmann::json Write(E v, SaveContext& ctx) { return codec::WriteEnum(static_cast<int>(v), typeid(E), ctx); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx, const std::string& path) {
        if (!j.is_array()) codec::Fail(ctx, path, "expected an array");
        out.clear();
        out.resize(j.size());  // sized once, so deferred references keep their element addresses
        for (size_t i = 0; i < j.size(); ++i)
            FieldCodec<T>::Read(j[i], out[i], ctx, path + "/" + std::to_string(i));
    }
    static nlohmann::json Write(const std::vector<T>& v, SaveContext& ctx) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& e : v) a.push_back(FieldCodec<T>::Write(e, ctx));
        return a;
    }
};

template <>
struct FieldCodec<Ref<GameObject>> {
    static void Read(const nlohmann::json& j, Ref<GameObject>& out, LoadContext& ctx, const std::string& path);
    static nlohmann::json Write(const Ref<GameObject>& r, SaveContext& ctx);
};

// References to components of a given type.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx, const std::string& path) {
        if (!j.is_null() && !j.is_object()) codec::Fail(ctx, path, "expected {\"ref\": ...} or null");
        ctx.Defer([&out, j, path, &ctx] {
            const TypeInfo* info = ctx.types().Find(typeid(T));
            Component* c = ctx.ResolveComponent(
                j, path, [](const Component& x) { return dynamic_cast<const T*>(&x) != nullptr; },
                info ? info->name : DemangledName(typeid(T)));
            out = dynamic_cast<T*>(c);
        });
    }
    static nlohmann::json Write(const Ref<T>& r, SaveContext& ctx) {
        T* c = r.Get();
        return codec::WriteRef(ctx, c ? codec::ObjectOf(c) : nullptr, c);
    }
};

} // namespace engine
