/*
 * Helpers for the screens that settle a level: they write totals and crowns, look up the level's
 * profile entry and leave for the menu or a level. LeaveLevel remembers the load it started, and
 * Leaving reads that to tell the screens whether a press still counts. Screens have to ask Leaving
 * first, as LeaveLevel does not check it.
 */
#include "game/progression/ResultScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/sound/AudioListener.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/foundation/GameServices.h"
#include "game/foundation/Toolbox.h"
#include "game/localization/LanguageHandler.h"
#include "game/play/run/GameplayScript.h"
#include "platform/PlatformServices.h"

namespace game {

bool ResultScreen::AddToTotal(const engine::Ref<engine::Text>& text, int& total, int val) {
    if (!text) return false;
    total = TotalsScreen::Added(total, val);
    text->SetText(std::to_string(total));
    return true;
}

void ResultScreen::Show(const engine::Ref<engine::Text>& text, int value) {
    if (text) text->SetText(std::to_string(value));
}

void ResultScreen::ShowCrowns(std::initializer_list<const engine::Ref<engine::GameObject>*> crowns, int count) {
    // An odd count shows none rather than all: 4 becomes 0.
    if (count < 1 || count > 3) count = 0;
    int i = 0;
    for (const engine::Ref<engine::GameObject>* crown : crowns)
        if (*crown) (*crown)->SetActive(i++ < count);
}

bool ResultScreen::Online() {
    platform::PlatformServices* services = GameServices::Get();
    return services && services->reachability && services->reachability->IsReachable();
}

void ResultScreen::ShapeArabicTitle(const engine::Ref<engine::Text>& text) {
    LanguageHandler* texts = Toolbox::Texts();
    // Works on the text already in place, so the title has to be set before this call.
    if (text && texts && texts->currentLanguage == LanguageHandler::kArabic)
        text->SetText(LanguageHandler::ShapeArabic(text->GetText()));
}

int* ResultScreen::LevelEntry(int* list, int size, int level, const char* what) {
    // The pointer leads into the caller's own list, so a write through it changes the entry
    // itself.
    if (level >= 0 && level < size) return list + level;
    engine::Log::Error(std::string("No ") + what + " entry for level index " + std::to_string(level));
    return nullptr;
}

void ResultScreen::LeaveLevel(bool toMenu) {
    if (GameplayScript* run = Toolbox::RunState(); run && run->camListner) run->camListner->SetEnabled(false);
    Toolbox::Click();
    GameManager* flow = Toolbox::Flow();
    if (!flow) return;
    // Kept to tell whether the call below really began a load: only a changed operation is
    // remembered, so an older one is not mistaken for this screen's.
    const std::shared_ptr<engine::AsyncOperation> before = flow->async;
    if (toMenu)
        flow->Load_MenuScene();
    else
        flow->Load_GameScene();
    if (flow->async != before) leaving_ = flow->async;
}

bool ResultScreen::Leaving() const { return (leaving_ && !leaving_->failed()) || gameObject().isDestroyQueued(); }

} // namespace game
