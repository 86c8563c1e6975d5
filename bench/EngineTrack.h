#pragma once
#include <memory>

namespace engine {
class Engine;
}

namespace bench {

// The track world built from engine objects: static box colliders, a running cube with a
// rigid body, and a few components doing token work every frame and every step.
class EngineTrack {
public:
    EngineTrack();
    ~EngineTrack();
    void Frame();
    int fixedSteps() const;
    float cubeY() const; // about 0.75 while the cube rests on the track

private:
    std::unique_ptr<engine::Engine> engine_;
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace bench
