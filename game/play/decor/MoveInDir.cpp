/*
 * Shifts the object every frame along the direction picked by state, taken from the world
 * constants or from its own transform. Own axes are read anew each frame, so an object that is
 * also being turned follows a curve.
 */
#include "game/play/decor/MoveInDir.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace game {

void MoveInDir::Update() {
    engine::Transform& t = transform();
    // Stays zero for a value outside the six states, which leaves the object where it is.
    engine::Vector3 dir{0, 0, 0};
    switch (state) {
    case State::pos_X: dir = global ? engine::kRight : t.right(); break;
    case State::neg_X: dir = -(global ? engine::kRight : t.right()); break;
    case State::pos_Y: dir = global ? engine::kUp : t.up(); break;
    case State::neg_Y: dir = -(global ? engine::kUp : t.up()); break;
    case State::pos_Z: dir = global ? engine::kForward : t.forward(); break;
    case State::neg_Z: dir = -(global ? engine::kForward : t.forward()); break;
    }
    // Speed 3 and a 0.02 s frame scale the direction by 0.06; a negative speed runs it backwards.
    t.SetPosition(t.position() + dir * (speed * engine().time().deltaTime()));
}

void MoveInDir::Bind(engine::TypeBuilder<MoveInDir>& type) {
    type.Enum<State>("MoveInDir.State",
                     {{"pos_X", 0}, {"neg_X", 1}, {"pos_Y", 2}, {"neg_Y", 3}, {"pos_Z", 4}, {"neg_Z", 5}})
        .Field("state", &MoveInDir::state)
        .Field("speed", &MoveInDir::speed)
        .Field("global", &MoveInDir::global);
}

} // namespace game
