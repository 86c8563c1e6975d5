#pragma once
#include "engine/core/Component.h"

namespace game {

// Slides its object at `speed` units per second along a world axis (`global`) or along one of
// its own axes.
class MoveInDir : public engine::Component {
public:
    enum class State { pos_X = 0, neg_X = 1, pos_Y = 2, neg_Y = 3, pos_Z = 4, neg_Z = 5 };

    State state = State::pos_X;
    float speed = 1.0f;
    bool global = false;

    void Update() override;
    static void Bind(engine::TypeBuilder<MoveInDir>& type);
};

} // namespace game
