/*
 * Sells and equips characters; the unlock list, coin total and current character in the profile
 * are the state that the captions, price objects and gold text mirror. A press enters at
 * OnPress_BuyButton, which charges through Pay if the character is not owned yet, moves the
 * selection with Equip and saves the profile. HandleButtonsTxtsStates redraws every button from
 * the profile, while a purchase updates just the parts it changed. The same code works inside a
 * menu and as a popup of its own.
 */
#include "game/progression/CharacterSelectEventListner.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiImage.h"
#include "game/flow/GameManager.h"
#include "game/flow/popups/LowCoinsEventListner.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/TotalsScreen.h"
#include "game/foundation/UserPrefs.h"
#include "game/localization/LanguageHandler.h"
#include "game/menus/MainMenuEventListner.h"

namespace game {

// An object without a parent counts as the popup; one with a parent belongs to a larger screen.
bool CharacterSelectEventListner::IsPopup() const { return gameObject().transform().parent() == nullptr; }

void CharacterSelectEventListner::SetCaption(size_t i, bool equipped) {
    if (i >= buttonsTxt.size() || !buttonsTxt[i]) return;
    LanguageHandler* texts = Toolbox::Texts();
    // Outside the five languages the getter gives nothing and the caption stays.
    if (std::optional<std::string> caption = texts ? texts->CharacterMenu_GetButtonTxt(equipped ? 0 : 1) : std::nullopt)
        buttonsTxt[i]->SetText(*caption);
    // The caption sits on its button.
    if (engine::Transform* button = buttonsTxt[i]->transform().parent())
        if (auto* image = button->gameObject().GetComponent<engine::UiImage>())
            image->color = equipped ? equippedColor : equipColor;
}

void CharacterSelectEventListner::HandleButtonsTxtsStates() {
    UserPrefs* prefs = Toolbox::Prefs();
    if (!prefs) return;
    for (size_t i = 0; i < buttonsTxt.size(); ++i) {
        // An index past the end of item1Unlocked counts as not owned. With item1Unlocked {1, 0, 1}
        // and curCharacter 2, button 0 gets equipColor, button 1 shows its cost and button 2 gets
        // equippedColor.
        const bool owned = i < prefs->item1Unlocked.size() && prefs->item1Unlocked[i] == 1;
        if (i < costsObj.size() && costsObj[i]) costsObj[i]->SetActive(!owned);
        if (owned) SetCaption(i, static_cast<int>(i) == prefs->curCharacter);
    }
    ShowGold();
}

void CharacterSelectEventListner::ShowGold() {
    UserPrefs* prefs = Toolbox::Prefs();
    if (coinsText && prefs) coinsText->SetText(std::to_string(prefs->totalCoins));
}

// The caller must have checked that the profile exists, as it is used here without a test.
// curCharacter is overwritten last because its old value tells which caption to turn back.
void CharacterSelectEventListner::Equip(int i) {
    UserPrefs* prefs = Toolbox::Prefs();
    if (prefs->curCharacter >= 0) SetCaption(static_cast<size_t>(prefs->curCharacter), false);
    SetCaption(static_cast<size_t>(i), true);
    prefs->curCharacter = i;
}

bool CharacterSelectEventListner::Pay(int cost) {
    UserPrefs* prefs = Toolbox::Prefs();
    auto* menu = gameObject().GetComponentInParent<MainMenuEventListner>();
    // A total equal to the cost is enough: 100 coins buy a character priced at 100.
    if (prefs->totalCoins < cost) {
        if (menu) {
            menu->OnPress_Gold();
        } else if (GameManager* flow = Toolbox::Flow()) {
            flow->Instantiate_LowCoins();
        }
        return false;
    }
    using Kind = TotalsScreen::Kind;
    TotalsScreen* screen =
        menu ? menu : TotalsScreen::FirstLive({Kind::MainMenu, Kind::LevelComplete, Kind::LevelFail});
    // The cost goes either through the screen or straight off the profile, never both, or the
    // player would be charged twice. ShowGold follows because it reads the total left in the
    // profile.
    if (screen)
        screen->UpdateTotalCoinsText(-cost);
    else
        prefs->totalCoins -= cost;
    ShowGold();
    return true;
}

void CharacterSelectEventListner::OnPress_BuyButton(int i) {
    UserPrefs* prefs = Toolbox::Prefs();
    if (!prefs) return;
    const int count = static_cast<int>(prefs->item1Unlocked.size());
    // Character 0 is equipped without a look at its unlock entry or price.
    if (i == 0) {
        if (prefs->curCharacter != 0) Equip(0);
    } else if (i > 0 && i < count && i != prefs->curCharacter) {
        // A reference into the profile's list, so the 1 written after a purchase lands there; the
        // list must not be resized in between.
        int& owned = prefs->item1Unlocked[static_cast<size_t>(i)];
        if (owned == 1) {
            Equip(i);
        } else if (static_cast<size_t>(i) >= charactersCost.size()) {
            engine::Log::Error("CharacterSelectEventListner: no price for character " + std::to_string(i));
        } else if (Pay(charactersCost[static_cast<size_t>(i)])) {
            if (static_cast<size_t>(i) < costsObj.size() && costsObj[static_cast<size_t>(i)])
                costsObj[static_cast<size_t>(i)]->SetActive(false);
            Equip(i);
            owned = 1;
        }
    }
    // Also reached by a refused or repeated press. For a purchase, the selection and the unlock
    // are both in place by now and are saved together.
    prefs->Save();
}

void CharacterSelectEventListner::Update() {
    // Inside a menu Escape is not handled here, since Press_CloseButton destroys only a popup.
    if (!IsPopup() || !engine().input().GetKeyDown(engine::Key::Escape)) return;
    // The low-gold notice over the popup is closed by its own button first.
    if (FindObjectOfType<LowCoinsEventListner>()) return;
    Press_CloseButton();
}

void CharacterSelectEventListner::Press_CloseButton() {
    if (!IsPopup()) {
        engine::Log::Error("CharacterSelectEventListner: only the popup closes itself");
        return;
    }
    Toolbox::Click();
    engine().Destroy(&gameObject());
}

void CharacterSelectEventListner::Bind(engine::TypeBuilder<CharacterSelectEventListner>& type) {
    using C = CharacterSelectEventListner;
    type.Field("charactersNameTxt", &C::charactersNameTxt)
        .Field("buttonsTxt", &C::buttonsTxt)
        .Field("costsObj", &C::costsObj)
        .Field("charactersCost", &C::charactersCost)
        .Field("coinsText", &C::coinsText)
        .Field("equipColor", &C::equipColor)
        .Field("equippedColor", &C::equippedColor)
        .Method("OnPress_BuyButton", &C::OnPress_BuyButton)
        .Method("HandleButtonsTxtsStates", &C::HandleButtonsTxtsStates)
        .Method("Press_CloseButton", &C::Press_CloseButton);
}

} // namespace game
