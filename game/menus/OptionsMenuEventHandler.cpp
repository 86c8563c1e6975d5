/*
 * Pauses the game while the popup is up and turns its button presses into changes of the control
 * type and of the mute state. The control type is read from and written to UserPrefs, the mute
 * state is asked of SoundManager, and the sprites are only switched to match. OnEnable and
 * OnDisable work as a pair around the time scale. Press_CloseButton, which the back key also
 * reaches through Update, saves the preferences and destroys the object.
 */
#include "game/menus/OptionsMenuEventHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/play/sound/SoundManager.h"

namespace game {

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
} // namespace

void OptionsMenuEventHandler::OnEnable() {
    // Read before the scale is set to 0 below; in the other order 0 would be remembered and the
    // game would stay frozen after closing.
    defaultTimeScale = engine().time().timeScale();
    UserPrefs* prefs = Toolbox::Prefs();
    ShowControl(prefs ? prefs->controlType : 0);
    engine().time().SetTimeScale(0);
}

void OptionsMenuEventHandler::OnDisable() { engine().time().SetTimeScale(defaultTimeScale); }

void OptionsMenuEventHandler::Start() {
    SoundManager* sound = Toolbox::Sound();
    // Without a sound manager the button shows its "on" face.
    const bool on = !(sound && sound->isMute);
    SetShown(soundOnSprite, on);
    SetShown(soundOffSprite, !on);
}

void OptionsMenuEventHandler::Update() {
    if (engine().input().GetKeyDown(engine::Key::Escape)) Press_CloseButton();
}

void OptionsMenuEventHandler::ShowControl(int controlType) {
    SetShown(control1Selected, controlType == 0);
    // Any value other than 0 marks the second control.
    SetShown(control2Selected, controlType != 0);
}

void OptionsMenuEventHandler::ShowSound(bool on) {
    if (soundOnSprite)
        soundOnSprite->SetActive(on);
    else
        engine::Log::Error("Sound-On sprite not initialzied!");
    if (soundOffSprite)
        soundOffSprite->SetActive(!on);
    else
        engine::Log::Error("Sound-Off sprite not initialzied!");
}

void OptionsMenuEventHandler::Press_ControlOne() { ChooseControl(0); }

void OptionsMenuEventHandler::Press_ControlTwo() { ChooseControl(1); }

void OptionsMenuEventHandler::ChooseControl(int controlType) {
    UserPrefs* prefs = Toolbox::Prefs();
    if (prefs) prefs->controlType = controlType;
    Toolbox::Click();
    // The mark moves even when there are no preferences to store the choice in.
    ShowControl(controlType);
    if (prefs) prefs->Save();
}

void OptionsMenuEventHandler::Press_SoundButton() {
    SoundManager* sound = Toolbox::Sound();
    if (!sound) return;
    // The face is set from the branch taken, so it shows the state after the press.
    if (sound->isMute) {
        sound->UnMute();
        ShowSound(true);
    } else {
        sound->Mute();
        ShowSound(false);
    }
}

void OptionsMenuEventHandler::Press_CloseButton() {
    // One close per popup: a press and the back key in the same frame would bring the menu back
    // and hide it again.
    if (closing_) return;
    // Not cleared again: the flag lasts as long as the object, which is destroyed below.
    closing_ = true;
    Toolbox::Click();
    if (UserPrefs* prefs = Toolbox::Prefs()) prefs->Save();
    engine().Destroy(&gameObject());
}

void OptionsMenuEventHandler::Bind(engine::TypeBuilder<OptionsMenuEventHandler>& type) {
    using O = OptionsMenuEventHandler;
    type.Field("defaultTimeScale", &O::defaultTimeScale)
        .Field("soundOnSprite", &O::soundOnSprite)
        .Field("soundOffSprite", &O::soundOffSprite)
        .Field("control1Selected", &O::control1Selected)
        .Field("control2Selected", &O::control2Selected)
        .Method("Press_ControlOne", &O::Press_ControlOne)
        .Method("Press_ControlTwo", &O::Press_ControlTwo)
        .Method("Press_SoundButton", &O::Press_SoundButton)
        .Method("Press_CloseButton", &O::Press_CloseButton);
}

} // namespace game
