#pragma once
#include "engine/core/Ref.h"
#include "platform/social/ShareDialogPresenter.h"

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace platform {

// The local share dialog drawn with the engine's UI: the link, Share and Cancel; the back key
// cancels.
class EngineShareDialogPresenter : public ShareDialogPresenter {
public:
    explicit EngineShareDialogPresenter(engine::Engine& engine) : engine_(engine) {}
    ~EngineShareDialogPresenter() override;
    void Show(const ShareDialogContent& content, std::function<void(bool shared)> onChoice) override;
    void Close() override;
    bool IsOpen() const { return static_cast<bool>(root_); }

private:
    engine::Engine& engine_;
    engine::Ref<engine::GameObject> root_;
};

} // namespace platform
