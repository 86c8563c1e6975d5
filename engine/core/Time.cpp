#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

int Time::BeginFrame(double unscaledDelta, std::optional<double> musicAdvance) {
    unscaledDelta = std::max(0.0, unscaledDelta);
    ++frameCount_;
    unscaledDeltaTime_ = static_cast<float>(unscaledDelta);
    unscaledTime_ += unscaledDelta;
    frameUnscaled_ = unscaledDelta;
    const double capped = musicAdvance && *musicAdvance >= 0.0
                              ? *musicAdvance
                              : std::min(unscaledDelta, static_cast<double>(kMaximumDeltaTime));
    const double scaled = capped * timeScale_;
    frameScaled_ = scaled;
    deltaTime_ = static_cast<float>(scaled);
    time_ += scaled;
    if (timeScale_ <= 0) return 0;
    // The fixed clock trails the frame clock by less than one step; the tolerance keeps
    // sums of frame lengths like 6 x 1/60 from losing a step to rounding.
    const double step = fixedDeltaTime_;
    const double owed = (time_ - fixedTime_ + 1e-9) / step;
    return std::max(0, static_cast<int>(owed));
}

double Time::GameTimeAgo(double age) const {
    if (!(age > 0.0) || frameUnscaled_ <= 0.0) return time_;
    return time_ - std::min(age, frameUnscaled_) / frameUnscaled_ * frameScaled_;
}

void Time::BeginFixedStep() {
    fixedTime_ += fixedDeltaTime_;
    inFixedStep_ = true;
}

void Time::EndFixedStep() { inFixedStep_ = false; }

} // namespace engine
