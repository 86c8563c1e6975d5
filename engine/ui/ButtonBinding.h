#pragma once
#include <string>

#include "engine/core/FieldType.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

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
    // Fails the load (file and JSON path of the binding) unless the target has the component, the
    // component (or, without one, some component of the target) has the method, and the method
    // takes the argument given: run once the whole load is built, so a name is never found
    // missing only when the button is pressed.
    void CheckNames(const std::string& file, const std::string& path) const;
};

// {"target": {"ref": "..."}, "component": "Type", "method": "Name", "argument": 3}
template <>
struct FieldCodecFor<ButtonBinding> {
    static const FieldCodec& Get();
};

} // namespace engine
