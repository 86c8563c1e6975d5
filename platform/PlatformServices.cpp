#include "platform/PlatformServices.h"

#include "platform/ads/AutoAdOverlayPresenter.h"
#include "platform/social/AutoShareDialogPresenter.h"
#include "platform/download/CurlWebDownload.h"
#include "platform/javabridge/DesktopJavaBridge.h"
#include "platform/notifications/DesktopNotificationService.h"
#include "platform/links/DesktopUrlOpener.h"
#include "platform/clock/FixedClock.h"
#include "platform/reachability/FixedReachability.h"
#include "platform/shaping/FribidiArabicShaper.h"
#include "platform/ads/HouseAdMobSdk.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/ads/HouseVidoraSdk.h"
#include "platform/social/LocalSocialSdk.h"
#include "platform/prefs/MemoryPreferencesStore.h"
#include "platform/shaping/PassThroughArabicShaper.h"
#include "platform/links/RecordingUrlOpener.h"
#include "platform/reachability/RouteReachability.h"
#include "platform/ads/ScriptedAdMobSdk.h"
#include "platform/social/ScriptedSocialSdk.h"
#include "platform/ads/ScriptedVidoraSdk.h"
#include "platform/download/ScriptedWebDownload.h"
#include "platform/prefs/SqlitePreferencesStore.h"
#include "platform/clock/SystemClock.h"

#include "engine/core/Log.h"

#include <charconv>
#include <cstdio>
#include <set>

namespace platform {

namespace {

const std::set<std::string> kKnownKeys = {
    "prefs",         "prefs.file",      "clock",          "clock.start",  "download",     "download.connect_ms",
    "download.timeout_ms", "download.low_speed_s", "download.max_bytes", "download.text", "notifications", "ads",
    "adconfig",      "social",          "social.graph",   "social.share", "packages",     "packages.fail",
    "reachability",  "opener",          "shaper"};

class SettingsReader {
public:
    explicit SettingsReader(const PlatformServices::Settings& settings) : settings_(settings) {}

    std::string Get(const std::string& key, const std::string& fallback) const {
        auto it = settings_.find(key);
        return it == settings_.end() ? fallback : it->second;
    }
    bool Has(const std::string& key) const { return settings_.count(key) > 0; }

    // One of `choices` (the first is the default).
    std::string Choice(const std::string& key, std::initializer_list<const char*> choices) const {
        std::string value = Get(key, *choices.begin());
        for (const char* c : choices)
            if (value == c) return value;
        engine::Log::Warning("Setting " + key + "=" + value + " is not known; using " + *choices.begin());
        return *choices.begin();
    }

    long Number(const std::string& key, long fallback) const {
        if (!Has(key)) return fallback;
        std::string text = Get(key, "");
        long value = 0;
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || ptr != text.data() + text.size() || value < 0) {
            engine::Log::Warning("Setting " + key + "=" + text + " is not a number; using " + std::to_string(fallback));
            return fallback;
        }
        return value;
    }

private:
    const PlatformServices::Settings& settings_;
};

std::optional<DateTime> ParseLocalTime(const std::string& text) {
    int y, mo, d, h = 0, mi = 0, s = 0;
    char tail = 0;
    int n = std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail);
    if (n != 3 && n != 6) return std::nullopt;
    return DateTime::FromCivil(y, mo, d, h, mi, s, DateTimeKind::Local);
}

} // namespace

bool PlatformServices::AddSetting(Settings& settings, const std::string& keyValue) {
    std::size_t eq = keyValue.find('=');
    if (eq == std::string::npos || eq == 0) {
        engine::Log::Warning("Setting " + keyValue + " ignored: expected key=value");
        return false;
    }
    settings[keyValue.substr(0, eq)] = keyValue.substr(eq + 1);
    return true;
}

PlatformServices PlatformServices::Create(const Settings& settings, const std::filesystem::path& dataFolder,
                                          engine::MainThreadQueue& queue, AdOverlayPresenter* adPresenter,
                                          ShareDialogPresenter* sharePresenter) {
    for (const auto& [key, value] : settings)
        if (!kKnownKeys.count(key)) engine::Log::Warning("Setting " + key + " is not known; ignored");
    SettingsReader s(settings);
    PlatformServices p;

    if (s.Choice("prefs", {"sqlite", "memory"}) == "sqlite") {
        p.preferences = std::make_unique<SqlitePreferencesStore>(dataFolder, s.Get("prefs.file", SqlitePreferencesStore::kDefaultFileName));
    } else {
        p.preferences = std::make_unique<MemoryPreferencesStore>();
    }

    if (s.Choice("clock", {"system", "fixed"}) == "fixed") {
        std::optional<DateTime> start = ParseLocalTime(s.Get("clock.start", "2024-01-31T12:00:00"));
        if (!start) {
            engine::Log::Warning("Setting clock.start=" + s.Get("clock.start", "") + " is not a date-time; using 2024-01-31T12:00:00");
            start = ParseLocalTime("2024-01-31T12:00:00");
        }
        p.clock = std::make_unique<FixedClock>(*start);
    } else {
        p.clock = std::make_unique<SystemClock>();
    }

    if (s.Choice("download", {"curl", "scripted"}) == "curl") {
        WebDownloadOptions options;
        options.connectTimeoutMs = s.Number("download.connect_ms", options.connectTimeoutMs);
        options.totalTimeoutMs = s.Number("download.timeout_ms", options.totalTimeoutMs);
        options.lowSpeedSeconds = s.Number("download.low_speed_s", options.lowSpeedSeconds);
        options.maxBytes = static_cast<std::size_t>(s.Number("download.max_bytes", static_cast<long>(options.maxBytes)));
        p.download = std::make_unique<CurlWebDownload>(&queue, options);
    } else {
        auto scripted = std::make_unique<ScriptedWebDownload>(&queue);
        if (s.Has("download.text")) scripted->SetDefaultText(s.Get("download.text", ""));
        p.download = std::move(scripted);
    }

    auto mode = s.Choice("notifications", {"desktop", "memory"}) == "desktop" ? DesktopNotificationService::Mode::Auto
                                                                               : DesktopNotificationService::Mode::MemoryOnly;
    p.notifications = std::make_unique<DesktopNotificationService>("trellune", mode);

    std::string opener = s.Get("opener", "xdg-open");
    if (opener == "none") {
        p.urlOpener = std::make_unique<RecordingUrlOpener>();
    } else {
        p.urlOpener = std::make_unique<DesktopUrlOpener>(opener);
    }

    if (!adPresenter) {
        p.ownAdPresenter = std::make_unique<AutoAdOverlayPresenter>();
        adPresenter = p.ownAdPresenter.get();
    }
    if (s.Choice("ads", {"house", "none"}) == "house") {
        std::string configPath = s.Get("adconfig", (dataFolder / "house_ads.conf").string());
        auto network = std::make_shared<HouseAdNetwork>(HouseAdConfig::Load(configPath), queue, *adPresenter, p.urlOpener.get());
        p.adMob = std::make_unique<HouseAdMobSdk>(queue, network);
        p.vidora = std::make_unique<HouseVidoraSdk>(network);
    } else {
        auto adMob = std::make_unique<ScriptedAdMobSdk>(queue);
        adMob->SetInterstitialFill(false);
        adMob->Rewarded().SetFill(false);
        p.adMob = std::move(adMob);
        auto vidora = std::make_unique<ScriptedVidoraSdk>(queue);
        vidora->SetSupported(false);
        p.vidora = std::move(vidora);
    }

    std::string share = s.Choice("social.share", {"ask", "share", "cancel"});
    if (!sharePresenter || share != "ask") {
        p.ownSharePresenter = std::make_unique<AutoShareDialogPresenter>(share != "cancel");
        sharePresenter = p.ownSharePresenter.get();
    }
    if (s.Choice("social", {"local", "none"}) == "local") {
        p.social = std::make_unique<LocalSocialSdk>(queue, *sharePresenter, s.Get("social.graph", "{\"data\":[]}"));
    } else {
        auto social = std::make_unique<ScriptedSocialSdk>(queue);
        social->SetInitSucceeds(false);
        p.social = std::move(social);
    }

    auto bridge = std::make_unique<DesktopJavaBridge>(DesktopJavaBridge::ParseList(s.Get("packages", "")));
    if (s.Has("packages.fail")) bridge->FailStep(s.Get("packages.fail", ""));
    p.javaBridge = std::move(bridge);

    if (s.Choice("shaper", {"fribidi", "none"}) == "fribidi") {
        p.arabicShaper = std::make_unique<FribidiArabicShaper>();
    } else {
        p.arabicShaper = std::make_unique<PassThroughArabicShaper>();
    }

    std::string reach = s.Choice("reachability", {"auto", "none", "carrier", "local"});
    if (reach == "auto") {
        p.reachability = std::make_unique<RouteReachability>();
    } else {
        p.reachability = std::make_unique<FixedReachability>(
            reach == "none" ? NetworkReachability::NotReachable
            : reach == "carrier" ? NetworkReachability::ReachableViaCarrierDataNetwork
                                 : NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    return p;
}

} // namespace platform
