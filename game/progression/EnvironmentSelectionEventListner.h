#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}

namespace game {

// The environment page of the page list: two environments, the second locked until it is bought
// for gold after the confirmation popup (which sends "UnlockItem" back to this page's object).
// Choosing an environment steps forward, and the levels are played in it until another is
// chosen; Back (and the back key) steps back.
class EnvironmentSelectionEventListner : public engine::Component {
public:
    engine::Ref<engine::GameObject> env1Button;
    // Its button component is enabled only while the environment is owned.
    engine::Ref<engine::GameObject> env2Button;
    engine::Ref<engine::GameObject> env2UnlockButton;
    int env2Cost = 0;
    int envClicked = 0;
    engine::Ref<engine::Text> env2CostText;
    engine::Ref<engine::Text> totalCoinsText;

    // The gold total, the second environment's state and its price.
    void Start() override;
    // The back key is Back, unless a popup is open over the page.
    void Update() override;

    // Each steps forward with its environment chosen for the levels to come, then saves the
    // profile; the second only once it is owned.
    void Press_Environment_One();
    void Press_Environment_Two();
    void Press_BackButton();
    // Too little gold opens the low-gold notice, enough the confirmation popup.
    void UnlockEnv2();
    void UpdateTotalCoinsText();
    // Confirmed: the gold is paid, the environment owned and the profile saved.
    void UnlockItem();

    static void Bind(engine::TypeBuilder<EnvironmentSelectionEventListner>& type);

private:
    void Choose(int environment);
    void CheckEnv2UnlockState();
    void ShowEnv2Owned(bool owned);
};

} // namespace game
