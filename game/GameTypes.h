#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers every game component under the name scene files use, with its enumerations and the
// resets of its class-wide state. The list is game/GameTypes.cpp; each component binds its own
// fields and methods in its own file.
void RegisterGameTypes(engine::TypeRegistry& types);

} // namespace game
