#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers every game component and enumeration under the names scene files use, and the
// resets of class-wide state. Each subsystem keeps its own list.
void RegisterGameTypes(engine::TypeRegistry& types);

void RegisterFoundationTypes(engine::TypeRegistry& types);
void RegisterPlayTypes(engine::TypeRegistry& types);
void RegisterMotionTypes(engine::TypeRegistry& types);
void RegisterFlowTypes(engine::TypeRegistry& types);
void RegisterPresentationTypes(engine::TypeRegistry& types);
void RegisterMonetizationTypes(engine::TypeRegistry& types);
void RegisterLocalizationTypes(engine::TypeRegistry& types);

} // namespace game
