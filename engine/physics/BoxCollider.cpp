/*
 * Stores the box's size, then reports the change through ShapeChanged, which reaches physics while
 * enabled.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider::Bind(TypeBuilder<BoxCollider>& type) { type.Field("size", &BoxCollider::size_); }

} // namespace engine
