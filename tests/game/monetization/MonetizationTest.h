#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/flow/FlowTest.h"
#include "game/monetization/AdsManager.h"
#include "platform/ads/ScriptedAdMobSdk.h"
#include "platform/ads/ScriptedVidoraSdk.h"
#include "platform/javabridge/DesktopJavaBridge.h"
#include "platform/links/RecordingUrlOpener.h"
#include "platform/reachability/FixedReachability.h"
#include "platform/social/ScriptedSocialSdk.h"

namespace montest {

// The registry scene online, with the ad, social and link doubles at hand, and the scene of
// stand-in result screens that hold the offer and consent pages.
class MonetizationTest : public flowtest::FlowTest {
protected:
    void Configure(platform::PlatformServices::Settings& settings) override { settings["reachability"] = "local"; }
    void Prefill() override {
        auto social = std::make_unique<platform::ScriptedSocialSdk>(world->mainThread());
        social->SetInitialized(true);
        services->social = std::move(social);
        PrefillProfile();
    }
    // Profile values before the registry loads.
    virtual void PrefillProfile() {}

    platform::ScriptedAdMobSdk& adMob() { return dynamic_cast<platform::ScriptedAdMobSdk&>(*services->adMob); }
    platform::ScriptedVidoraSdk& vidora() { return dynamic_cast<platform::ScriptedVidoraSdk&>(*services->vidora); }
    platform::ScriptedSocialSdk& social() { return dynamic_cast<platform::ScriptedSocialSdk&>(*services->social); }
    platform::RecordingUrlOpener& links() { return dynamic_cast<platform::RecordingUrlOpener&>(*services->urlOpener); }
    platform::DesktopJavaBridge& bridge() { return dynamic_cast<platform::DesktopJavaBridge&>(*services->javaBridge); }
    void SetOnline(bool online) {
        dynamic_cast<platform::FixedReachability&>(*services->reachability)
            .Set(online ? platform::NetworkReachability::ReachableViaLocalAreaNetwork
                        : platform::NetworkReachability::NotReachable);
    }

    // The ad manager set up as after the settings download, both networks ready to serve.
    game::AdsManager* AdsReady() {
        adMob().Rewarded().SetFill(true);
        vidora().SetSupported(true);
        game::AdsManager* ads = game::AdsManager::Instance();
        ads->Init();
        ads->Request_Admob_RAD();
        vidora().SetReady(ads->vidora_RAD_ID, true);
        Frames(1);
        return ads;
    }

    // Loads the host scene and shows one of its screens ("Menu", "Complete", "Fail"), and the page
    // of that screen ("Cubes", "Gold") when one is named, instead of the other one. The main menu
    // and the level-complete screen start with their cubes offers, the level-fail screen with its
    // gold offers.
    void OpenHost(const std::string& screen, const std::string& page = "") {
        LoadTotals();
        ASSERT_TRUE(Load("offers_host"));
        engine::GameObject* root = Root(screen);
        ASSERT_NE(root, nullptr) << screen;
        root->SetActive(true);
        Frames(1);
        if (page.empty()) return;
        SetPageActive(screen, page == "Cubes" ? "Gold" : "Cubes", false);
        SetPageActive(screen, page, true);
    }
    // Shows or hides a page object of the open screen ("Menu/Gold").
    void SetPageActive(const std::string& screen, const std::string& page, bool active) {
        for (const auto& child : Root(screen)->transform().children())
            if (child->gameObject().name() == page) child->gameObject().SetActive(active);
        Frames(1);
    }
    bool OfferShown(const std::string& page, int i) {
        return world->Find(page + "/Panel/Offer" + std::to_string(i)) != nullptr;
    }
    std::string StoredText(const char* key) { return services->preferences->GetString(key, ""); }
};

} // namespace montest
