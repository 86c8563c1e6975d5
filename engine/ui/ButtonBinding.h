#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Value.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

class GameObject;

// One click binding from a scene file: call `method` (with the optional argument) on the
// component of type `component` on `target`.
struct ButtonBinding {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    Value argument;

    // False (with a warning) when the target, component or method is missing.
    bool Invoke(const std::string& who) const;
};

// {"target": {"ref": "..."}, "component": "Type", "method": "Name", "argument": 3}
template <>
struct FieldCodec<ButtonBinding> {
    static void Read(const nlohmann::json& j, ButtonBinding& out, LoadContext& ctx, const std::string& path);
    static nlohmann::json Write(const ButtonBinding& b, SaveContext& ctx);
};

} // namespace engine
