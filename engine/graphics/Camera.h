#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

// A perspective camera looking along its object's forward axis. The first enabled one
// (tagged "MainCamera" first) draws the frame.
class Camera : public Component {
public:
    static Camera* main(Engine& engine);

    static void Bind(TypeBuilder<Camera>& type);

    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.2f, 0.25f, 0.35f, 1};
};

} // namespace engine
