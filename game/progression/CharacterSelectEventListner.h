#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizedScreen.h"

namespace engine {
class GameObject;
}

namespace game {

class TotalsScreen;

// The characters: the player cube's five looks, the first free, the others bought once for gold
// and equipped at once; an owned one is equipped with its button ("Equip" / "Equipped"). A page of
// the main menu, which charges the gold and opens the gold offers when it is short. The same
// component runs the character-selection popup: there the gold goes through the open result
// screen (or the profile), too little gold opens the low-gold notice, and Close or the back key
// closes the popup.
class CharacterSelectEventListner : public engine::Component, public LocalizedScreen {
public:
    std::vector<engine::Ref<engine::Text>> charactersNameTxt;
    std::vector<engine::Ref<engine::Text>> buttonsTxt;
    std::vector<engine::Ref<engine::GameObject>> costsObj;
    std::vector<int> charactersCost;
    // The player's gold, shown by the popup form (the main menu shows it for the page).
    engine::Ref<engine::Text> coinsText;
    // The button behind an owned character's caption: the equipped one stands out from the others.
    engine::Color equipColor{0.27f, 0.55f, 0.93f, 1};
    engine::Color equippedColor{0.27f, 0.74f, 0.42f, 1};

    void OnEnable() override { ApplyLanguage(); }
    // The captions and price tags by what the profile owns and has equipped.
    void ApplyLanguage() override { HandleButtonsTxtsStates(); }
    // In the popup form the back key closes it.
    void Update() override;

    void HandleButtonsTxtsStates();
    // Equips character i, buying it first when it is not owned; the profile is saved in every case.
    void OnPress_BuyButton(int i);
    // Closes the popup form.
    void Press_CloseButton();

    static void Bind(engine::TypeBuilder<CharacterSelectEventListner>& type);

private:
    void SetCaption(size_t i, bool equipped);
    void Equip(int i);
    // False when the gold is short (the gold offers or the low-gold notice are open then).
    bool Pay(int cost);
    bool IsPopup() const;
    void ShowGold();
};

} // namespace game
