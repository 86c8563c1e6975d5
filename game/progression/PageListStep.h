#pragma once

namespace engine {
class GameObject;
}

namespace game {

// How a page of the menu asks the page list (MenuHandler) above it for the next or the previous
// page. The level selection sits deep inside the main menu and looks among all its parents; the
// vehicle and environment pages are the list's own pages and ask their parent object only.
class PageListStep {
public:
    enum class Reach { Parent, AnyParent };

    // Steps forward or back; false when the page has no page list to ask (the caller logs).
    static bool Step(const engine::GameObject& page, bool forward, Reach reach);
};

} // namespace game
