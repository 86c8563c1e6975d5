#pragma once

namespace game {

// The level selection as the unlock video's reward sees it: the level whose video was asked for
// opens. The level selection page is the one; the reward finds the first live one.
class VideoUnlock {
public:
    virtual void UnlockCurrentLevel() = 0;

protected:
    ~VideoUnlock() = default;
};

} // namespace game
