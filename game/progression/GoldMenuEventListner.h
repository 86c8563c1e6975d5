#pragma once
#include "game/monetization/GoldOffer.h"
#include "game/progression/OffersMenu.h"

namespace game {

// The gold offers: 0 and 1 rewarded videos (+50, +250 gold), 2 rating the app (+300 gold at once,
// then hidden for a week), 3 a social-network like (+300 gold at once, then hidden for a week).
// A page of the main menu and a sub-panel of the result screens.
class GoldMenuEventListner : public OffersMenu, public GoldOffer {
public:
    static constexpr int kRateReward = 300;

    bool hasRated = false;
    bool hasLiked = false;
    int videosWatched = 0;

    // Every time: the captions, and the like and rate time gates.
    void OnEnable() override;
    void Start() override;

    void OnPress_BuyButton(int i);
    // Offer 0 is hidden from 300 gold up and shown at 100 or less; between, it stays as it was.
    void CheckGoldFirstButton() override;
    void CheckLikeButton();
    void CheckRateButton();
    // After the like reward: hidden, and offered again a week later.
    void DisableLikeButton() override;
    // After the rating reward: hidden, and offered again a week later.
    void DisableRateButton();
    void RateReward();

    static void Bind(engine::TypeBuilder<GoldMenuEventListner>& type);
};

} // namespace game
