/*
 * Registers the sprite renderer's tint, asset path and size by name with the type builder.
 */
#include "engine/graphics/SpriteRenderer.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void SpriteRenderer::Bind(TypeBuilder<SpriteRenderer>& type) {
    type.Field("color", &SpriteRenderer::color)
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("size", &SpriteRenderer::size);
}

} // namespace engine
