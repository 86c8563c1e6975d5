#pragma once
#include <cstdint>

namespace engine {

// The game clock. Inside a physics step deltaTime is the fixed step and time the fixed clock.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    float time() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
    double timeAsDouble() const { return inFixedStep_ ? fixedTime_ : time_; }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    float fixedTime() const { return static_cast<float>(fixedTime_); }
    // The frame's clock, also inside a physics step (where time() is the step's).
    double frameTime() const { return time_; }
    // The physics clock: inside a step its end, outside the end of the last one.
    double fixedTimeAsDouble() const { return fixedTime_; }
    uint64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    // Starts a frame of the given real length; returns how many physics steps it owes.
    int BeginFrame(double unscaledDelta);
    void BeginFixedStep();
    void EndFixedStep();

private:
    float timeScale_ = 1.0f;
    float fixedDeltaTime_ = kFixedDeltaTime;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double fixedTime_ = 0;
    double unscaledTime_ = 0;
    uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

} // namespace engine
