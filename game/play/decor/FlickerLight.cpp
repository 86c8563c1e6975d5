/*
 * Ramps a light between intensities, with Start and each physics step advancing the same Step. The
 * first ramp runs from the light's own intensity to the default target of 1.0; random targets
 * follow once that is reached.
 */
#include "game/play/decor/FlickerLight.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/graphics/Light.h"

namespace game {

void FlickerLight::Start() {
    _lt = GetComponent<engine::Light>();
    if (_lt) _lastIntensity = _lt->intensity;
    Step();
}

void FlickerLight::FixedUpdate() { Step(); }

void FlickerLight::Step() {
    if (!_lt) return;
    _timePassed += engine().time().deltaTime();
    // A zero ramp time means jump straight to the target.
    const float f = AccelerateTime > 0 ? _timePassed / AccelerateTime : 1.0f;
    _lt->intensity = engine::Lerp(_lastIntensity, _targetIntensity, f);
    if (std::abs(_lt->intensity - _targetIntensity) < 0.0001f) {
        // The next ramp starts from the value just reached, so the light does not jump when the
        // target changes. Resetting the time below starts its share from zero.
        _lastIntensity = _lt->intensity;
        _targetIntensity = engine().random().Range(MinLightIntensity, MaxLightIntensity);
        _timePassed = 0;
    }
}

void FlickerLight::Bind(engine::TypeBuilder<FlickerLight>& type) {
    type.Field("MinLightIntensity", &FlickerLight::MinLightIntensity)
        .Field("MaxLightIntensity", &FlickerLight::MaxLightIntensity)
        .Field("AccelerateTime", &FlickerLight::AccelerateTime);
}

} // namespace game
