/*
 * Passes a page's request for the next or previous page to a MenuHandler on its parent or, for
 * AnyParent, further up.
 */
#include "game/progression/PageListStep.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/menus/MenuHandler.h"

namespace game {

bool PageListStep::Step(const engine::GameObject& page, bool forward, Reach reach) {
    engine::Transform* parent = page.transform().parent();
    if (!parent) return false;
    MenuHandler* pages = reach == Reach::Parent ? parent->gameObject().GetComponent<MenuHandler>()
                                                : parent->gameObject().GetComponentInParent<MenuHandler>();
    if (!pages) return false;
    if (forward)
        pages->ForwardButton();
    else
        pages->BackButton();
    // Means that a list was asked, not that the page changed.
    return true;
}

} // namespace game
