#pragma once
#include <vector>

#include "game/monetization/CubesOffer.h"
#include "game/progression/OffersMenu.h"

namespace game {

// The cubes offers: 0 a rewarded video (+10 cubes), 1 and 2 packages of 10 and 20 cubes for
// costsOfPackage[0] and [1] gold, 3 a share (+30 cubes, then hidden for a day). A page of the main
// menu and a sub-panel of the result screens.
class CubesMenuEventListner : public OffersMenu, public CubesOffer {
public:
    static constexpr int kVideoOfferLimit = 30;

    std::vector<int> costsOfPackage;
    bool isCubeMenu = false;

    void OnEnable() override;
    void Start() override;

    void OnPress_BuyButton(int i);
    // The video offer is shown only while the player has fewer than 30 cubes.
    void CheckCubesFirstButton() override;
    // The share offer is shown once its time gate has passed.
    void CheckShareButton();
    // After a paid share: hidden, and offered again a day later.
    void DisableShareButton() override;

    static void Bind(engine::TypeBuilder<CubesMenuEventListner>& type);

private:
    void BuyPackage(size_t package, int cubes);
};

} // namespace game
