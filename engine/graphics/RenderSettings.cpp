/*
 * Registers the fog, sky and ambient fields by name. RenderSystem::Build copies them into the
 * frame, where the ambient colour goes into the light and is set even when no Light is live.
 */
#include "engine/graphics/RenderSettings.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void RenderSettings::Bind(TypeBuilder<RenderSettings>& type) {
    type.Field("fog", &RenderSettings::fog)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogStart", &RenderSettings::fogStart)
        .Field("fogEnd", &RenderSettings::fogEnd)
        .Field("fogBelowHorizon", &RenderSettings::fogBelowHorizon)
        .Field("skyTop", &RenderSettings::skyTop)
        .Field("skyHorizon", &RenderSettings::skyHorizon)
        .Field("skyBottom", &RenderSettings::skyBottom)
        .Field("ambient", &RenderSettings::ambient);
}

} // namespace engine
