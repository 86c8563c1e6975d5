#pragma once
#include <cstdint>
#include <optional>

namespace engine {

// The game clock. Inside a physics step deltaTime is the fixed step and time the fixed clock.
// While music plays, the game clock runs on the music clock (the engine hands its advance to
// BeginFrame): a level and its music stay on one clock through slow frames and device drift.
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

    // Starts a frame of the given real length; returns how many physics steps it owes. Game
    // time moves by the frame length capped at kMaximumDeltaTime, or, given the music clock's
    // advance over the frame, by exactly that (uncapped: the music did not wait either).
    int BeginFrame(double unscaledDelta, std::optional<double> musicAdvance = std::nullopt);
    // The game clock `age` seconds of real time before this frame began (a time stamped input
    // event's moment), found along the frame: never before the previous frame's start.
    double GameTimeAgo(double age) const;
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
    double frameUnscaled_ = 0; // this frame's real length and the game time it moved
    double frameScaled_ = 0;
    uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

} // namespace engine
