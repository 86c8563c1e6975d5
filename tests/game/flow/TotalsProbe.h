#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/TotalsScreen.h"
#include "game/foundation/UserPrefs.h"

namespace flowtest {

// A stand-in for a screen that shows the totals, of the kind named in the scene; it counts what
// it was credited and what its no-video Back was asked.
class TotalsProbe : public engine::Component, public game::TotalsScreen {
public:
    TotalsProbe() : TotalsScreen(this) {}

    std::string kind = "MainMenu";
    int coins = 0;
    int cubes = 0;
    int backs = 0;
    int homes = 0;
    std::string shown;
    // What RememberOfferMenu was told last: "cubes", "gold", or "" when never.
    std::string offerMenu;

    Kind totalsKind() const override {
        return kind == "LevelFail" ? Kind::LevelFail : kind == "LevelComplete" ? Kind::LevelComplete : Kind::MainMenu;
    }
    void OnEnable() override { RegisterTotals(); }
    void OnDisable() override { UnregisterTotals(); }
    void UpdateTotalCoinsText(int val) override {
        coins += val;
        game::Toolbox::Prefs()->totalCoins += val;
    }
    void UpdateTotalCubesText(int val) override {
        cubes += val;
        game::Toolbox::Prefs()->totalCubes += val;
    }
    void BackFromNoVideo() override { ++backs; }
    void ShowNoVideo() override { shown = "no video"; }
    void ShowNoConnection() override { shown = "no connection"; }
    void ShowGoldOffers() override { shown = "gold offers"; }
    void RememberOfferMenu(bool cubes) override { offerMenu = cubes ? "cubes" : "gold"; }
    void ShowHome() override { ++homes; }

    static void Register(engine::TypeRegistry& types) {
        types.Register<TotalsProbe>("TotalsProbe").Field("kind", &TotalsProbe::kind);
    }
};

} // namespace flowtest
