#pragma once
#include "engine/core/MathTypes.h"

namespace game {

// Spherical interpolation of two points taken as vectors from the world origin: the direction
// turns by `t` of the angle between them and the length moves by `t` of the difference. `t` is
// clamped to 0..1. Moving objects use it, so paths bend around the origin when the two points do
// not lie on one line through it.
engine::Vector3 PositionSlerp(const engine::Vector3& from, const engine::Vector3& to, float t);

// A moving object's factor is the share of the way it covers in one frame of 1/60 s; a frame of
// another length covers what that many such frames would, so the object keeps its pace on a
// slow device (where the cube, on the physics clock, keeps its own). At 1/60 s: the factor.
float FrameFactor(float perFrame, double frameSeconds);

} // namespace game
