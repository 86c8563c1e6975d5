/*
 * Registers the light's enums and fields by name with the type builder.
 */
#include "engine/graphics/Light.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void Light::Bind(TypeBuilder<Light>& type) {
    // These numbers repeat the declaration order in the header, so reordering an enum there would
    // make a name stand for another value.
    type.Enum<LightShadows>("LightShadows", {{"None", 0}, {"Hard", 1}, {"Soft", 2}})
        .Enum<ShadowQuality>("ShadowQuality", {{"Low", 0}, {"Medium", 1}, {"High", 2}, {"VeryHigh", 3}})
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("shadows", &Light::shadows)
        .Field("shadowResolution", &Light::shadowResolution)
        .Field("shadowStrength", &Light::shadowStrength)
        .Field("shadowDistance", &Light::shadowDistance);
}

} // namespace engine
