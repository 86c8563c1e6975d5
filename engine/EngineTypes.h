#pragma once

namespace engine {

class TypeRegistry;

// Registers every engine component under the name scene files use, with its enumerations. The
// list is engine/EngineTypes.cpp; each component binds its own fields and methods in its own file.
void RegisterEngineTypes(TypeRegistry& types);

} // namespace engine
