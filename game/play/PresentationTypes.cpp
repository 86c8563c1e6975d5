#include "engine/core/TypeRegistry.h"
#include "game/GameTypes.h"

namespace game {

void RegisterPresentationTypes(engine::TypeRegistry& types) {
    (void)types;
}

} // namespace game
