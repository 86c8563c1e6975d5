/*
 * Builds the platform services from key=value settings and tells from their behaviour, or from the
 * type behind the interface, which backend each setting chose. Settings are checked at two points:
 * Create logs a warning and falls back to a default, while RefusedChoice returns a message for a
 * value outside a fixed set of choices. The log capture has to exist before Create is called,
 * because the warnings are written during that call. The temp folder and the queue are declared
 * ahead of the services, so they are destroyed after them.
 */
#include <functional>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "platform/PlatformServices.h"
#include "platform/SettingsReader.h"
#include "platform/TempFolder.h"
#include "platform/clock/FixedClock.h"
#include "platform/javabridge/HasPackage.h"
#include "platform/prefs/SqlitePreferencesStore.h"
#include "platform/reachability/RouteReachability.h"

namespace {

using namespace platform;
using platformtest::HasPackage;

TEST(PlatformServices, BuildsEveryServiceFromSettings) {
    TempFolder folder;
    engine::MainThreadQueue queue;
    engine::LogCapture log;
    PlatformServices::Settings settings;
    // AddSetting only needs the key=value form, so mystery=1 gets through here as well. Whether a
    // key is known comes out later, in Create.
    for (const char* kv :
         {"prefs=memory", "clock=fixed", "clock.start=2024-02-03T04:05:06", "download=scripted",
          "download.text=<DATA/>", "notifications=memory", "ads=none", "social=local", "social.share=cancel",
          "packages=com.facebook.katana", "reachability=carrier", "opener=none", "shaper=none", "mystery=1"})
        ASSERT_TRUE(PlatformServices::AddSetting(settings, kv));
    EXPECT_FALSE(PlatformServices::AddSetting(settings, "novalue"));
    PlatformServices services = PlatformServices::Create(settings, folder.Path(), queue);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Setting mystery is not known; ignored"));

    services.preferences->SetInt("TotalCubes", 3);
    // The second argument is the fallback for a missing key. Getting 3 and not 15 shows that the
    // value was stored.
    EXPECT_EQ(services.preferences->GetInt("TotalCubes", 15), 3);
    // The start time reads back in month/day/year order on a 12-hour clock: 2024-02-03T04:05:06
    // becomes 2/3/2024 4:05:06 AM.
    EXPECT_EQ(services.clock->Now().ToString(), "2/3/2024 4:05:06 AM");
    // The scripted backend has its text ready as soon as Get returns, whatever the address, so
    // there is no wait here.
    EXPECT_EQ(services.download->Get("http://any/where")->text(), "<DATA/>");
    EXPECT_EQ(services.reachability->InternetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(HasPackage(*services.javaBridge, "com.facebook.katana"), true);
    // Without a shaper the text comes back as it went in. The test of the defaults expects the
    // same word to change, so the two together tell the backends apart.
    EXPECT_EQ(services.arabicShaper->Shape("ذهب"), "ذهب");
    EXPECT_FALSE(services.vidora->IsSupported());
    EXPECT_TRUE(services.urlOpener->Open("https://example.com"));

    bool cancelled = false;
    services.social->ShareLink("https://x", "", "", "", [&](const ShareResult& r) { cancelled = r.cancelled; });
    // The flag is read only after a drain, so a result that is posted to the main thread queue has
    // been delivered by then.
    queue.Drain();
    EXPECT_TRUE(cancelled);
}

TEST(PlatformServices, DefaultsUseTheRealBackends) {
    TempFolder folder;
    engine::MainThreadQueue queue;
    PlatformServices services =
        PlatformServices::Create({{"notifications", "memory"}, {"adconfig", "/nonexistent"}}, folder.Path(), queue);
    services.preferences->SetInt("TotalCoins", 9);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "prefs.db"));
    EXPECT_TRUE(services.vidora->IsSupported());
    EXPECT_NE(services.arabicShaper->Shape("ذهب"), "ذهب");
    auto rewarded = services.adMob->RewardBasedVideo();
    // Both calls must hand out the same object, so handlers attached through one call also serve
    // an ad shown through another.
    EXPECT_EQ(rewarded, services.adMob->RewardBasedVideo());
}

TEST(PlatformServices, EveryKeyOfTheTableTakesItsDefaultSilently) {
    TempFolder folder;
    engine::MainThreadQueue queue;
    PlatformServices::Settings settings;
    for (const PlatformSetting& setting : PlatformServices::kSettings) {
        // The alternatives of a setting are separated by '|' and the default comes first: "a|b"
        // yields "a". Without a '|' find returns npos, and substr then takes the whole text.
        // Reordering the alternatives in the table therefore changes what this test passes as the
        // default.
        std::string_view value = setting.values.substr(0, setting.values.find('|'));
        settings.emplace(setting.key, value);
    }
    settings["notifications"] = "memory"; // no timers left behind on this machine
    settings["adconfig"] = (folder.Path() / "house_ads.conf").string();
    engine::LogCapture log;
    PlatformServices services = PlatformServices::Create(settings, folder.Path(), queue);
    // Entries of other levels are allowed; a single warning means that the table lists a default
    // which Create does not accept as it stands.
    for (const engine::LogEntry& entry : log.Entries()) EXPECT_NE(entry.level, engine::LogLevel::Warning) << entry.text;
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "prefs.db"));
}

TEST(PlatformServices, UnknownKeysAndBadValuesAreLoggedAndTheDefaultIsUsed) {
    struct Case {
        const char* key;
        const char* value;
        const char* warning;
        // Left null where the services offer no simple way to see the value in use; those cases
        // check the warning alone.
        std::function<bool(const PlatformServices&, const std::filesystem::path& folder)> usesTheDefault;
    };
    const Case cases[] = {
        {"prefs", "postgres", "Setting prefs=postgres is not known; using sqlite",
         [](const PlatformServices& p, const std::filesystem::path& folder) {
             // The cast shows which store was chosen, and the file shows that it was opened in the
             // folder passed to Create.
             return dynamic_cast<SqlitePreferencesStore*>(p.preferences.get()) &&
                    std::filesystem::exists(folder / "prefs.db");
         }},
        {"clock.start", "yesterday", "Setting clock.start=yesterday is not a date-time; using 2024-01-31T12:00:00",
         [](const PlatformServices& p, const std::filesystem::path&) {
             // Visible only because each case also sets clock=fixed; a running clock would not
             // show its start value.
             return p.clock->Now().ToString() == "1/31/2024 12:00:00 PM";
         }},
        {"shaper", "harfbuzz", "Setting shaper=harfbuzz is not known; using fribidi",
         [](const PlatformServices& p, const std::filesystem::path&) { return p.arabicShaper->Shape("ذهب") != "ذهب"; }},
        {"reachability", "wifi", "Setting reachability=wifi is not known; using auto",
         [](const PlatformServices& p, const std::filesystem::path&) {
             return dynamic_cast<RouteReachability*>(p.reachability.get()) != nullptr;
         }},
        {"download.connect_ms", "-5", "Setting download.connect_ms=-5 is not a number; using 10000", nullptr},
        {"download.max_bytes", "1MB", "Setting download.max_bytes=1MB is not a number; using 1048576", nullptr},
        {"colour", "blue", "Setting colour is not known; ignored", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        TempFolder folder;
        engine::MainThreadQueue queue;
        engine::LogCapture log;
        // Settings hold one value per key, so a new case must not use clock, notifications or
        // adconfig as its key.
        PlatformServices services = PlatformServices::Create(
            {{"clock", "fixed"}, {"notifications", "memory"}, {"adconfig", "/nonexistent"}, {c.key, c.value}},
            folder.Path(), queue);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
        if (c.usesTheDefault) {
            EXPECT_TRUE(c.usesTheDefault(services, folder.Path()));
        }
    }
}

} // namespace

namespace {

// The command line refuses a backend that is not one of its kind, naming those that are.
TEST(PlatformServices, AChoiceOutsideItsValuesIsRefusedWithTheValidOnes) {
    using platform::SettingsReader;
    struct Case {
        const char* key;
        const char* value;
        std::string refused;
    };
    // The comparison is exact: "Curl" and the empty value are both refused for download. Only keys
    // with a closed set of choices can be refused; for the others the result is an empty text,
    // even when Create would warn about the value.
    const Case cases[] = {
        {"download", "none", "download=none is not one of curl, scripted"},
        {"download", "", "download= is not one of curl, scripted"},
        {"download", "Curl", "download=Curl is not one of curl, scripted"},
        {"reachability", "wifi", "reachability=wifi is not one of auto, none, carrier, local"},
        {"download", "scripted", ""},
        {"reachability", "local", ""},
        {"opener", "none", ""},            // a text: any program
        {"download.max_bytes", "1MB", ""}, // a number: warned about where it is read
        {"colour", "blue", ""},            // unknown keys are warned about, not refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        EXPECT_EQ(SettingsReader::RefusedChoice(c.key, c.value), c.refused);
    }
}

} // namespace
