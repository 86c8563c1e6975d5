#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace game {

// Data on a "BoxSizeChanger" volume: the new size of the cube's box collider.
class BoxColliderSizeChanger : public engine::Component {
public:
    engine::Vector3 boxColliderSize{1, 1, 1};
    static void Bind(engine::TypeBuilder<BoxColliderSizeChanger>& type);
};

} // namespace game
