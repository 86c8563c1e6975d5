/*
 * Builds the full set of platform services from key=value settings, choosing for each one between
 * a working backend and an in-memory, fixed or scripted double. Create wraps the settings in a
 * SettingsReader, logs unknown keys, then runs one Make helper per service; the reader supplies
 * defaults for absent or bad values, so the helpers mainly pick a class and pass on its options.
 * The link opener has to exist before the ads are made, because the house-ad network receives its
 * raw pointer. The ad and social helpers also create a headless presenter when they need one and
 * leave it in PlatformServices, which owns it.
 */
#include "platform/PlatformServices.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "platform/SettingsReader.h"
#include "platform/ads/AutoAdOverlayPresenter.h"
#include "platform/ads/HouseAdMobSdk.h"
#include "platform/ads/HouseAdMode.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/ads/HouseVidoraSdk.h"
#include "platform/ads/ScriptedAdMobSdk.h"
#include "platform/ads/ScriptedVidoraSdk.h"
#include "platform/clock/FixedClock.h"
#include "platform/clock/SystemClock.h"
#include "platform/download/CurlWebDownload.h"
#include "platform/download/ScriptedWebDownload.h"
#include "platform/javabridge/DesktopJavaBridge.h"
#include "platform/links/DesktopUrlOpener.h"
#include "platform/links/RecordingUrlOpener.h"
#include "platform/notifications/DesktopNotificationService.h"
#include "platform/prefs/MemoryPreferencesStore.h"
#include "platform/prefs/SqlitePreferencesStore.h"
#include "platform/reachability/FixedReachability.h"
#include "platform/reachability/RouteReachability.h"
#include "platform/shaping/FribidiArabicShaper.h"
#include "platform/shaping/PassThroughArabicShaper.h"
#include "platform/social/AutoShareDialogPresenter.h"
#include "platform/social/LocalSocialSdk.h"
#include "platform/social/ScriptedSocialSdk.h"

namespace platform {

namespace {

// The documented defaults are the ones the backends use by themselves.
static_assert(SettingsReader::DefaultNumber("download.connect_ms") == WebDownloadOptions{}.connectTimeoutMs);
// MakeDownload always passes the table's numbers on, so a default changed in only one of the two
// places stops the build here.
static_assert(SettingsReader::DefaultNumber("download.timeout_ms") == WebDownloadOptions{}.totalTimeoutMs);
static_assert(SettingsReader::DefaultNumber("download.low_speed_s") == WebDownloadOptions{}.lowSpeedSeconds);
static_assert(SettingsReader::DefaultNumber("download.max_bytes") == static_cast<long>(WebDownloadOptions{}.maxBytes));
static_assert(SettingsReader::DefaultText("prefs.file") == SqlitePreferencesStore::kDefaultFileName);

// Tells the accepted forms apart by how many fields sscanf filled. 2024-01-31 fills 3 and means
// midnight, because h, mi and s start at 0; 2024-01-31T12:00:00 fills 6. A time without seconds
// fills 5 and is refused.
std::optional<DateTime> ParseLocalTime(const std::string& text) {
    int y, mo, d, h = 0, mi = 0, s = 0;
    char tail = 0;
    // The final %c exists to catch text after the seconds: 2024-01-31T12:00:00Z fills 7 fields and
    // is refused instead of being read as local time.
    int n = std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail);
    if (n != 3 && n != 6) return std::nullopt;
    return DateTime::FromCivil(y, mo, d, h, mi, s, DateTimeKind::Local);
}

std::unique_ptr<PreferencesStore> MakePreferences(const SettingsReader& s, const std::filesystem::path& dataFolder) {
    // Choice returns listed values only, so whatever is not "memory" here is "sqlite".
    if (s.Choice("prefs") == "memory") return std::make_unique<MemoryPreferencesStore>();
    return std::make_unique<SqlitePreferencesStore>(dataFolder, s.Text("prefs.file"));
}

std::unique_ptr<Clock> MakeClock(const SettingsReader& s) {
    if (s.Choice("clock") == "system") return std::make_unique<SystemClock>();
    std::optional<DateTime> start = ParseLocalTime(s.Text("clock.start"));
    if (!start) {
        const std::string fallback(SettingsReader::DefaultText("clock.start"));
        engine::Log::Warning("Setting clock.start=" + s.Text("clock.start") + " is not a date-time; using " + fallback);
        // The table's default has to be readable by ParseLocalTime, since start is dereferenced
        // below without another check.
        start = ParseLocalTime(fallback);
    }
    return std::make_unique<FixedClock>(*start);
}

std::unique_ptr<WebDownload> MakeDownload(const SettingsReader& s, engine::MainThreadQueue& queue) {
    if (s.Choice("download") == "scripted") {
        auto scripted = std::make_unique<ScriptedWebDownload>(&queue);
        // Has separates an absent text from an empty one: "download.text=" sets an empty answer,
        // while leaving the key out keeps the double without a default text.
        if (s.Has("download.text")) scripted->SetDefaultText(s.Text("download.text"));
        return scripted;
    }
    WebDownloadOptions options;
    options.connectTimeoutMs = s.Number("download.connect_ms");
    options.totalTimeoutMs = s.Number("download.timeout_ms");
    options.lowSpeedSeconds = s.Number("download.low_speed_s");
    // Number never returns a negative value, so the cast cannot wrap round to a huge limit.
    options.maxBytes = static_cast<std::size_t>(s.Number("download.max_bytes"));
    return std::make_unique<CurlWebDownload>(&queue, options, s.Text("download.ca_file"));
}

std::unique_ptr<NotificationService> MakeNotifications(const SettingsReader& s) {
    auto mode = s.Choice("notifications") == "desktop" ? DesktopNotificationService::Mode::Auto
                                                       : DesktopNotificationService::Mode::MemoryOnly;
    return std::make_unique<DesktopNotificationService>("trellune", mode);
}

std::unique_ptr<UrlOpener> MakeUrlOpener(const SettingsReader& s) {
    std::string opener = s.Text("opener");
    // opener is a free text, not a Choice, so "none" is recognised here and any other value is
    // taken as the program to run.
    if (opener == "none") return std::make_unique<RecordingUrlOpener>();
    return std::make_unique<DesktopUrlOpener>(opener);
}

// Needs the link opener made already; a null presenter gets a headless one owned by `p`.
void MakeAds(PlatformServices& p, const SettingsReader& s, const std::filesystem::path& dataFolder,
             engine::MainThreadQueue& queue, AdOverlayPresenter* presenter) {
    // From here on `presenter` is non-null, whoever owns it. The network gets a reference to the
    // object itself, which stays put on the heap when `p` is moved.
    if (!presenter) {
        p.ownAdPresenter = std::make_unique<AutoAdOverlayPresenter>();
        presenter = p.ownAdPresenter.get();
    }
    // "none" still installs SDK objects, scripted to have no fill or no support, so callers need
    // no null checks.
    if (s.Choice("ads") == "none") {
        auto adMob = std::make_unique<ScriptedAdMobSdk>(queue);
        adMob->SetInterstitialFill(false);
        adMob->Rewarded().SetFill(false);
        p.adMob = std::move(adMob);
        auto vidora = std::make_unique<ScriptedVidoraSdk>(queue);
        vidora->SetSupported(false);
        p.vidora = std::move(vidora);
        return;
    }
    std::string configPath = s.Text("adconfig");
    // Only the default file name is placed in the data folder. A path given in the settings is
    // used as it stands, so a relative one depends on the working directory.
    if (!s.Has("adconfig")) configPath = (dataFolder / configPath).string();
    // Both SDKs share this one network, so the config is loaded once and they use the same
    // presenter and link opener.
    auto network =
        std::make_shared<HouseAdNetwork>(HouseAdConfig::Load(configPath), queue, *presenter, p.urlOpener.get());
    p.adMob = std::make_unique<HouseAdMobSdk>(queue, network, HouseAdModeNamed(s.Choice("ads.admob")));
    p.vidora = std::make_unique<HouseVidoraSdk>(network, HouseAdModeNamed(s.Choice("ads.vidora")));
}

// A share dialog is answered at once unless social.share asks a presenter the caller gave.
void MakeSocial(PlatformServices& p, const SettingsReader& s, engine::MainThreadQueue& queue,
                ShareDialogPresenter* presenter) {
    std::string share = s.Choice("social.share");
    // "ask" with a presenter uses the caller's. "share", or "ask" without one, builds the
    // automatic presenter with true, and "cancel" builds it with false.
    if (!presenter || share != "ask") {
        p.ownSharePresenter = std::make_unique<AutoShareDialogPresenter>(share != "cancel");
        presenter = p.ownSharePresenter.get();
    }
    if (s.Choice("social") == "none") {
        auto social = std::make_unique<ScriptedSocialSdk>(queue);
        // Social calls still reach an object in this mode, but its initialisation is set to fail.
        social->SetInitSucceeds(false);
        p.social = std::move(social);
        return;
    }
    p.social = std::make_unique<LocalSocialSdk>(queue, *presenter, s.Text("social.graph"));
}

std::unique_ptr<JavaBridge> MakeJavaBridge(const SettingsReader& s) {
    auto bridge = std::make_unique<DesktopJavaBridge>(DesktopJavaBridge::ParseList(s.Text("packages")));
    // Without packages.fail no step is made to fail, so FailStep is not called with the empty
    // default.
    if (s.Has("packages.fail")) bridge->FailStep(s.Text("packages.fail"));
    return bridge;
}

std::unique_ptr<ArabicShaper> MakeShaper(const SettingsReader& s) {
    if (s.Choice("shaper") == "none") return std::make_unique<PassThroughArabicShaper>();
    return std::make_unique<FribidiArabicShaper>();
}

std::unique_ptr<Reachability> MakeReachability(const SettingsReader& s) {
    std::string reach = s.Choice("reachability");
    if (reach == "auto") return std::make_unique<RouteReachability>();
    // "auto" has been dealt with above, so after "none" and "carrier" the remaining value is
    // "local".
    return std::make_unique<FixedReachability>(reach == "none" ? NetworkReachability::NotReachable
                                               : reach == "carrier"
                                                   ? NetworkReachability::ReachableViaCarrierDataNetwork
                                                   : NetworkReachability::ReachableViaLocalAreaNetwork);
}

} // namespace

// Splits at the first '=', so a value may contain more of them: "download.text=a=b" stores "a=b".
// A text starting with '=' has no key and is refused as well. Nothing is trimmed, and unknown keys
// are accepted here; Create warns about them later.
bool PlatformServices::AddSetting(Settings& settings, const std::string& keyValue) {
    std::size_t eq = keyValue.find('=');
    if (eq == std::string::npos || eq == 0) {
        engine::Log::Warning("Setting " + keyValue + " ignored: expected key=value");
        return false;
    }
    // A repeated key replaces the earlier value, so the last one given wins.
    settings[keyValue.substr(0, eq)] = keyValue.substr(eq + 1);
    return true;
}

// The reader only refers to `settings` and is used up before the return, so the map need not
// outlive this call. `queue` and any presenter the caller passes are kept in use by the services.
PlatformServices PlatformServices::Create(const Settings& settings, const std::filesystem::path& dataFolder,
                                          engine::MainThreadQueue& queue, AdOverlayPresenter* adPresenter,
                                          ShareDialogPresenter* sharePresenter) {
    SettingsReader s(settings);
    s.WarnAboutUnknownKeys();
    PlatformServices p;
    p.preferences = MakePreferences(s, dataFolder);
    p.clock = MakeClock(s);
    p.download = MakeDownload(s, queue);
    p.notifications = MakeNotifications(s);
    // Must come before MakeAds, which reads p.urlOpener; in the other order the house network
    // would get a null opener.
    p.urlOpener = MakeUrlOpener(s);
    MakeAds(p, s, dataFolder, queue, adPresenter);
    MakeSocial(p, s, queue, sharePresenter);
    p.javaBridge = MakeJavaBridge(s);
    p.arabicShaper = MakeShaper(s);
    p.reachability = MakeReachability(s);
    // Moving `p` moves only the owning pointers. The presenters and the opener keep their
    // addresses, so references held by the SDKs stay valid.
    return p;
}

} // namespace platform
