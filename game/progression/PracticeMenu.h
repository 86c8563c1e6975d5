#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/localization/LocalizedScreen.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace game {

class ScrollRectSnap;

// The level selection's practice entry: a Practice button for the level at the centre of the
// strip (shown while that level is unlocked) and its panel, which starts a practice from the
// level's start or from the checkpoint at 50 or 75 percent. A practice costs no cube, so no cube is
// needed; the panel says that it pays nothing either.
class PracticeMenu : public engine::Component, public LocalizedScreen {
public:
    engine::Ref<ScrollRectSnap> strip;
    engine::Ref<engine::GameObject> practiceButton;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> buttonTxt;
    engine::Ref<engine::Text> titleTxt;
    engine::Ref<engine::Text> fromStartTxt;
    engine::Ref<engine::Text> from50Txt;
    engine::Ref<engine::Text> from75Txt;
    engine::Ref<engine::Text> noteTxt;

    // Texts in the current language; the panel closed.
    void OnEnable() override;
    // The panel sits over the whole menu, outside the page: it goes when the page does.
    void OnDisable() override;
    void ApplyLanguage() override;
    // The button follows the centred level; the back key closes an open panel.
    void Update() override;

    void Press_Practice();
    void Press_Close();
    void Press_FromStart() { Practise(0); }
    void Press_From50() { Practise(1); }
    void Press_From75() { Practise(2); }

    // The level index at the strip's centre when it is unlocked, else -1.
    int CentredLevel() const;

    static void Bind(engine::TypeBuilder<PracticeMenu>& type);

private:
    void Practise(int checkpoint);
};

} // namespace game
