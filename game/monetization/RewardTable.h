#pragma once
#include <string>

#include "game/foundation/TotalsScreen.h"

namespace game {

// What each rewarded-video code pays, and where: the credit goes to the first live result screen
// in the order main menu, level complete, level fail; without one nothing is credited.
//   0: 10 cubes, then the cubes offers re-check their video offer
//   1: 50 gold, then the gold offers re-check their first offer
//   2: 250 gold
//   3: the player is revived at the last checkpoint
//   4: the live level selection unlocks the level whose unlock video was asked for
//   any other code: nothing
class RewardTable {
public:
    static void Pay(int rewardNum);
    // The screen rewards are credited to: the first live of main menu, level complete, level
    // fail; null when none is.
    static TotalsScreen* OpenResultScreen();
    // How the log names a screen: "(Main Menu)", "(LC Menu)", "(LF Menu)".
    static std::string LogName(TotalsScreen::Kind kind);
};

} // namespace game
