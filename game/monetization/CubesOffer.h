#pragma once

namespace game {

// The cubes offers page as the rewards see it: after a paid video it checks whether the video
// offer still shows, after a paid share it hides the share offer. The cubes menu is the one; a
// reward finds the first live one.
class CubesOffer {
public:
    virtual void CheckCubesFirstButton() = 0;
    virtual void DisableShareButton() = 0;

protected:
    ~CubesOffer() = default;
};

} // namespace game
