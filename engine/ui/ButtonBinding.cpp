/*
 * Carries out a click binding and converts it to and from scene JSON. Read checks the keys and
 * types and fills the target, names and argument; Invoke later looks the component up by name and
 * calls the method with that argument. Write leaves out what Read treats as optional, so a saved
 * binding holds only the keys it uses.
 */
#include "engine/ui/ButtonBinding.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

// An empty component name means the whole object: the method then goes out through SendMessage,
// whose result is returned without a warning here. With a name given, a missing component stops
// the call instead of falling back to the message.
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

void Read(const JsonValue& j, void* value, LoadContext& ctx, const std::string& path) {
    auto& out = *static_cast<ButtonBinding*>(value);
    if (!j.isObject()) codec::Fail(ctx, path, "expected {\"target\", \"component\", \"method\", \"argument\"}");
    // Checked before anything is read, so a misspelt optional key such as "arguments" is reported
    // instead of passing as an absent one.
    for (const JsonValue& member : j) {
        const std::string_view key = member.key();
        if (key != "target" && key != "component" && key != "method" && key != "argument")
            codec::Fail(ctx, path + "/" + std::string(key), "unknown key \"" + std::string(key) + "\"");
    }
    const JsonValue* method = j.Find("method");
    if (!method || !method->isString()) codec::Fail(ctx, path + "/method", "expected a method name");
    out.method = method->str();
    if (const JsonValue* component = j.Find("component")) {
        if (!component->isString()) codec::Fail(ctx, path + "/component", "expected a component type name");
        out.component = component->str();
    }
    // Without this key the argument keeps the value it had. A null, a list or an object ends in
    // the error branch.
    if (const JsonValue* it = j.Find("argument")) {
        if (it->isBool())
            out.argument = it->boolean();
        else if (it->isInteger())
            out.argument = codec::ReadInt(*it, ctx, path + "/argument");
        else if (it->isNumber())
            out.argument = codec::ReadFloat(*it, ctx, path + "/argument");
        else if (it->isString())
            out.argument = it->str();
        else
            codec::Fail(ctx, path + "/argument", "expected a number, true/false or a string");
    }
    codec::ReadObjectRef(j.Member("target"), out.target, ctx, path + "/target");
}

json Write(const void* value, SaveContext& ctx) {
    const auto& b = *static_cast<const ButtonBinding*>(value);
    json j;
    j["target"] = codec::WriteObjectRef(b.target, ctx);
    if (!b.component.empty()) j["component"] = b.component;
    j["method"] = b.method;
    // An argument holding std::monostate means none was given, so no key is written; any other
    // type is stored as its plain JSON value.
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
