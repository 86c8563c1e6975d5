/*
 * Registers the colour and the raycast flag as scene fields.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void Graphic::Bind(TypeBuilder<Graphic>& type) {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

} // namespace engine
