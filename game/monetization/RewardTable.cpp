/*
 * Turns a rewarded-video code into its payout. Pay looks up the engine and the result screen once,
 * then a single switch case carries out the whole reward. Each target is tested for null, and a
 * missing one skips only its own step. The screen lookup also serves the like and share credits of
 * FBManager.
 */
#include "game/monetization/RewardTable.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/Toolbox.h"
#include "game/monetization/CubesOffer.h"
#include "game/monetization/GoldOffer.h"
#include "game/monetization/VideoUnlock.h"
#include "game/play/run/GameplayScript.h"

namespace game {

TotalsScreen* RewardTable::OpenResultScreen() {
    using Kind = TotalsScreen::Kind;
    // The list order is the priority: with the main menu and level complete both live, the main
    // menu is credited.
    return TotalsScreen::FirstLive({Kind::MainMenu, Kind::LevelComplete, Kind::LevelFail});
}

std::string RewardTable::LogName(TotalsScreen::Kind kind) {
    switch (kind) {
    case TotalsScreen::Kind::MainMenu: return "(Main Menu)";
    case TotalsScreen::Kind::LevelComplete: return "(LC Menu)";
    case TotalsScreen::Kind::LevelFail: return "(LF Menu)";
    }
    // Reached only by a value outside the three kinds; without a default label, compilers can warn
    // when a new kind is not handled.
    return "";
}

void RewardTable::Pay(int rewardNum) {
    engine::Engine* world = engine::Engine::Current();
    TotalsScreen* screen = OpenResultScreen();
    switch (rewardNum) {
    case 0:
        if (screen) {
            screen->UpdateTotalCubesText(10);
            engine::Log::Info("Rewarded = 10 Cubes " + LogName(screen->totalsKind()));
        }
        if (auto* cubes = world ? world->FindObjectOfType<CubesOffer>() : nullptr) cubes->CheckCubesFirstButton();
        return;
    case 1:
        engine::Log::Info("Gold BTN 1");
        if (screen) screen->UpdateTotalCoinsText(50);
        if (auto* gold = world ? world->FindObjectOfType<GoldOffer>() : nullptr) gold->CheckGoldFirstButton();
        return;
    case 2:
        engine::Log::Info("Gold BTN 2");
        if (screen) {
            screen->UpdateTotalCoinsText(250);
            engine::Log::Info("Rewarded = 250 GOLD " + LogName(screen->totalsKind()));
        }
        return;
    case 3:
        // The revival goes to the running level's script, so it needs neither a result screen nor
        // the engine lookup.
        if (GameplayScript* run = Toolbox::RunState()) run->RevivePlayer();
        return;
    case 4:
        if (auto* levels = world ? world->FindObjectOfType<VideoUnlock>() : nullptr) levels->UnlockCurrentLevel();
        return;
    default: return;
    }
}

} // namespace game
