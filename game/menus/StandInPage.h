#pragma once
#include "engine/core/Component.h"

namespace game {

// Stands in for a page of the menu whose own screen is still to come (level selection, vehicle,
// environment): its buttons choose a level and step through the page list of the MenuHandler
// above it, as the real pages will. Replaced by each page's own component when that lands.
class StandInPage : public engine::Component {
public:
    // Whether the back key steps back through the page list (the real pages do).
    bool backKeyStepsBack = true;

    void Update() override;

    // With a cube to spend, makes levelNum (0-based) the current level and steps forward;
    // without one, shows the main menu's cubes offers.
    void Press_Level(int levelNum);
    void Press_ForwardButton();
    void Press_BackButton();

    static void Bind(engine::TypeBuilder<StandInPage>& type);
};

} // namespace game
