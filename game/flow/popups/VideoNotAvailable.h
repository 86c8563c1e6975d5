#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

// The "no video" panel inside the main menu and the result screens; Back hands over to the
// screen it sits in.
class VideoNotAvailable : public engine::Component {
public:
    void Update() override;
    void OnPress_Back();

    engine::Ref<engine::Text> message;
    static void Bind(engine::TypeBuilder<VideoNotAvailable>& type);
};

} // namespace game
