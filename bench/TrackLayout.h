#pragma once

// The world both frame benchmarks build: a straight track of static boxes and one cube
// running along it, teleported forward every physics step.
namespace bench {

inline constexpr int kTrackBoxes = 2000;
inline constexpr float kBoxLength = 2.0f; // boxes are 2 x 1 x 1, centred at x = 2 i, y = 0
inline constexpr int kTrackLayer = 9;
inline constexpr float kCubeSize = 0.5f;
inline constexpr float kCubeStartY = 0.5f + kCubeSize * 0.5f; // resting on the track top
inline constexpr float kRunSpeed = 8.0f;
inline constexpr float kFixedStep = 0.02f;
inline constexpr double kFrameDelta = 1.0 / 60.0;
inline constexpr int kWarmupFrames = 120;
inline constexpr int kTickers = 20;

// Near the far end the cube jumps back by a whole number of boxes, so the run never ends.
inline constexpr float kWrapAt = kBoxLength * (kTrackBoxes - 3);
inline constexpr float kWrapBy = kBoxLength * (kTrackBoxes - 6);

inline float AdvanceRunner(float x, float dt) {
    x += kRunSpeed * dt;
    return x > kWrapAt ? x - kWrapBy : x;
}

} // namespace bench
