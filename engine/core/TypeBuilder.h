/*
 * Turns member pointers into type-erased entries that scene loading and calls by name can use
 * without knowing the component class. Register finds or creates the registry's entry for a type
 * and wraps it in a builder, whose chained calls append to that entry straight away, so there is
 * no closing step. The builder holds only references and must not outlive the registry. Each
 * stored callable casts the component to the registered type unchecked, so it may only be given an
 * instance of that type.
 */
#pragma once
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/FieldType.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace detail {
// Converts by the parameter's decayed type, so a const std::string& parameter receives a
// std::string. Numbers cross over: float 2.9 reaches an int parameter as 2, and int 3 reaches a
// bool as true. An empty value or an alternative not tried here yields the type's zero, false or
// empty string.
template <class A>
A ArgFromValue(const Value& v) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, std::string>) {
        if (auto* s = std::get_if<std::string>(&v)) return *s;
        // Tested before the integral branch because bool is itself an integral type; ArgKindOf
        // keeps the same order.
        return {};
    } else if constexpr (std::is_same_v<D, bool>) {
        if (auto* b = std::get_if<bool>(&v)) return *b;
        if (auto* i = std::get_if<int>(&v)) return *i != 0;
        return false;
    } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
        if (auto* i = std::get_if<int>(&v)) return static_cast<D>(*i);
        if (auto* f = std::get_if<float>(&v)) return static_cast<D>(*f);
        return D{};
    } else if constexpr (std::is_floating_point_v<D>) {
        if (auto* f = std::get_if<float>(&v)) return static_cast<D>(*f);
        if (auto* i = std::get_if<int>(&v)) return static_cast<D>(*i);
        return D{};
    } else {
        // The condition depends on D, so it fails only when this branch is instantiated for an
        // unsupported type.
        static_assert(sizeof(D) == 0, "method argument must be int, float, bool, enum or string");
    }
}

// The final branch needs no check of its own: Method also instantiates ArgFromValue, which rejects
// unsupported types.
template <class A>
constexpr ArgKind ArgKindOf() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, std::string>)
        return ArgKind::String;
    else if constexpr (std::is_same_v<D, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
        return ArgKind::Int;
    else
        return ArgKind::Float;
}
} // namespace detail

// Fluent registration of one component type's fields and methods.
template <class T>
class TypeBuilder {
public:
    TypeBuilder(TypeRegistry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

    // A field scene files set by name. Any field type of FieldType.h works here; a Ref<U> field
    // needs U complete at this call.
    template <class C, class F>
    TypeBuilder& Field(std::string name, F C::*member) {
        // C is deduced apart from T because a pointer to an inherited member names the base class
        // that declares it.
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.type = &kFieldType<F>;
        f.access = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
        Replace(std::move(f));
        return *this;
    }

    template <class C>
    TypeBuilder& Method(std::string name, void (C::*method)()) {
        info_.methods.push_back(
            {std::move(name), [method](Component& c, const Value&) { (static_cast<T&>(c).*method)(); }});
        return *this;
    }

    template <class C, class A>
    TypeBuilder& Method(std::string name, void (C::*method)(A)) {
        info_.methods.push_back(
            {std::move(name),
             [method](Component& c, const Value& v) { (static_cast<T&>(c).*method)(detail::ArgFromValue<A>(v)); },
             detail::ArgKindOf<A>()});
        return *this;
    }

    // A method that starts a timed routine (called by name, e.g. from a button).
    template <class C>
    TypeBuilder& Method(std::string name, Routine (C::*method)()) {
        // The argument is ignored and the kind stays None; the call only creates the routine and
        // hands it to the component's StartCoroutine.
        info_.methods.push_back({std::move(name), [method](Component& c, const Value&) {
                                     auto& self = static_cast<T&>(c);
                                     self.StartCoroutine((self.*method)());
                                 }});
        return *this;
    }

    // An enumeration T's fields use, read and written by member name.
    template <class E>
    TypeBuilder& Enum(std::string name, std::vector<std::pair<std::string, int>> members) {
        registry_.RegisterEnum<E>(std::move(name), std::move(members));
        return *this;
    }

    TypeInfo& info() { return info_; }

private:
    // Registering a field name again overwrites the entry in its place, keeping the list's order
    // and names unique. Methods are simply appended.
    void Replace(FieldInfo f) {
        for (auto& existing : info_.fields) {
            if (existing.name == f.name) {
                existing = std::move(f);
                return;
            }
        }
        info_.fields.push_back(std::move(f));
    }
    TypeRegistry& registry_;
    TypeInfo& info_;
};

template <class T>
TypeBuilder<T> TypeRegistry::Register(std::string name) {
    return TypeBuilder<T>(*this, Entry<T>(std::move(name)));
}

template <class T, class Base>
TypeBuilder<T> TypeRegistry::RegisterDerived(std::string name) {
    static_assert(std::is_base_of_v<Base, T>);
    TypeBuilder<T> b = Register<T>(std::move(name));
    // Base may be registered later: Ensure makes an entry under its demangled name, and a later
    // Register renames that same entry, so this pointer stays valid.
    b.info().base = &Ensure<Base>();
    return b;
}

} // namespace engine
