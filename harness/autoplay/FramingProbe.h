#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace game {
class PlayerMovement;
}

namespace autoplay {

// Watches how the level camera frames a run: every frame the cube runs, it keeps the main
// camera's pose and the cube's position, and where the cube turned. Once the run is over, each
// frame is judged against the corner the cube turned next (the finish for the last leg): a frame
// is badly framed when the cube leaves the middle share of the screen's width (or the screen) or
// that corner is off screen. Lives on a persistent object next to the autoplay; reads only.
class FramingProbe : public engine::Component {
public:
    // Half the width, around the middle, that the cube must stay in: 0.7 is the middle 70 %.
    float middleShare = 0.7f;

    struct Figures {
        int frames = 0;      // frames with the cube running
        int cubeOutside = 0; // the cube outside the middle share of the width, or off screen
        int cornerOff = 0;   // the next corner off screen
        int either = 0;      // frames with one fault or both
        int worstFrame = -1; // frame number (since the probe started) of the first bad frame
    };

    void LateUpdate() override;

    // The figures of the frames seen so far; the corner after the last turn seen is the cube's
    // last position.
    Figures Result() const;
    // "portrait LEVEL: N frames, cube outside the middle 70 % x.x %, next corner off screen y.y %, ..."
    std::string Report(const std::string& label) const;

    // Where a world point lands on the screen of a camera (its world-to-local matrix, vertical
    // field of view in degrees, width / height), -1..1 from left to right and bottom to top;
    // false when the point is behind the camera.
    static bool Project(const engine::Matrix4& worldToCamera, float fieldOfView, float aspect,
                        const engine::Vector3& point, engine::Vector2& out);

private:
    struct Sample {
        engine::Matrix4 worldToCamera{1.0f};
        float fieldOfView = 60, aspect = 1;
        engine::Vector3 cube{0, 0, 0};
        size_t leg = 0; // turns made before this frame
        int frame = 0;
    };

    engine::Ref<game::PlayerMovement> cube_;
    bool lastForward_ = true;
    bool started_ = false;
    int frame_ = 0;
    std::vector<Sample> samples_;
    std::vector<engine::Vector3> corners_; // where the cube turned
    engine::Vector3 last_{0, 0, 0};
};

} // namespace autoplay
