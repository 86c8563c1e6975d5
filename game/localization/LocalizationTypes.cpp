#include "engine/core/TypeRegistry.h"
#include "game/GameTypes.h"

namespace game {

void RegisterLocalizationTypes(engine::TypeRegistry& types) {
    (void)types;
}

} // namespace game
