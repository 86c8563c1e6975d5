#include "engine/core/TypeRegistry.h"
#include "game/GameTypes.h"

namespace game {

void RegisterMonetizationTypes(engine::TypeRegistry& types) {
    (void)types;
}

} // namespace game
