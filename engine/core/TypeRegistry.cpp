/*
 * Stores type entries and answers lookups by name or by C++ type. The entries are owned by one
 * vector, while both maps hold plain pointers to them. Lookups that find nothing return null.
 */
#include "engine/core/TypeRegistry.h"

#include <cstdlib>
#include <cxxabi.h>

namespace engine {

TypeRegistry::TypeRegistry() = default;
TypeRegistry::~TypeRegistry() = default;

// Walks from the derived type to its bases, so a derived field hides a base field of the same
// name.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& m : t->methods)
            if (m.name == method) return &m;
    return nullptr;
}

const int* EnumInfo::Find(std::string_view member) const {
    for (const auto& [n, v] : members)
        if (n == member) return &v;
    return nullptr;
}

// When several members share a value, the first one listed gives the name.
const std::string* EnumInfo::NameOf(int value) const {
    for (const auto& [n, v] : members)
        if (v == value) return &n;
    return nullptr;
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    TypeInfo& ref = *info;
    byName_[ref.name] = &ref;
    byType_[ref.type] = &ref;
    // Moving the unique_ptr leaves the TypeInfo where it is, so ref and the map pointers stay
    // valid, also when types_ grows.
    types_.push_back(std::move(info));
    return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

// Gives "Foo" for engine::Foo. A name containing '<' is kept whole, since its last "::" may lie
// inside a template argument.
std::string DemangledName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && name) ? name : type.name();
    // __cxa_demangle allocates its result with malloc; on failure name is null, which free
    // accepts.
    std::free(name);
    // Drop namespaces: data files and logs use the bare class name.
    if (auto pos = out.rfind("::"); pos != std::string::npos && out.find('<') == std::string::npos)
        out = out.substr(pos + 2);
    return out;
}

} // namespace engine
