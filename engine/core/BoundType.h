#pragma once
#include <string>
#include <utility>

#include "engine/core/TypeBuilder.h"

namespace engine {

// Registers T under the name scene files use; T binds its own fields and methods in its own file
// (a static T::Bind), so the lists of component names stay one line a type.
template <class T>
void AddBound(TypeRegistry& types, std::string name) {
    TypeBuilder<T> type = types.Register<T>(std::move(name));
    T::Bind(type);
}

// The same for a type whose fields and methods include those of Base.
template <class T, class Base>
void AddBoundDerived(TypeRegistry& types, std::string name) {
    TypeBuilder<T> type = types.RegisterDerived<T, Base>(std::move(name));
    T::Bind(type);
}

} // namespace engine
