#pragma once
#include "engine/core/Component.h"

namespace game {

// Spins its object about its own y axis (or its own x axis with `right`) at `speed` degrees per
// second of game time.
class Rotate : public engine::Component {
public:
    float speed = 1.0f;
    bool right = false;

    void Update() override;
    static void Bind(engine::TypeBuilder<Rotate>& type);
};

} // namespace game
