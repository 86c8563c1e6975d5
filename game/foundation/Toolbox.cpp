#include "game/foundation/Toolbox.h"

namespace game {

void Toolbox::Awake() {
    engine().DontDestroyOnLoad(&gameObject());
}

} // namespace game
