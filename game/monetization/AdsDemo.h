#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

// A test panel whose buttons call the ad manager directly.
class AdsDemo : public engine::Component {
public:
    engine::Ref<engine::Text> iAd_Status;
    engine::Ref<engine::Text> rAd_Status;

    void IAD_Request();
    void IAD_Show();
    void RAD_Request();
    // These three do nothing.
    void RAD_Show() {}
    void Vidora_IAD_Show() {}
    void Vidora_RAD_Show() {}

    static void Bind(engine::TypeBuilder<AdsDemo>& type);
};

} // namespace game
