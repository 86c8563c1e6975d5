/*
 * Converts component fields between JSON and memory, choosing the conversion by FieldType::kind.
 * ReadField and WriteField handle a whole field; lists go back through them element by element,
 * and Custom fields go to the type's own codec. Readers report JSON of the wrong shape through
 * ctx.Fail with its path, and that call does not return. References to objects and components are
 * deferred on the LoadContext instead of being set at once, because their target may not have been
 * built yet.
 */
#include "engine/scene/FieldCodec.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/FieldType.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"

namespace engine::codec {

using nlohmann::json;

// The declaration is [[noreturn]], so a caller needs no fallback value after it.
void Fail(const LoadContext& ctx, const std::string& path, const std::string& what) { ctx.Fail(path, what); }

float ReadFloat(const JsonValue& j, const LoadContext& ctx, const std::string& path) {
    if (!j.isNumber()) ctx.Fail(path, "expected a number");
    const double v = j.number();
    if (!std::isfinite(v)) ctx.Fail(path, "expected a finite number");
    return static_cast<float>(v);
}

int ReadInt(const JsonValue& j, const LoadContext& ctx, const std::string& path) {
    if (!j.isInteger()) ctx.Fail(path, "expected a whole number");
    const auto v = j.integer();
    // Compared before the cast, since int could not hold the excess: 2147483647 passes, 2147483648
    // fails.
    if (v < INT32_MIN || v > INT32_MAX) ctx.Fail(path, "number out of range");
    return static_cast<int>(v);
}

namespace {
int ReadEnum(const JsonValue& j, std::type_index type, const LoadContext& ctx, const std::string& path) {
    const EnumInfo* info = ctx.types().FindEnum(type);
    // A number is taken as the raw value with no member lookup, so it works for an unregistered
    // enumeration too. WriteField saves enumerations this way.
    if (j.isInteger()) return ReadInt(j, ctx, path);
    if (!j.isString()) ctx.Fail(path, "expected an enumeration member name");
    if (!info) ctx.Fail(path, "enumeration is not registered");
    if (const int* v = info->Find(j.string())) return *v;
    ctx.Fail(path, "\"" + j.str() + "\" is not a member of " + info->name);
}

// Up to four numbers; the element paths are spelled out only for an error.
struct Floats {
    float v[4] = {0, 0, 0, 0};
    size_t count = 0;
    float operator[](size_t i) const { return v[i]; }
    size_t size() const { return count; }
};

// Callers keep maxCount at 4 or less, the size of Floats::v. Entries the array does not supply
// stay 0, so a caller that allows several lengths must look at size().
Floats ReadFloats(const JsonValue& j, size_t minCount, size_t maxCount, const LoadContext& ctx, const std::string& path,
                  const char* what) {
    if (!j.isArray() || j.size() < minCount || j.size() > maxCount) ctx.Fail(path, std::string("expected ") + what);
    Floats out;
    out.count = j.size();
    for (size_t i = 0; i < j.size(); ++i) {
        const JsonValue& e = j[i];
        // Good numbers are stored here directly; ReadFloat runs only for a bad one, to fail with
        // the element's index in the path.
        if (e.isNumber() && std::isfinite(e.number()))
            out.v[i] = static_cast<float>(e.number());
        else
            out.v[i] = ReadFloat(e, ctx, path + "/" + std::to_string(i));
    }
    return out;
}
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

Vector3 ReadVector3(const JsonValue& j, const LoadContext& ctx, const std::string& path) {
    auto f = ReadFloats(j, 3, 3, ctx, path, "[x, y, z]");
    return {f[0], f[1], f[2]};
}

Vector2 ReadVector2(const JsonValue& j, const LoadContext& ctx, const std::string& path) {
    auto f = ReadFloats(j, 2, 2, ctx, path, "[x, y]");
    return {f[0], f[1]};
}

Quaternion ReadRotation(const JsonValue& j, const LoadContext& ctx, const std::string& path) {
    auto f = ReadFloats(j, 3, 4, ctx, path, "Euler angles [x, y, z] or a quaternion [x, y, z, w]");
    if (f.size() == 3) return EulerDegrees({f[0], f[1], f[2]});
    // The file order is x, y, z, w, but glm's constructor takes w first.
    Quaternion q(f[3], f[0], f[1], f[2]);
    // Normalising divides by the length, so a length near 0 gives no usable rotation. Any other
    // scale is accepted: [0, 0, 0, 2] becomes the identity.
    if (glm::length(q) < 1e-6f) ctx.Fail(path, "a quaternion may not be zero");
    return glm::normalize(q);
}

Color ReadColor(const JsonValue& j, const LoadContext& ctx, const std::string& path) {
    if (j.isString()) {
        const std::string_view s = j.string();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float c[4] = {1, 1, 1, 1};
            bool ok = true;
            // i is the place just before a digit pair, and i / 2 the channel. For "#ff8000" i runs
            // 0, 2, 4 and gives 255/255 = 1, 128/255 = about 0.502, and 0; alpha keeps its 1.
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                const int hi = HexDigit(s[i + 1]), lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
                if (hi < 0 || lo < 0)
                    ok = false;
                else
                    c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) return {c[0], c[1], c[2], c[3]};
        }
        ctx.Fail(path, "expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
    }
    // Array numbers are used as they are, not divided by 255, so 1 is a full channel.
    auto f = ReadFloats(j, 3, 4, ctx, path, "a colour [r, g, b(, a)]");
    return {f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f};
}

namespace {
// Null is a valid empty reference, while a path that does not load stops the read.
TemplatePtr ReadTemplate(const JsonValue& j, const LoadContext& ctx, const std::string& path) {
    if (j.isNull()) return nullptr;
    if (!j.isString()) ctx.Fail(path, "expected a template resources path");
    TemplatePtr t = ctx.engine().resources().LoadTemplate(j.str());
    if (!t) ctx.Fail(path, "template \"" + j.str() + "\" cannot be loaded");
    return t;
}

// Stores the path only; unlike in ReadTemplate, nothing is loaded or looked up here.
AssetPath ReadAsset(const JsonValue& j, const LoadContext& ctx, const std::string& path) {
    if (j.isNull()) return {};
    if (!j.isString()) ctx.Fail(path, "expected an asset file path");
    return {j.str()};
}

void ReadComponentRef(const FieldType& type, void* value, const JsonValue& j, LoadContext& ctx,
                      const std::string& path) {
    if (!j.isNull() && !j.isObject()) ctx.Fail(path, "expected {\"ref\": ...} or null");
    // The call outlives this function. path is copied, but type, value, j and ctx are held by
    // address, so the field, its type and the JSON must stay in place until it has run.
    ctx.Defer([&type, value, &j, path, &ctx] {
        const TypeInfo* info = ctx.types().Find(std::type_index(*type.type));
        Component* c = ctx.ResolveComponent(j, path, type.isInstance, info ? info->name : DemangledName(*type.type));
        type.setComponent(value, c);
    });
}

void ReadList(const FieldType& type, void* value, const JsonValue& j, LoadContext& ctx, const std::string& path) {
    if (!j.isArray()) ctx.Fail(path, "expected an array");
    type.resize(value, j.size()); // sized once, so deferred references keep their element addresses
    for (size_t i = 0; i < j.size(); ++i)
        ReadField(*type.element, type.at(value, i), j[i], ctx, path + "/" + std::to_string(i));
}

// Unchecked cast: V must be the type that FieldType::kind stands for, or the access is undefined
// behaviour.
template <class V>
V& As(void* value) {
    return *static_cast<V*>(value);
}
template <class V>
const V& As(const void* value) {
    return *static_cast<const V*>(value);
}
} // namespace

void ReadObjectRef(const JsonValue& j, Ref<GameObject>& out, LoadContext& ctx, const std::string& path) {
    if (!j.isNull() && !j.isObject()) ctx.Fail(path, "expected {\"ref\": ...} or null");
    // out is captured by reference, so the Ref must not move or be destroyed before the deferred
    // call.
    ctx.Defer([&out, &j, path, &ctx] { out = ctx.ResolveObject(j, path); });
}

json WriteObjectRef(const Ref<GameObject>& ref, SaveContext& ctx) { return ctx.RefTo(ref.Get(), nullptr); }

void ReadField(const FieldType& type, void* value, const JsonValue& j, LoadContext& ctx, const std::string& path) {
    switch (type.kind) {
    case FieldKind::Int: As<int>(value) = ReadInt(j, ctx, path); return;
    case FieldKind::Float: As<float>(value) = ReadFloat(j, ctx, path); return;
    case FieldKind::Bool:
        if (!j.isBool()) ctx.Fail(path, "expected true or false");
        As<bool>(value) = j.boolean();
        return;
    case FieldKind::String:
        if (!j.isString()) ctx.Fail(path, "expected a string");
        As<std::string>(value) = j.string();
        return;
    case FieldKind::Vector2: As<Vector2>(value) = ReadVector2(j, ctx, path); return;
    case FieldKind::Vector3: As<Vector3>(value) = ReadVector3(j, ctx, path); return;
    case FieldKind::Quaternion: As<Quaternion>(value) = ReadRotation(j, ctx, path); return;
    case FieldKind::Color: As<Color>(value) = ReadColor(j, ctx, path); return;
    // Enumerations may be narrower than int, so the value goes through setInt; writing through
    // As<int> could overrun the field.
    case FieldKind::Enum: type.setInt(value, ReadEnum(j, *type.type, ctx, path)); return;
    case FieldKind::Template: As<TemplatePtr>(value) = ReadTemplate(j, ctx, path); return;
    case FieldKind::Asset: As<AssetPath>(value) = ReadAsset(j, ctx, path); return;
    case FieldKind::ObjectRef: ReadObjectRef(j, As<Ref<GameObject>>(value), ctx, path); return;
    case FieldKind::ComponentRef: ReadComponentRef(type, value, j, ctx, path); return;
    case FieldKind::List: ReadList(type, value, j, ctx, path); return;
    case FieldKind::Custom: type.codec().read(j, value, ctx, path); return;
    }
}

json WriteField(const FieldType& type, const void* value, SaveContext& ctx) {
    switch (type.kind) {
    case FieldKind::Int: return As<int>(value);
    case FieldKind::Float: return As<float>(value);
    case FieldKind::Bool: return As<bool>(value);
    case FieldKind::String: return As<std::string>(value);
    case FieldKind::Vector2: {
        const auto& v = As<Vector2>(value);
        // nlohmann reads this list as an array, since it makes an object only of pairs that begin
        // with a string. The order matches ReadVector2.
        return {v.x, v.y};
    }
    case FieldKind::Vector3: {
        const auto& v = As<Vector3>(value);
        return {v.x, v.y, v.z};
    }
    case FieldKind::Quaternion: {
        const auto& q = As<Quaternion>(value);
        // Same order as ReadRotation takes; all four numbers are needed, as three would be read
        // back as Euler angles.
        return {q.x, q.y, q.z, q.w};
    }
    case FieldKind::Color: {
        const auto& c = As<Color>(value);
        return {c.r, c.g, c.b, c.a};
    }
    case FieldKind::Enum: return type.getInt(value);
    case FieldKind::Template: {
        const auto& t = As<TemplatePtr>(value);
        // Saves the resource path, which ReadTemplate loads again; an empty pointer becomes null.
        return t ? json(t->resourcePath) : json(nullptr);
    }
    case FieldKind::Asset: return As<AssetPath>(value).path;
    case FieldKind::ObjectRef: return WriteObjectRef(As<Ref<GameObject>>(value), ctx);
    case FieldKind::ComponentRef: {
        // RefTo gets the owning object along with the component; an unset reference passes null
        // for both.
        Component* c = type.getComponent(value);
        return ctx.RefTo(c ? &c->gameObject() : nullptr, c);
    }
    case FieldKind::List: {
        json a = json::array();
        void* list = const_cast<void*>(value); // read only: at() serves readers and writers
        for (size_t i = 0; i < type.size(value); ++i) a.push_back(WriteField(*type.element, type.at(list, i), ctx));
        return a;
    }
    case FieldKind::Custom: return type.codec().write(value, ctx);
    }
    return nullptr;
}

} // namespace engine::codec
