#pragma once

namespace game {

// The ads as the settings reader and the run see them. The ad manager provides itself when its
// type is registered, so the layers below it start and request ads without knowing it.
class AdsService {
public:
    // The remote settings are read: start the ads with their ids.
    virtual void Init() = 0;
    // A run is up: ask for the interstitial and the rewarded video.
    virtual void RequestAdmobAds() = 0;

    // The ad manager (made on first use, as it makes itself); null when none is provided or the
    // manager is gone.
    static AdsService* Find() { return find_ ? find_() : nullptr; }
    static void Provide(AdsService* (*find)()) { find_ = find; }

protected:
    ~AdsService() = default;

private:
    static inline AdsService* (*find_)() = nullptr;
};

} // namespace game
