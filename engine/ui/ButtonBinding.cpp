#include "engine/ui/ButtonBinding.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

bool ButtonBinding::Invoke(const std::string& who) const {
    GameObject* g = target.Get();
    if (!g) {
        Log::Warning(who + ": the target of " + method + " is gone");
        return false;
    }
    Component* c = component.empty() ? nullptr : g->GetComponent(component);
    if (!component.empty() && !c) {
        Log::Warning(who + ": no " + component + " on " + g->name());
        return false;
    }
    if (c) {
        if (c->CallMethod(method, argument)) return true;
        Log::Warning(who + ": " + component + " has no method " + method);
        return false;
    }
    return g->SendMessage(method, argument);
}

namespace {

using nlohmann::json;

void Read(const json& j, void* value, LoadContext& ctx, const std::string& path) {
    auto& out = *static_cast<ButtonBinding*>(value);
    if (!j.is_object()) codec::Fail(ctx, path, "expected {\"target\", \"component\", \"method\", \"argument\"}");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "component" && it.key() != "method" && it.key() != "argument")
            codec::Fail(ctx, path + "/" + it.key(), "unknown key \"" + it.key() + "\"");
    if (!j.contains("method") || !j["method"].is_string()) codec::Fail(ctx, path + "/method", "expected a method name");
    out.method = j["method"].get<std::string>();
    if (j.contains("component")) {
        if (!j["component"].is_string()) codec::Fail(ctx, path + "/component", "expected a component type name");
        out.component = j["component"].get<std::string>();
    }
    if (auto it = j.find("argument"); it != j.end()) {
        if (it->is_boolean())
            out.argument = it->get<bool>();
        else if (it->is_number_integer())
            out.argument = codec::ReadInt(*it, ctx, path + "/argument");
        else if (it->is_number())
            out.argument = codec::ReadFloat(*it, ctx, path + "/argument");
        else if (it->is_string())
            out.argument = it->get<std::string>();
        else
            codec::Fail(ctx, path + "/argument", "expected a number, true/false or a string");
    }
    codec::ReadObjectRef(j.value("target", json()), out.target, ctx, path + "/target");
}

json Write(const void* value, SaveContext& ctx) {
    const auto& b = *static_cast<const ButtonBinding*>(value);
    json j;
    j["target"] = codec::WriteObjectRef(b.target, ctx);
    if (!b.component.empty()) j["component"] = b.component;
    j["method"] = b.method;
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (!std::is_same_v<V, std::monostate>) j["argument"] = v;
        },
        b.argument);
    return j;
}

} // namespace

const FieldCodec& FieldCodecFor<ButtonBinding>::Get() {
    static const FieldCodec codec{Read, Write};
    return codec;
}

} // namespace engine
