/*
 * Press_Close, registered by name in Bind, calls Toolbox::Click and then destroys the popup's own
 * object, without touching the profile.
 */
#include "game/flow/popups/SaveFailedNotice.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "game/foundation/Toolbox.h"

namespace game {

void SaveFailedNotice::Press_Close() {
    Toolbox::Click();
    engine().Destroy(&gameObject());
}

void SaveFailedNotice::Bind(engine::TypeBuilder<SaveFailedNotice>& type) {
    type.Method("Press_Close", &SaveFailedNotice::Press_Close);
}

} // namespace game
