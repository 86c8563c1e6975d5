#include "platform/social/EngineShareDialogPresenter.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/overlay/OverlayBuilder.h"

namespace platform {
namespace {

// Cancels the dialog it sits on when the back key goes down.
class BackKeyCancels : public engine::Component {
public:
    std::function<void()> cancel;
    void Update() override {
        if (cancel && engine().input().GetKeyDown(engine::Key::Escape)) cancel();
    }
};

} // namespace

// The button closures hold a pointer to this presenter, so an open dialog must not outlive it.
EngineShareDialogPresenter::~EngineShareDialogPresenter() { Close(); }

void EngineShareDialogPresenter::Show(const ShareDialogContent& content, std::function<void(bool shared)> onChoice) {
    Close();
    engine::GameObject* root = OverlayBuilder::Canvas(engine_, "Share Dialog");
    root_ = root;
    OverlayBuilder::Panel(*root, "Shade", {0, 0}, {0, 0}, {0, 0, 0, 0.6f}, 0);
    engine::GameObject* card = OverlayBuilder::Panel(*root, "Card", {0, 0}, {620, 560}, {1, 1, 1, 1}, 40);
    engine::GameObject* text = OverlayBuilder::Panel(*card, "Text", {0, 150}, {560, 180}, {0, 0, 0, 0}, 0);
    std::string body = content.title.empty() ? std::string("Share") : content.title;
    if (!content.description.empty()) body += "\n" + content.description;
    OverlayBuilder::Label(*text, body, 34, {0.15f, 0.15f, 0.25f, 1});
    // The link is one word: it shrinks to a line of its own rather than break in the middle.
    engine::GameObject* link = OverlayBuilder::Panel(*card, "Link", {0, 30}, {560, 60}, {0, 0, 0, 0}, 0);
    engine::Text* url = OverlayBuilder::Label(*link, content.contentUrl, 30, {0.2f, 0.35f, 0.75f, 1});
    url->wrap = false;
    url->bestFit = true;
    url->minFontSize = 12;
    // Answer once, then go: a second press (or the back key) after the choice does nothing.
    auto answer = std::make_shared<std::function<void(bool)>>(std::move(onChoice));
    auto choose = [this, answer](bool shared) {
        auto callback = std::move(*answer);
        *answer = nullptr;
        Close();
        if (callback) callback(shared);
    };
    OverlayBuilder::Button(*card, "Share", "Share", {0, -110}, {460, 100}, {0.25f, 0.45f, 0.9f, 1})
        ->AddListener([choose] { choose(true); });
    OverlayBuilder::Button(*card, "Cancel", "Cancel", {0, -220}, {460, 90}, {0.6f, 0.6f, 0.65f, 1})
        ->AddListener([choose] { choose(false); });
    root->AddComponent<BackKeyCancels>()->cancel = [choose] { choose(false); };
}

void EngineShareDialogPresenter::Close() {
    if (engine::GameObject* root = root_.Get()) {
        // Hidden first, so the dialog is out of use at once, whenever the engine carries out the
        // Destroy.
        root->SetActive(false);
        engine_.Destroy(root);
    }
    root_ = nullptr;
}

} // namespace platform
