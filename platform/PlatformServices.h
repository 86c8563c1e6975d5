/*
 * Holds the app's platform services together with the table of settings that configures them. The
 * table is constexpr, so SettingsReader can check key names and kinds while compiling and take its
 * defaults from the same entries at run time. Callers collect settings with AddSetting and hand
 * the map to Create, which fills every service pointer; a default-constructed instance has them
 * all null. Members are destroyed in reverse order of declaration, so their order is part of the
 * ownership rules: what others refer to comes first.
 */
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/MainThreadQueue.h"
#include "platform/PlatformSetting.h"
#include "platform/ads/AdMobSdk.h"
#include "platform/ads/AdOverlayPresenter.h"
#include "platform/ads/VidoraSdk.h"
#include "platform/clock/Clock.h"
#include "platform/download/WebDownload.h"
#include "platform/javabridge/JavaBridge.h"
#include "platform/links/UrlOpener.h"
#include "platform/notifications/NotificationService.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/reachability/Reachability.h"
#include "platform/shaping/ArabicShaper.h"
#include "platform/social/ShareDialogPresenter.h"
#include "platform/social/SocialSdk.h"

namespace platform {

// One instance of every platform service, built from "key=value" settings (the app's --set
// options). kSettings lists every key with its default and meaning. Unknown keys and bad values
// are logged as warnings and the default is used.
struct PlatformServices {
    using Settings = std::map<std::string, std::string>;
    using Kind = PlatformSetting::Kind;

    // The first word of a Choice is its default, so reordering "sqlite|memory" would change
    // behaviour. A Number's default must be plain digits, because DefaultNumber turns each
    // character into a digit without checking it. The Make helpers compare against these words as
    // string literals, which the compiler does not check: a renamed value has to be changed there
    // too. Create reads no audio key, but listing them here keeps WarnAboutUnknownKeys from
    // reporting them.
    static constexpr PlatformSetting kSettings[] = {
        {"prefs", Kind::Choice, "sqlite|memory", "preferences on SQLite in the data folder, or in memory"},
        {"prefs.file", Kind::Text, "prefs.db", "file name of the SQLite store inside the data folder"},
        {"clock", Kind::Choice, "system|fixed", "wall clock, or a clock standing at clock.start"},
        {"clock.start", Kind::Text, "2024-01-31T12:00:00", "local start of the fixed clock"},
        {"download", Kind::Choice, "curl|scripted", "libcurl, or a double answering download.text or an error"},
        {"download.connect_ms", Kind::Number, "10000", "curl: longest wait for a connection"},
        {"download.timeout_ms", Kind::Number, "30000", "curl: longest whole transfer"},
        {"download.low_speed_s", Kind::Number, "15", "curl: a transfer this long below 1 byte/s is dropped"},
        {"download.max_bytes", Kind::Number, "1048576", "curl: largest answer kept"},
        {"download.ca_file", Kind::Text, "",
         "curl: PEM file of the trusted certificate authorities (absent: the system's)"},
        {"download.text", Kind::Text, "", "scripted answer for every URL (absent: every download fails)"},
        {"notifications", Kind::Choice, "desktop|memory", "desktop = systemd user timers + notify-send when available"},
        {"ads", Kind::Choice, "house|none", "house-ad network, or no fill at all"},
        {"ads.admob", Kind::Choice, "fill|nofill|fail|timeout",
         "house AdMob loads: by the fill rate, never filled, a network error, or never answered"},
        {"ads.vidora", Kind::Choice, "fill|nofill|fail|timeout",
         "house Vidora: by the fill rate, never filled, every show failing, or never ready"},
        {"adconfig", Kind::Text, "house_ads.conf", "house-ad config path (absent: this file in the data folder)"},
        {"social", Kind::Choice, "local|none", "local social network; none never initialises"},
        {"social.graph", Kind::Text, "{\"data\":[]}", "answer of graph requests"},
        {"social.share", Kind::Choice, "ask|share|cancel", "ask = the presenter's dialog; else answered at once"},
        {"packages", Kind::Text, "", "installed packages seen by the Java bridge, e.g. com.a,com.b"},
        {"packages.fail", Kind::Text, "", "one bridge step that fails, e.g. getInstalledPackages"},
        {"reachability", Kind::Choice, "auto|none|carrier|local", "auto = local network when a default route exists"},
        {"opener", Kind::Text, "xdg-open", "program that opens links; none records them without opening"},
        {"shaper", Kind::Choice, "fribidi|none", "none passes texts through unshaped"},
        {"audio.latency_ms", Kind::Number, "0",
         "null audio: the listener hears the music this many ms late (at most 1000), as through a slow device"},
        {"audio.compensation", Kind::Choice, "on|off",
         "on: the music clock gameplay reads is what is heard; off: the decoder's position"},
    };

    // Headless presenters, made when the caller gives none (owned here, used by the SDKs);
    // declared first so they outlive the services that use them.
    std::unique_ptr<AdOverlayPresenter> ownAdPresenter;
    // Stays null when the caller's presenter is used, which needs social.share to be "ask".
    std::unique_ptr<ShareDialogPresenter> ownSharePresenter;
    // Declared before adMob and vidora because the house network behind them holds a raw pointer
    // to it, and so must be gone first.
    std::unique_ptr<UrlOpener> urlOpener;
    // With SQLite the store is a file in the data folder; the memory store is given no folder.
    std::unique_ptr<PreferencesStore> preferences;
    std::unique_ptr<Clock> clock;
    // Built with a pointer to the caller's queue, in both the curl and the scripted form.
    std::unique_ptr<WebDownload> download;
    std::unique_ptr<NotificationService> notifications;
    // In house mode this and vidora share ownership of one network, which therefore lives at least
    // until both are destroyed.
    std::unique_ptr<AdMobSdk> adMob;
    std::unique_ptr<VidoraSdk> vidora;
    // The local SDK is given a reference to the share dialog presenter, so a presenter passed in
    // by the caller has to outlive this object.
    std::unique_ptr<SocialSdk> social;
    std::unique_ptr<JavaBridge> javaBridge;
    std::unique_ptr<ArabicShaper> arabicShaper;
    // Either looks at the routes itself or reports one fixed state for the whole run.
    std::unique_ptr<Reachability> reachability;

    // `queue` must outlive the services. Null presenters get headless ones that watch ads to the
    // end and answer share dialogs by social.share.
    static PlatformServices Create(const Settings& settings, const std::filesystem::path& dataFolder,
                                   engine::MainThreadQueue& queue, AdOverlayPresenter* adPresenter = nullptr,
                                   ShareDialogPresenter* sharePresenter = nullptr);
    // "key=value" -> settings entry; false (logged) when there is no '='.
    static bool AddSetting(Settings& settings, const std::string& keyValue);
};

} // namespace platform
