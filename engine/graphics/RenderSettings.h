#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

// Fog, sky gradient and ambient light of the scene it is in (the first active one counts).
class RenderSettings : public Component {
public:
    static void Bind(TypeBuilder<RenderSettings>& type);

    bool fog = true;
    Color fogColor{0.8f, 0.85f, 0.95f, 1};
    float fogStart = 20.0f;
    float fogEnd = 80.0f;
    // A floor that reaches the horizon: below it the sky takes the fog colour, as the fogged floor
    // would, so the floor's far edge and the far plane leave no line across the view.
    bool fogBelowHorizon = false;
    Color skyTop{0.35f, 0.55f, 0.9f, 1};
    Color skyHorizon{0.8f, 0.85f, 0.95f, 1};
    Color skyBottom{0.6f, 0.62f, 0.7f, 1};
    Color ambient{0.35f, 0.38f, 0.45f, 1};
};

} // namespace engine
