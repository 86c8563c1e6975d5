/*
 * Carries a button's click binding from scene JSON to the call made on a press. Read checks the
 * shape and queues CheckNames, which tests the names against the built objects and fails the load
 * on a mismatch. Invoke looks everything up again at each press, since objects can change after
 * loading, and only warns. Write produces the same keys that Read accepts.
 */
#include "engine/ui/ButtonBinding.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/LoadContext.h"

namespace engine {

bool ButtonBinding::Invoke(const std::string& who) const {
    GameObject* g = target.Get();
    if (!g) {
        Log::Warning(who + ": the target of " + method + " is gone");
        return false;
    }
    // An empty component name is not an error: it selects the SendMessage path at the end.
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
    // The result is handed back without a warning of its own, unlike the failures above.
    return g->SendMessage(method, argument);
}

namespace {

// What a method of that kind needs from the file, or null when the argument given will do. A
// method without a parameter ignores any argument.
const char* Unfit(ArgKind takes, const Value& given) {
    // Read stores 3 as an int and 3.5 as a float, so a Float method takes both while an Int method
    // refuses 3.5.
    switch (takes) {
    case ArgKind::None: return nullptr;
    case ArgKind::Int: return std::holds_alternative<int>(given) ? nullptr : "a whole number";
    case ArgKind::Float:
        return std::holds_alternative<int>(given) || std::holds_alternative<float>(given) ? nullptr : "a number";
    case ArgKind::Bool: return std::holds_alternative<bool>(given) ? nullptr : "true or false";
    case ArgKind::String: return std::holds_alternative<std::string>(given) ? nullptr : "a text";
    }
    return nullptr;
}

} // namespace

void ButtonBinding::CheckNames(const std::string& file, const std::string& path) const {
    GameObject* g = target.Get();
    // FailIn must not return: g is dereferenced further down without another test.
    if (!g) LoadContext::FailIn(file, path + "/target", "a binding needs a target object");
    // Returns false when the component lacks the method, which leaves the message to the caller; a
    // method that is there but does not take the argument fails the load at once.
    auto checkMethodOf = [&](const Component& c, const std::string& typeName) {
        const MethodInfo* m = c.typeInfo() ? c.typeInfo()->FindMethod(method) : nullptr;
        if (!m) return false;
        if (const char* needs = Unfit(m->argument, argument))
            LoadContext::FailIn(file, path + "/argument",
                                typeName + "." + method + " takes " + needs + " as its \"argument\"");
        return true;
    };
    if (!component.empty()) {
        const Component* c = g->GetComponent(component);
        if (!c)
            LoadContext::FailIn(file, path + "/target", "object \"" + g->name() + "\" has no component " + component);
        if (!checkMethodOf(*c, component))
            LoadContext::FailIn(file, path + "/method", component + " has no method \"" + method + "\"");
        return;
    }
    // The loop does not stop at the first match: the argument must suit every component that has
    // the method, so one misfit fails the load even if another component would take it.
    bool received = false;
    for (const auto& c : g->components())
        if (c->typeInfo() && checkMethodOf(*c, c->typeInfo()->name)) received = true;
    if (!received)
        LoadContext::FailIn(file, path + "/method",
                            "no component of \"" + g->name() + "\" has a method \"" + method + "\"");
}

namespace {

using nlohmann::json;

void Read(const JsonValue& j, void* value, LoadContext& ctx, const std::string& path) {
    auto& out = *static_cast<ButtonBinding*>(value);
    if (!j.isObject()) codec::Fail(ctx, path, "expected {\"target\", \"component\", \"method\", \"argument\"}");
    for (const JsonValue& member : j) {
        const std::string_view key = member.key();
        // Unknown keys are refused so that a misspelt optional key, such as "argumnet", is
        // reported and not silently dropped.
        if (key != "target" && key != "component" && key != "method" && key != "argument")
            codec::Fail(ctx, path + "/" + std::string(key), "unknown key \"" + std::string(key) + "\"");
    }
    const JsonValue* method = j.Find("method");
    if (!method || !method->isString()) codec::Fail(ctx, path + "/method", "expected a method name");
    out.method = method->str();
    if (const JsonValue* component = j.Find("component")) {
        if (!component->isString()) codec::Fail(ctx, path + "/component", "expected a component type name");
        out.component = component->str();
        // Only the type name can be checked now; whether the target really has such a component
        // waits for CheckNames.
        if (!ctx.types().Find(out.component))
            codec::Fail(ctx, path + "/component", "unknown component type \"" + out.component + "\"");
    }
    if (const JsonValue* it = j.Find("argument")) {
        // Whole numbers are tested before numbers in general, otherwise 3 would be stored as a
        // float and no Int method would accept it. A null argument is an error; leave the key out
        // instead.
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
    // Checked once the target is resolved and the whole load built (a template instance's changes
    // may still add the component), on a copy: those changes may replace this list.
    ctx.Defer([&out, &ctx, path] {
        // By the time this runs, out must still be at the same address, as it is held by reference
        // until the copy is made here. The path is copied earlier because Read's parameter is
        // itself only a reference.
        ctx.DeferCheck([binding = out, file = ctx.file(), path] { binding.CheckNames(file, path); });
    });
}

json Write(const void* value, SaveContext& ctx) {
    const auto& b = *static_cast<const ButtonBinding*>(value);
    json j;
    j["target"] = codec::WriteObjectRef(b.target, ctx);
    // Left out when empty, which Read takes as no component given.
    if (!b.component.empty()) j["component"] = b.component;
    j["method"] = b.method;
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            // An unset argument writes no key at all, because Read would reject a null.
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
