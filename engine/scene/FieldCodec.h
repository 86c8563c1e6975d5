#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/scene/JsonValue.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/ObjectTemplate.h"

namespace engine {

class GameObject;
struct FieldType;

// Reads a value of one field type from a scene file and writes it back for copies, for types
// the scene code does not know by itself (TypeRegistry::AddCodec). The loader reports the file
// and JSON path of anything it cannot read.
struct FieldCodec {
    void (*read)(const JsonValue& j, void* value, LoadContext& ctx, const std::string& path);
    nlohmann::json (*write)(const void* value, SaveContext& ctx);
};

namespace codec {
[[noreturn]] void Fail(const LoadContext& ctx, const std::string& path, const std::string& what);
float ReadFloat(const JsonValue& j, const LoadContext& ctx, const std::string& path);
int ReadInt(const JsonValue& j, const LoadContext& ctx, const std::string& path);
Vector3 ReadVector3(const JsonValue& j, const LoadContext& ctx, const std::string& path);
Vector2 ReadVector2(const JsonValue& j, const LoadContext& ctx, const std::string& path);
Quaternion ReadRotation(const JsonValue& j, const LoadContext& ctx, const std::string& path);
Color ReadColor(const JsonValue& j, const LoadContext& ctx, const std::string& path);
// {"ref": ...} or null, resolved once every object of the file exists (the value must live as
// long as the load: it is the file's own).
void ReadObjectRef(const JsonValue& j, Ref<GameObject>& out, LoadContext& ctx, const std::string& path);
nlohmann::json WriteObjectRef(const Ref<GameObject>& ref, SaveContext& ctx);

// Any bound field, by its type; value is the field inside its component.
void ReadField(const FieldType& type, void* value, const JsonValue& j, LoadContext& ctx, const std::string& path);
nlohmann::json WriteField(const FieldType& type, const void* value, SaveContext& ctx);
} // namespace codec

} // namespace engine
