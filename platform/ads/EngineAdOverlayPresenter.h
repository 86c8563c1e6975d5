#pragma once
#include "engine/core/Ref.h"
#include "platform/ads/AdOverlayPresenter.h"

namespace engine {
class Engine;
class GameObject;
class Text;
} // namespace engine

namespace platform {

// The house ad as a full-screen overlay drawn with the engine's UI, above every other canvas:
// the ad's title, a countdown and a close button; tapping the ad counts as a click.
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
};

} // namespace platform
