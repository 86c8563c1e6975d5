#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

enum class LightShadows { None, Hard, Soft };
enum class ShadowQuality { Low, Medium, High, VeryHigh };

// The scene's directional light: it shines along its object's forward axis.
class Light : public Component {
public:
    static void Bind(TypeBuilder<Light>& type);

    Color color{1.0f, 0.96f, 0.9f, 1};
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;
    ShadowQuality shadowResolution = ShadowQuality::Medium;
    float shadowStrength = 0.75f;
    float shadowDistance = 40.0f;
};

} // namespace engine
