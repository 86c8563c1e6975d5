#pragma once

namespace engine {

class TypeRegistry;

// The engine's own component types, as scene files name them.
void RegisterEngineTypes(TypeRegistry& types);

} // namespace engine
