#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Value.h"

namespace engine {

struct FieldType;

// A public field as scene files see it: read when an object is built, written back when a live
// object is copied. The scene code does both from the field's type.
struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    // The field inside a component of the registered type.
    std::function<void*(Component&)> access;
};

// What a method called by name takes, so that the argument a scene file gives it is checked when
// the file loads rather than turned into a zero when the button is pressed.
enum class ArgKind : uint8_t { None, Int, Float, Bool, String };

// A method callable by name (delayed calls, sent messages, button bindings).
struct MethodInfo {
    std::string name;
    std::function<void(Component&, const Value&)> call;
    ArgKind argument = ArgKind::None;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Component&)> isInstance; // this type or derived from it
    uint32_t callbacks = 0;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    const TypeInfo* base = nullptr;
    // Which of the engine's draw lists this type's instances join (DrawLists::Kind); -1 until
    // the first instance is enabled.
    mutable signed char drawKind = -1;

    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> members;
    const int* Find(std::string_view member) const;
    const std::string* NameOf(int value) const;
};

template <class T>
class TypeBuilder;

// Maps type names used in data files to component classes. One registry per engine; the engine
// registers its own types, the game registers its list in one place.
class TypeRegistry {
public:
    TypeRegistry();
    ~TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // Registers T under name (or returns the existing entry for more fields and methods). Both
    // are defined in TypeBuilder.h, which binding code includes.
    template <class T>
    TypeBuilder<T> Register(std::string name);
    // Like Register, and T's fields and methods include those registered for Base.
    template <class T, class Base>
    TypeBuilder<T> RegisterDerived(std::string name);
    template <class E>
    void RegisterEnum(std::string name, std::vector<std::pair<std::string, int>> members);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    // The entry for T, registered on the fly (no fields, demangled name) when missing.
    template <class T>
    const TypeInfo& Ensure();
    const EnumInfo* FindEnum(std::type_index type) const;

    TypeInfo& Add(std::unique_ptr<TypeInfo> info);

private:
    // The entry for T, made with its factory and callbacks when missing, renamed when present.
    template <class T>
    TypeInfo& Entry(std::string name);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    // Looked up by the loader for every component entry: by view, without making a string.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, TypeInfo*, NameHash, std::equal_to<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::unordered_map<std::type_index, EnumInfo> enums_;
};

std::string DemangledName(const std::type_info& type);

template <class T>
TypeInfo& TypeRegistry::Entry(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    if (auto it = byType_.find(typeid(T)); it != byType_.end()) {
        TypeInfo& existing = *it->second;
        if (existing.name != name) {
            byName_.erase(existing.name);
            existing.name = name;
            byName_[name] = &existing;
        }
        return existing;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = typeid(T);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info->create = [] { return std::unique_ptr<Component>(new T()); };
    }
    info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    info->callbacks = CallbackMaskOf<T>();
    return Add(std::move(info));
}

template <class T>
const TypeInfo& TypeRegistry::Ensure() {
    if (auto it = byType_.find(typeid(T)); it != byType_.end()) return *it->second;
    return Entry<T>(DemangledName(typeid(T)));
}

template <class E>
void TypeRegistry::RegisterEnum(std::string name, std::vector<std::pair<std::string, int>> members) {
    static_assert(std::is_enum_v<E>);
    enums_[typeid(E)] = EnumInfo{std::move(name), std::move(members)};
}

} // namespace engine
