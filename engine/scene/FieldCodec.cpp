#include "engine/scene/FieldCodec.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"

namespace engine::codec {

void Fail(const LoadContext& ctx, const std::string& path, const std::string& what) { ctx.Fail(path, what); }

float ReadFloat(const nlohmann::json& j, const LoadContext& ctx, const std::string& path) {
    if (!j.is_number()) ctx.Fail(path, "expected a number");
    const double v = j.get<double>();
    if (!std::isfinite(v)) ctx.Fail(path, "expected a finite number");
    return static_cast<float>(v);
}

int ReadInt(const nlohmann::json& j, const LoadContext& ctx, const std::string& path) {
    if (!j.is_number_integer()) ctx.Fail(path, "expected a whole number");
    const auto v = j.get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) ctx.Fail(path, "number out of range");
    return static_cast<int>(v);
}

int ReadEnum(const nlohmann::json& j, std::type_index type, const LoadContext& ctx, const std::string& path) {
    const EnumInfo* info = ctx.types().FindEnum(type);
    if (j.is_number_integer()) return ReadInt(j, ctx, path);
    if (!j.is_string()) ctx.Fail(path, "expected an enumeration member name");
    if (!info) ctx.Fail(path, "enumeration is not registered");
    if (const int* v = info->Find(j.get<std::string>())) return *v;
    ctx.Fail(path, "\"" + j.get<std::string>() + "\" is not a member of " + info->name);
}

nlohmann::json WriteEnum(int value, std::type_index, SaveContext&) { return value; }

namespace {
std::vector<float> ReadFloats(const nlohmann::json& j, size_t minCount, size_t maxCount, const LoadContext& ctx,
                              const std::string& path, const char* what) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) ctx.Fail(path, std::string("expected ") + what);
    std::vector<float> out;
    for (size_t i = 0; i < j.size(); ++i) out.push_back(ReadFloat(j[i], ctx, path + "/" + std::to_string(i)));
    return out;
}
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

Vector3 ReadVector3(const nlohmann::json& j, const LoadContext& ctx, const std::string& path) {
    auto f = ReadFloats(j, 3, 3, ctx, path, "[x, y, z]");
    return {f[0], f[1], f[2]};
}

Vector2 ReadVector2(const nlohmann::json& j, const LoadContext& ctx, const std::string& path) {
    auto f = ReadFloats(j, 2, 2, ctx, path, "[x, y]");
    return {f[0], f[1]};
}

Quaternion ReadRotation(const nlohmann::json& j, const LoadContext& ctx, const std::string& path) {
    auto f = ReadFloats(j, 3, 4, ctx, path, "Euler angles [x, y, z] or a quaternion [x, y, z, w]");
    if (f.size() == 3) return EulerDegrees({f[0], f[1], f[2]});
    Quaternion q(f[3], f[0], f[1], f[2]);
    if (glm::length(q) < 1e-6f) ctx.Fail(path, "a quaternion may not be zero");
    return glm::normalize(q);
}

Color ReadColor(const nlohmann::json& j, const LoadContext& ctx, const std::string& path) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float c[4] = {1, 1, 1, 1};
            bool ok = true;
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                const int hi = HexDigit(s[i + 1]), lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
                if (hi < 0 || lo < 0) ok = false;
                else c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) return {c[0], c[1], c[2], c[3]};
        }
        ctx.Fail(path, "expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
    }
    auto f = ReadFloats(j, 3, 4, ctx, path, "a colour [r, g, b(, a)]");
    return {f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f};
}

TemplatePtr ReadTemplate(const nlohmann::json& j, const LoadContext& ctx, const std::string& path) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) ctx.Fail(path, "expected a template resources path");
    TemplatePtr t = ctx.engine().resources().LoadTemplate(j.get<std::string>());
    if (!t) ctx.Fail(path, "template \"" + j.get<std::string>() + "\" cannot be loaded");
    return t;
}

nlohmann::json WriteRef(SaveContext& ctx, GameObject* object, const Component* component) {
    return ctx.RefTo(object, component);
}

GameObject* ObjectOf(Component* c) { return &c->gameObject(); }

} // namespace engine::codec

namespace engine {

void FieldCodec<Ref<GameObject>>::Read(const nlohmann::json& j, Ref<GameObject>& out, LoadContext& ctx,
                                       const std::string& path) {
    if (!j.is_null() && !j.is_object()) codec::Fail(ctx, path, "expected {\"ref\": ...} or null");
    ctx.Defer([&out, j, path, &ctx] { out = ctx.ResolveObject(j, path); });
}

nlohmann::json FieldCodec<Ref<GameObject>>::Write(const Ref<GameObject>& r, SaveContext& ctx) {
    return codec::WriteRef(ctx, r.Get(), nullptr);
}

} // namespace engine
