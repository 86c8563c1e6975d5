#pragma once
#include <initializer_list>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/TotalsScreen.h"

namespace engine {
class AsyncOperation;
class GameObject;
class Text;
} // namespace engine

namespace game {

// What the level-complete and level-fail screens share: they sit over the level they settle, show
// the totals, the crowns and the progress, switch between their panels, and leave the level for the
// menu or a level scene.
class ResultScreen : public engine::Component, public TotalsScreen {
protected:
    ResultScreen() : TotalsScreen(this) {}

    // Adds val to the total and shows it; nothing at all without the text.
    static bool AddToTotal(const engine::Ref<engine::Text>& text, int& total, int val);
    static void Show(const engine::Ref<engine::Text>& text, int value);
    // The first `count` crowns shown (none for a count outside 1..3), the others hidden.
    static void ShowCrowns(std::initializer_list<const engine::Ref<engine::GameObject>*> crowns, int count);
    // Online is anything but not reachable.
    static bool Online();
    // The result titles are kept in their table as written, unshaped; in Arabic the screen shapes
    // them for display, as the settings and loading screens do with theirs.
    static void ShapeArabicTitle(const engine::Ref<engine::Text>& text);
    // The profile's list entry for this level; null (logged) outside the list.
    static int* LevelEntry(int* list, int size, int level, const char* what);

    // The level camera's listener off, the click, and the menu or the profile's current level
    // loading behind the loading popup. Until that load has failed, further presses do nothing:
    // a second Next or back key while it loads would skip a level.
    void LeaveLevel(bool toMenu);
    // The guard of every press that leaves or revives: true while that load is under way or the
    // screen is on its way out.
    bool Leaving() const;

private:
    std::shared_ptr<engine::AsyncOperation> leaving_;
};

} // namespace game
