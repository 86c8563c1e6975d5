/*
 * Builds a canvas for each ad in Show and takes it down in Close, with SetCountdown rewriting the
 * button's label in between. An ad with no length gets no canvas: Show only stores its close
 * callback, and the next SetCountdown at zero runs it.
 */
#include "platform/ads/EngineAdOverlayPresenter.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/Text.h"
#include "platform/overlay/OverlayBuilder.h"

namespace platform {

// Close uses engine_, so the engine must outlive the presenter.
EngineAdOverlayPresenter::~EngineAdOverlayPresenter() { Close(); }

void EngineAdOverlayPresenter::Show(const AdOverlayContent& content, std::function<void()> onClosePressed,
                                    std::function<void()> onAdClicked) {
    // Without this, a second Show would overwrite root_ and leave the earlier canvas behind.
    Close();
    if (content.lengthSeconds <= 0) {
        closeAtOnce_ = std::move(onClosePressed);
        return;
    }
    engine::GameObject* root = OverlayBuilder::Canvas(engine_, "House Ad");
    root_ = root;
    OverlayBuilder::Panel(*root, "Shade", {0, 0}, {0, 0}, {0.05f, 0.06f, 0.12f, 0.92f}, 0);
    engine::GameObject* card = OverlayBuilder::Panel(*root, "Ad", {0, 60}, {600, 760}, {0.98f, 0.82f, 0.35f, 1}, 48);
    auto* tap = card->AddComponent<engine::TapArea>();
    if (onAdClicked) tap->AddListener(onAdClicked);
    const std::string kind = content.format == "rewarded" ? "Watch to earn your reward" : "A word from our games";
    OverlayBuilder::Label(*card, content.title.empty() ? kind : content.title + "\n\n" + kind, 48,
                          {0.2f, 0.15f, 0.3f, 1});
    engine::Button* close =
        OverlayBuilder::Button(*root, "Close", "Close", {0, -470}, {420, 110}, {0.3f, 0.3f, 0.4f, 1});
    if (onClosePressed) close->AddListener(onClosePressed);
    // front() relies on the button having been built with a Text under it.
    closeLabel_ = close->gameObject().GetComponentsInChildren<engine::Text>().front();
    SetCountdown(content.lengthSeconds);
}

void EngineAdOverlayPresenter::SetCountdown(int secondsLeft) {
    if (closeAtOnce_ && secondsLeft <= 0) {
        // The member is emptied before the call, so the callback can call Close or Show without
        // destroying the function that is running, and a later countdown cannot run it twice.
        const std::function<void()> close = std::exchange(closeAtOnce_, nullptr);
        close();
        return;
    }
    // Only the label changes; the button reports presses during the countdown too.
    if (engine::Text* label = closeLabel_.Get())
        label->SetText(secondsLeft > 0 ? "Close in " + std::to_string(secondsLeft) : std::string("Close"));
}

void EngineAdOverlayPresenter::Close() {
    closeAtOnce_ = nullptr;
    // With nothing open this is skipped, so Close can be called repeatedly.
    if (engine::GameObject* root = root_.Get()) {
        root->SetActive(false);
        engine_.Destroy(root);
    }
    root_ = nullptr;
    closeLabel_ = nullptr;
}

} // namespace platform
