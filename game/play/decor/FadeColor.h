#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace game {

// Blends the colour of its object's sprite renderer towards `newCol` every frame, by
// `fadeTime` x frame time of the remaining difference, alpha included.
class FadeColor : public engine::Component {
public:
    engine::Color newCol{0, 0, 0, 0};
    float fadeTime = 0;

    void Update() override;
    static void Bind(engine::TypeBuilder<FadeColor>& type);
};

} // namespace game
