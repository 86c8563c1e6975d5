#include "game/flow/popups/Loading.h"

#include "engine/core/TypeBuilder.h"
#include "engine/scene/AsyncOperation.h"
#include "game/flow/GameManager.h"
#include "game/foundation/GameServices.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/localization/LanguageHandler.h"
#include "platform/PlatformServices.h"

namespace game {

void Loading::OnEnable() {
    Toolbox* box = Toolbox::Instance();
    if (!box || !box->languageHandler || !loadingText) return;
    std::string caption = box->languageHandler->LoadingMenu_GetLoadingTxt();
    // Arabic text goes through the platform's shaper first; without a shaper the caption is shown
    // as it came.
    if (box->userPrefs && box->userPrefs->language == LanguageHandler::kArabic) {
        platform::PlatformServices* services = GameServices::Get();
        if (services && services->arabicShaper) caption = services->arabicShaper->Shape(caption);
    }
    loadingText->SetText(std::move(caption));
}

void Loading::Update() {
    if (!loadingBar) return;
    Toolbox* box = Toolbox::Instance();
    if (!box || !box->gameManager || !box->gameManager->async) return;
    // A parsed scene is built at the end of this frame, so this is the last picture of the bar
    // the player sees: it is full then, not stuck short of the end while the level builds.
    loadingBar->SetFillAmount(box->gameManager->async->progress() / engine::AsyncOperation::kReady);
}

void Loading::Bind(engine::TypeBuilder<Loading>& type) {
    type.Field("loadingBar", &Loading::loadingBar).Field("loadingText", &Loading::loadingText);
}

} // namespace game
