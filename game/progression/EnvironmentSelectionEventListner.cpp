/*
 * Lets the player pick one of two environments and buy the second for gold. A pick goes into the
 * static EnvironmentLook::chosenEnvironment and steps the page list forward; the back button and
 * the back key step it the other way. A purchase takes two calls: UnlockEnv2 notes the environment
 * in envClicked and opens a popup, and UnlockItem, run on confirmation, takes the gold and
 * refreshes the page.
 */
#include "game/progression/EnvironmentSelectionEventListner.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "game/flow/GameManager.h"
#include "game/flow/popups/LowCoinsEventListner.h"
#include "game/flow/popups/SureEventListner.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/play/run/EnvironmentLook.h"
#include "game/progression/PageListStep.h"

namespace game {

namespace {
constexpr const char* kNoParent = "Main menu has no parent to call its function!";
} // namespace

void EnvironmentSelectionEventListner::Start() {
    UpdateTotalCoinsText();
    CheckEnv2UnlockState();
    if (env2CostText) env2CostText->SetText(std::to_string(env2Cost));
}

void EnvironmentSelectionEventListner::Update() {
    if (!engine().input().GetKeyDown(engine::Key::Escape)) return;
    // Under the confirmation or the low-gold popup the page stays where it is.
    if (FindObjectOfType<SureEventListner>() || FindObjectOfType<LowCoinsEventListner>()) return;
    Press_BackButton();
}

// The two controls are opposites: owned hides the unlock button and enables the choosing one. Only
// the Button component is switched, so env2Button's object stays active while it is locked.
void EnvironmentSelectionEventListner::ShowEnv2Owned(bool owned) {
    if (env2UnlockButton) env2UnlockButton->SetActive(!owned);
    if (auto* button = env2Button ? env2Button->GetComponent<engine::Button>() : nullptr) button->SetEnabled(owned);
}

void EnvironmentSelectionEventListner::CheckEnv2UnlockState() {
    UserPrefs* prefs = Toolbox::Prefs();
    // Without a profile the environment counts as locked.
    ShowEnv2Owned(prefs && prefs->environmentsUnlocked[1] == 1);
}

void EnvironmentSelectionEventListner::Press_Environment_One() { Choose(0); }

void EnvironmentSelectionEventListner::Press_Environment_Two() {
    // Its button takes presses only once the environment is owned; a press before is none.
    UserPrefs* prefs = Toolbox::Prefs();
    if (!prefs || prefs->environmentsUnlocked[1] != 1) return;
    Choose(1);
}

void EnvironmentSelectionEventListner::Choose(int environment) {
    // Set before the step, so that code run by the step already finds the new choice.
    EnvironmentLook::chosenEnvironment = environment;
    // A false result is only logged; the save below still runs.
    if (!PageListStep::Step(gameObject(), true, PageListStep::Reach::Parent)) engine::Log::Error(kNoParent);
    if (UserPrefs* prefs = Toolbox::Prefs()) prefs->Save();
}

void EnvironmentSelectionEventListner::Press_BackButton() {
    if (!PageListStep::Step(gameObject(), false, PageListStep::Reach::Parent)) engine::Log::Error(kNoParent);
}

void EnvironmentSelectionEventListner::UnlockEnv2() {
    // Noted before the popup opens, because UnlockItem takes no argument and reads the environment
    // from here.
    envClicked = 1;
    UserPrefs* prefs = Toolbox::Prefs();
    GameManager* flow = Toolbox::Flow();
    if (!prefs || !flow) return;
    // Gold equal to the price is enough: at a price of 500, a total of 500 asks for confirmation
    // and 499 opens the notice.
    if (prefs->totalCoins < env2Cost)
        flow->Instantiate_LowCoins();
    else
        flow->Instantiate_Sure(&gameObject());
}

void EnvironmentSelectionEventListner::UpdateTotalCoinsText() {
    UserPrefs* prefs = Toolbox::Prefs();
    if (totalCoinsText && prefs) totalCoinsText->SetText(std::to_string(prefs->totalCoins));
}

void EnvironmentSelectionEventListner::UnlockItem() {
    UserPrefs* prefs = Toolbox::Prefs();
    if (!prefs) return;
    // envClicked is also a bound field, so its value can come from outside this code; the range
    // check keeps the array index below valid.
    if (envClicked < 0 || envClicked >= UserPrefs::kEnvironmentCount) {
        engine::Log::Error("EnvironmentSelectionEventListner: no environment " + std::to_string(envClicked));
        return;
    }
    prefs->totalCoins -= env2Cost;
    prefs->environmentsUnlocked[static_cast<size_t>(envClicked)] = 1;
    ShowEnv2Owned(true);
    UpdateTotalCoinsText();
    // Saved last, so the payment and the ownership go into the same save.
    prefs->Save();
}

void EnvironmentSelectionEventListner::Bind(engine::TypeBuilder<EnvironmentSelectionEventListner>& type) {
    using E = EnvironmentSelectionEventListner;
    type.Field("env1Button", &E::env1Button)
        .Field("env2Button", &E::env2Button)
        .Field("env2UnlockButton", &E::env2UnlockButton)
        .Field("env2Cost", &E::env2Cost)
        .Field("envClicked", &E::envClicked)
        .Field("env2CostText", &E::env2CostText)
        .Field("totalCoinsText", &E::totalCoinsText)
        .Method("Press_Environment_One", &E::Press_Environment_One)
        .Method("Press_Environment_Two", &E::Press_Environment_Two)
        .Method("Press_BackButton", &E::Press_BackButton)
        .Method("UnlockEnv2", &E::UnlockEnv2)
        .Method("UpdateTotalCoinsText", &E::UpdateTotalCoinsText)
        .Method("UnlockItem", &E::UnlockItem);
}

} // namespace game
