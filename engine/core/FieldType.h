#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/scene/ObjectTemplate.h"

namespace engine {

class GameObject;
struct FieldCodec;

enum class FieldKind : uint8_t {
    Int,
    Float,
    Bool,
    String,
    Vector2,
    Vector3,
    Quaternion,
    Color,
    Enum,
    Template,
    Asset,
    ObjectRef,    // Ref<GameObject>
    ComponentRef, // Ref<T> for a component type T
    List,         // std::vector of another field type
    Custom,       // read and written by a codec registered for the type
};

// What the scene code needs to know about one C++ field type to read it from a file and write
// it back. Made once per type where a field is bound; the JSON side never sees the C++ type.
struct FieldType {
    FieldKind kind;
    // The enumeration, the referenced component type, or the custom value type.
    const std::type_info* type = nullptr;
    // Enum: the value as a whole number.
    int (*getInt)(const void* value) = nullptr;
    void (*setInt)(void* value, int v) = nullptr;
    // ComponentRef: the type test for candidates, and the handle itself.
    bool (*isInstance)(const Component& c) = nullptr;
    Component* (*getComponent)(const void* value) = nullptr;
    void (*setComponent)(void* value, Component* c) = nullptr;
    // List: the element type and the vector.
    const FieldType* element = nullptr;
    size_t (*size)(const void* value) = nullptr;
    void (*resize)(void* value, size_t count) = nullptr; // cleared first, then sized once
    void* (*at)(void* value, size_t index) = nullptr;
    // Custom: the type's reader and writer.
    const FieldCodec& (*codec)() = nullptr;
};

// A field type the scene code does not know by itself names its codec next to its definition,
//     template <> struct FieldCodecFor<ButtonBinding> { static const FieldCodec& Get(); };
// and defines Get in a .cpp file that reads JSON (see engine/scene/FieldCodec.h).
template <class F>
struct FieldCodecFor;

namespace detail {

template <class F>
struct RefTarget {
    using type = void;
};
template <class U>
struct RefTarget<Ref<U>> {
    using type = U;
};

template <class F>
struct ListElement {
    using type = void;
};
template <class E>
struct ListElement<std::vector<E>> {
    using type = E;
};

template <class F>
constexpr FieldType MakeFieldType();

} // namespace detail

template <class F>
inline constexpr FieldType kFieldType = detail::MakeFieldType<F>();

namespace detail {

template <class F>
constexpr FieldType MakeFieldType() {
    using R = typename RefTarget<F>::type;
    using E = typename ListElement<F>::type;
    if constexpr (std::is_same_v<F, int>)
        return {FieldKind::Int};
    else if constexpr (std::is_same_v<F, float>)
        return {FieldKind::Float};
    else if constexpr (std::is_same_v<F, bool>)
        return {FieldKind::Bool};
    else if constexpr (std::is_same_v<F, std::string>)
        return {FieldKind::String};
    else if constexpr (std::is_same_v<F, Vector2>)
        return {FieldKind::Vector2};
    else if constexpr (std::is_same_v<F, Vector3>)
        return {FieldKind::Vector3};
    else if constexpr (std::is_same_v<F, Quaternion>)
        return {FieldKind::Quaternion};
    else if constexpr (std::is_same_v<F, Color>)
        return {FieldKind::Color};
    else if constexpr (std::is_same_v<F, TemplatePtr>)
        return {FieldKind::Template};
    else if constexpr (std::is_same_v<F, AssetPath>)
        return {FieldKind::Asset};
    else if constexpr (std::is_enum_v<F>) {
        FieldType t{FieldKind::Enum, &typeid(F)};
        t.getInt = [](const void* v) { return static_cast<int>(*static_cast<const F*>(v)); };
        t.setInt = [](void* v, int i) { *static_cast<F*>(v) = static_cast<F>(i); };
        return t;
    } else if constexpr (std::is_same_v<F, Ref<GameObject>>)
        return {FieldKind::ObjectRef};
    else if constexpr (!std::is_void_v<R>) {
        static_assert(std::is_base_of_v<Component, R>, "a reference field holds a GameObject or a component");
        FieldType t{FieldKind::ComponentRef, &typeid(R)};
        t.isInstance = [](const Component& c) { return dynamic_cast<const R*>(&c) != nullptr; };
        t.getComponent = [](const void* v) -> Component* { return static_cast<const Ref<R>*>(v)->Get(); };
        t.setComponent = [](void* v, Component* c) { *static_cast<Ref<R>*>(v) = dynamic_cast<R*>(c); };
        return t;
    } else if constexpr (!std::is_void_v<E>) {
        static_assert(!std::is_same_v<E, bool>, "a list of flags cannot be bound; use a list of int");
        FieldType t{FieldKind::List};
        t.element = &kFieldType<E>;
        t.size = [](const void* v) { return static_cast<const std::vector<E>*>(v)->size(); };
        t.resize = [](void* v, size_t n) {
            auto& list = *static_cast<std::vector<E>*>(v);
            list.clear();
            list.resize(n);
        };
        t.at = [](void* v, size_t i) -> void* { return &(*static_cast<std::vector<E>*>(v))[i]; };
        return t;
    } else {
        static_assert(
            requires { &FieldCodecFor<F>::Get; },
            "field type must be int, float, bool, string, a vector, quaternion, colour, enum, template, "
            "asset path, Ref, a std::vector of those, or a type with its own FieldCodecFor");
        FieldType t{FieldKind::Custom, &typeid(F)};
        t.codec = &FieldCodecFor<F>::Get;
        return t;
    }
}

} // namespace detail

} // namespace engine
