#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// The options popup: the control type and the sound on or off. The game stands still while it is
// open, and gets back the time scale of the moment it opened when it goes.
class OptionsMenuEventHandler : public engine::Component {
public:
    float defaultTimeScale = 1;
    engine::Ref<engine::GameObject> soundOnSprite;
    engine::Ref<engine::GameObject> soundOffSprite;
    engine::Ref<engine::GameObject> control1Selected;
    engine::Ref<engine::GameObject> control2Selected;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    // The back key acts as the close button.
    void Update() override;

    void Press_ControlOne();
    void Press_ControlTwo();
    void Press_SoundButton();
    void Press_CloseButton();

    static void Bind(engine::TypeBuilder<OptionsMenuEventHandler>& type);

private:
    // Stores, marks and saves the control type (0 or 1).
    void ChooseControl(int controlType);
    void ShowControl(int controlType);
    // Shows one face of the sound button after a press; a face missing from the scene is logged.
    void ShowSound(bool on);
    bool closing_ = false;
};

} // namespace game
