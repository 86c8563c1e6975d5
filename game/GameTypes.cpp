#include "game/GameTypes.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& types) {
    RegisterFoundationTypes(types);
    RegisterPlayTypes(types);
    RegisterMotionTypes(types);
    RegisterFlowTypes(types);
    RegisterPresentationTypes(types);
    RegisterMonetizationTypes(types);
    RegisterLocalizationTypes(types);
}

} // namespace game
