#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizedScreen.h"

namespace game {

// The quit dialog of the main menu. No (and the back key) returns to the page chosen before;
// Yes saves the profile and ends the game.
class QuitGameEventListner : public engine::Component, public LocalizedScreen {
public:
    engine::Ref<engine::Text> message;
    engine::Ref<engine::Text> yes;
    engine::Ref<engine::Text> no;

    void OnEnable() override { ApplyLanguage(); }
    void ApplyLanguage() override;
    void Update() override;

    void OnPress_No();
    void OnPress_Yes();

    static void Bind(engine::TypeBuilder<QuitGameEventListner>& type);
};

} // namespace game
