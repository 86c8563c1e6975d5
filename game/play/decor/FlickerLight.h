#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Light;
}

namespace game {

// Moves the intensity of the light on its object to a target in `AccelerateTime` seconds of
// physics steps, then draws the next target from MinLightIntensity..MaxLightIntensity.
class FlickerLight : public engine::Component {
public:
    float MinLightIntensity = 0.5f;
    float MaxLightIntensity = 2.3f;
    float AccelerateTime = 0.15f;

    void Start() override;
    void FixedUpdate() override;

    float targetIntensity() const { return _targetIntensity; }
    float lastIntensity() const { return _lastIntensity; }

    static void Bind(engine::TypeBuilder<FlickerLight>& type);

private:
    void Step();

    float _targetIntensity = 1.0f;
    float _lastIntensity = 1.0f;
    float _timePassed = 0;
    engine::Ref<engine::Light> _lt;
};

} // namespace game
