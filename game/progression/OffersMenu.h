#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/clock/DateTime.h"

namespace engine {
class Text;
}

namespace game {

class TotalsScreen;

// What the cubes and gold offer menus share: the owning screen they route every effect through
// (the main menu, else a level-fail, else a level-complete screen among their parents), their
// four offers, and the rewarded-video offer.
class OffersMenu : public engine::Component {
public:
    static constexpr int kOffers = 4;

    std::vector<engine::Ref<engine::Text>> offersTxt;
    // The offer buttons are the parents of these texts.
    std::vector<engine::Ref<engine::Text>> buttonsTxt;

    // Offer i is on screen (its button is active).
    bool OfferShown(int i) const;
    // The owning screen found at start; null when the menu sits in none (or it is gone).
    TotalsScreen* Owner() const;

protected:
    // Looks for the owner among the parents, once; a later enabling keeps what was found.
    void FindOwner();
    void ShowOffer(int i, bool shown);
    // Online is anything but not reachable.
    static bool Online();
    static platform::DateTime Now();
    static void SaveProfile();
    // "Error. Check internet connection!", the owner's no-connection notice, and a save.
    void ConnectionFailure();
    // A rewarded video paying `rewardCode`: offline the connection failure; without a video the
    // owner's no-video notice; then the profile is saved.
    void OfferVideo(int rewardCode);

private:
    TotalsScreen* owner_ = nullptr;
    engine::Ref<engine::Component> ownerComponent_;
    bool ownerSearched_ = false;
};

} // namespace game
