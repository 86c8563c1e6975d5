#pragma once

namespace game {

// The gold offers page as the rewards see it: after a paid video it checks whether the first offer
// still shows, after a paid like it hides the like offer. The gold menu is the one; a reward finds
// the first live one.
class GoldOffer {
public:
    virtual void CheckGoldFirstButton() = 0;
    virtual void DisableLikeButton() = 0;

protected:
    ~GoldOffer() = default;
};

} // namespace game
