#include "platform/PlatformServices.h"

#include "platform/TempFolder.h"
#include "platform/javabridge/HasPackage.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;
using platformtest::HasPackage;

TEST(PlatformServices, BuildsEveryServiceFromSettings) {
    TempFolder folder;
    engine::MainThreadQueue queue;
    engine::LogCapture log;
    PlatformServices::Settings settings;
    for (const char* kv : {"prefs=memory", "clock=fixed", "clock.start=2024-02-03T04:05:06", "download=scripted",
                           "download.text=<DATA/>", "notifications=memory", "ads=none", "social=local",
                           "social.share=cancel", "packages=com.facebook.katana", "reachability=carrier",
                           "opener=none", "shaper=none", "mystery=1"})
        ASSERT_TRUE(PlatformServices::AddSetting(settings, kv));
    EXPECT_FALSE(PlatformServices::AddSetting(settings, "novalue"));
    PlatformServices services = PlatformServices::Create(settings, folder.Path(), queue);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Setting mystery is not known; ignored"));

    services.preferences->SetInt("TotalCubes", 3);
    EXPECT_EQ(services.preferences->GetInt("TotalCubes", 15), 3);
    EXPECT_EQ(services.clock->Now().ToString(), "2/3/2024 4:05:06 AM");
    EXPECT_EQ(services.download->Get("http://any/where")->text(), "<DATA/>");
    EXPECT_EQ(services.reachability->InternetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(HasPackage(*services.javaBridge, "com.facebook.katana"), true);
    EXPECT_EQ(services.arabicShaper->Shape("ذهب"), "ذهب");
    EXPECT_FALSE(services.vidora->IsSupported());
    EXPECT_TRUE(services.urlOpener->Open("https://example.com"));

    bool cancelled = false;
    services.social->ShareLink("https://x", "", "", "", [&](const ShareResult& r) { cancelled = r.cancelled; });
    queue.Drain();
    EXPECT_TRUE(cancelled);
}

TEST(PlatformServices, DefaultsUseTheRealBackends) {
    TempFolder folder;
    engine::MainThreadQueue queue;
    PlatformServices services = PlatformServices::Create({{"notifications", "memory"}, {"adconfig", "/nonexistent"}},
                                                         folder.Path(), queue);
    services.preferences->SetInt("TotalCoins", 9);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "prefs.db"));
    EXPECT_TRUE(services.vidora->IsSupported());
    EXPECT_NE(services.arabicShaper->Shape("ذهب"), "ذهب");
    auto rewarded = services.adMob->RewardBasedVideo();
    EXPECT_EQ(rewarded, services.adMob->RewardBasedVideo());
}

} // namespace
