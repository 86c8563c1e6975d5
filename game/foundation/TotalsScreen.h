#pragma once
#include <initializer_list>

namespace engine {
class Component;
class GameObject;
} // namespace engine

namespace game {

// A live screen that shows the player's gold and cube totals: the main menu and the level-complete
// and level-fail screens. Rewards, purchases and the recharge credit the first of them that is
// live, in the order their caller gives; the offer menus inside such a screen route their effects
// through it. A screen registers itself when it is enabled and leaves when it is disabled.
class TotalsScreen {
public:
    enum class Kind { MainMenu, LevelComplete, LevelFail };

    // Adds `val` (negative to charge) to the profile's gold and shows the new total; nothing at all
    // when the screen has no gold text. Does not save.
    virtual void UpdateTotalCoinsText(int val) = 0;
    // The same for the cubes.
    virtual void UpdateTotalCubesText(int val) = 0;
    // What the no-video panel's Back does inside this screen; nothing unless the screen says.
    virtual void BackFromNoVideo() {}
    // The offer menus' notices and their switch to the gold offers when the gold is short.
    virtual void ShowNoVideo() = 0;
    virtual void ShowNoConnection() = 0;
    virtual void ShowGoldOffers() = 0;
    // Which offer menu the screen's no-video Back returns to; only the result screens keep it.
    virtual void RememberOfferMenu(bool cubes) { (void)cubes; }
    // The consent page's answer: the main menu goes back to its home page; nothing elsewhere.
    virtual void ShowHome() {}

    virtual Kind totalsKind() const = 0;
    engine::Component& screen() const { return owner_; }

    // The first enabled screen of the kinds given, tried in that order; null when none is live.
    static TotalsScreen* FirstLive(std::initializer_list<Kind> order);
    // The nearest screen of this kind on `object` or among its active parents; null when none.
    static TotalsScreen* InParents(const engine::GameObject& object, Kind kind);

    static void ResetStatics();

    // `total` + `val`, held at the limits of an int: an absurd stored total stops there rather
    // than overflowing. For the screens' totals operations.
    static int Added(int total, int val);

protected:
    // `owner` is the screen component itself (pass `this`).
    explicit TotalsScreen(engine::Component* owner) : owner_(*owner) {}
    ~TotalsScreen();
    TotalsScreen(const TotalsScreen&) = delete;
    TotalsScreen& operator=(const TotalsScreen&) = delete;

    // Called by the screen when it is enabled and when it is disabled.
    void RegisterTotals();
    void UnregisterTotals();

private:
    engine::Component& owner_;
};

} // namespace game
