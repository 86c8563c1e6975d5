/*
 * Leaves at most one panel of a group visible, hiding the others before it shows the chosen one.
 */
#include "game/foundation/PanelGroup.h"

#include "engine/core/GameObject.h"

namespace game {

void PanelGroup::ShowOnly(engine::GameObject* show, std::initializer_list<engine::GameObject*> group) {
    for (engine::GameObject* panel : group)
        if (panel && panel != show) panel->SetActive(false);
    if (show) show->SetActive(true);
}

} // namespace game
