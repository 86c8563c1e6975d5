#include "engine/core/TypeRegistry.h"
#include "game/GameTypes.h"

namespace game {

void RegisterMotionTypes(engine::TypeRegistry& types) {
    (void)types;
}

} // namespace game
