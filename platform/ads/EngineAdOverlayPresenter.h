#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "platform/ads/AdOverlayPresenter.h"

namespace engine {
class Engine;
class GameObject;
class Text;
} // namespace engine

namespace platform {

// The house ad as a full-screen overlay drawn with the engine's UI, above every other canvas:
// the ad's title, a countdown and a close button; tapping the ad counts as a click. An ad that
// lasts no time (ad_seconds = 0) is over as soon as its countdown is set, as it is headless:
// nothing waits for a press that nobody needs to make.
class EngineAdOverlayPresenter : public AdOverlayPresenter {
public:
    explicit EngineAdOverlayPresenter(engine::Engine& engine) : engine_(engine) {}
    ~EngineAdOverlayPresenter() override;
    void Show(const AdOverlayContent& content, std::function<void()> onClosePressed,
              std::function<void()> onAdClicked) override;
    void SetCountdown(int secondsLeft) override;
    void Close() override;
    bool IsOpen() const { return static_cast<bool>(root_); }

private:
    engine::Engine& engine_;
    engine::Ref<engine::GameObject> root_;
    engine::Ref<engine::Text> closeLabel_;
    std::function<void()> closeAtOnce_; // the close of an ad with no length
};

} // namespace platform
