/*
 * Keeps a list of the enabled totals screens and finds one by kind, either in the caller's order
 * of preference or by climbing from an object inside it. The list holds plain pointers and owns
 * nothing, so a screen has to leave it before it dies; the destructor sees to that even if no
 * disable came first.
 */
#include "game/foundation/TotalsScreen.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

namespace {
// In the order the screens were enabled.
std::vector<TotalsScreen*>& Live() {
    static std::vector<TotalsScreen*> live;
    return live;
}
} // namespace

TotalsScreen::~TotalsScreen() { UnregisterTotals(); }

// Adding in 64 bits avoids signed int overflow: INT_MAX plus 5 stays at INT_MAX. Zero is no floor,
// so 3 plus -10 gives -7.
int TotalsScreen::Added(int total, int val) {
    const std::int64_t sum = std::int64_t{total} + val;
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}

void TotalsScreen::RegisterTotals() {
    auto& live = Live();
    // Enabling twice keeps the one entry and its place.
    if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
}

void TotalsScreen::UnregisterTotals() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

TotalsScreen* TotalsScreen::FirstLive(std::initializer_list<Kind> order) {
    // The caller's order outranks the order of enabling: for {MainMenu, LevelFail} a main menu
    // enabled last still wins.
    for (Kind kind : order) {
        for (TotalsScreen* screen : Live()) {
            // A screen queued for destruction can still be listed, and a reward credited to it
            // would be shown on a screen about to vanish.
            if (screen->totalsKind() == kind && screen->owner_.isActiveAndEnabled() &&
                !screen->owner_.isDestroyQueuedComponent() && !screen->owner_.gameObject().isDestroyQueued())
                return screen;
        }
    }
    return nullptr;
}

TotalsScreen* TotalsScreen::InParents(const engine::GameObject& object, Kind kind) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
        const engine::GameObject& holder = t->gameObject();
        // An inactive holder is passed over, but the climb goes on, since its parents may be
        // active.
        if (!holder.activeInHierarchy()) continue;
        for (TotalsScreen* screen : Live())
            if (screen->totalsKind() == kind && &screen->owner_.gameObject() == &holder) return screen;
    }
    return nullptr;
}

void TotalsScreen::ResetStatics() { Live().clear(); }

} // namespace game
