#pragma once
#include "platform/ads/AdMobSdk.h"
#include "platform/ads/AdOverlayPresenter.h"
#include "platform/shaping/ArabicShaper.h"
#include "platform/clock/Clock.h"
#include "platform/javabridge/JavaBridge.h"
#include "platform/notifications/NotificationService.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/reachability/Reachability.h"
#include "platform/social/ShareDialogPresenter.h"
#include "platform/social/SocialSdk.h"
#include "platform/links/UrlOpener.h"
#include "platform/ads/VidoraSdk.h"
#include "platform/download/WebDownload.h"

#include "engine/core/MainThreadQueue.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace platform {

// One instance of every platform service, built from "key=value" settings (the app's
// --set options). Keys (first value is the default):
//   prefs=sqlite|memory          preferences on SQLite in the data folder, or in memory
//   prefs.file=prefs.db          file name inside the data folder
//   clock=system|fixed           wall clock, or a clock standing at clock.start
//   clock.start=2024-01-31T12:00:00   local start of the fixed clock
//   download=curl|scripted       libcurl, or a double answering download.text / an error
//   download.connect_ms=10000, download.timeout_ms=30000, download.low_speed_s=15,
//   download.max_bytes=1048576   curl limits
//   download.text=TEXT           scripted answer for every URL (absent: every download fails)
//   notifications=desktop|memory desktop = systemd user timers + notify-send when available
//   ads=house|none               house-ad network, or no fill at all
//   adconfig=PATH                house-ad config (default: <data folder>/house_ads.conf)
//   social=local|none            local social network; none never initialises
//   social.graph=TEXT            answer of graph requests ({"data":[]})
//   social.share=ask|share|cancel  ask = the presenter's dialog; else answered at once
//   packages=com.a,com.b         installed packages seen by the Java bridge (none)
//   packages.fail=STEP           make one bridge step fail ("getInstalledPackages"...)
//   reachability=auto|none|carrier|local   auto = local network when a default route exists
//   opener=xdg-open              program that opens links; "none" records without opening
//   shaper=fribidi|none          none passes texts through unshaped
// Unknown keys and bad values are logged as warnings and the default is used.
struct PlatformServices {
    using Settings = std::map<std::string, std::string>;

    // Headless presenters, made when the caller gives none (owned here, used by the SDKs);
    // declared first so they outlive the services that use them.
    std::unique_ptr<AdOverlayPresenter> ownAdPresenter;
    std::unique_ptr<ShareDialogPresenter> ownSharePresenter;
    std::unique_ptr<UrlOpener> urlOpener;
    std::unique_ptr<PreferencesStore> preferences;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<WebDownload> download;
    std::unique_ptr<NotificationService> notifications;
    std::unique_ptr<AdMobSdk> adMob;
    std::unique_ptr<VidoraSdk> vidora;
    std::unique_ptr<SocialSdk> social;
    std::unique_ptr<JavaBridge> javaBridge;
    std::unique_ptr<ArabicShaper> arabicShaper;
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
