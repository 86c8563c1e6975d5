#pragma once
#include <initializer_list>

namespace engine {
class GameObject;
}

namespace game {

// "Show only this panel" for a screen whose panels show one at a time (the main menu's pages, a
// result screen's panel and offer menus).
class PanelGroup {
public:
    // Hides every panel of `group` but `show`, in the group's order, then shows `show` (nothing
    // for null). Missing panels are skipped.
    static void ShowOnly(engine::GameObject* show, std::initializer_list<engine::GameObject*> group);
};

} // namespace game
