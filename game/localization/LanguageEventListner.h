#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

// The language page of the main menu: five buttons, the chosen one tinted. A choice is written to
// the profile and saved at once, and the main menu refreshes the texts on screen. Opening the
// page presses the stored language's button.
class LanguageEventListner : public engine::Component {
public:
    int currentLanguage = 0;
    engine::Ref<engine::Button> english;
    engine::Ref<engine::Button> french;
    engine::Ref<engine::Button> dutsch;
    engine::Ref<engine::Button> spanish;
    engine::Ref<engine::Button> arabic;
    engine::Color normalColor{1, 1, 1, 1};
    engine::Color pressedColor{1, 1, 1, 1};

    void Start() override;

    void OnPress_English();
    void OnPress_French();
    void OnPress_Dutsch();
    void OnPress_Spanish();
    void OnPress_Arabic();
    // The page's back arrow: the main menu shows the settings page again.
    void OnPress_Back();

    void RevertAllColors();
    // Logs the stored index, then presses its button; another index presses nothing.
    void SelectCurrentLanguage();

    static void Bind(engine::TypeBuilder<LanguageEventListner>& type);

private:
    void Press(const engine::Ref<engine::Button>& button, int language);
};

} // namespace game
