/*
 * Schedules notifications by handing them to systemd as timers, while pending_ keeps a copy in
 * this process. The constructor decides once, in timers_, whether systemd and notify-send are
 * usable; when they are not, Schedule and CancelAll only change pending_. Schedule raises counter_
 * before ScheduleCommand builds the arguments, because UnitNameFor puts the counter into the unit
 * name.
 */
#include "platform/notifications/DesktopNotificationService.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "engine/core/Log.h"
#include "platform/process/ProcessRunner.h"

namespace platform {

namespace {

std::string IconFor(const std::string& name) {
    // The service's heart symbol has no desktop icon of that name; use a themed one.
    if (name == NotificationService::kHeartIcon) return "emblem-favorite";
    return name;
}

} // namespace

DesktopNotificationService::DesktopNotificationService(std::string appName, Mode mode) : appName_(std::move(appName)) {
    // timers_ keeps its false default here, and no probe process is started.
    if (mode == Mode::MemoryOnly) return;
    bool session = SystemdUserSessionAvailable();
    bool notifier = ProcessRunner::IsOnPath("notify-send");
    timers_ = session && notifier;
    if (!timers_) {
        engine::Log::Info(std::string("Notifications kept in memory only: ") +
                          (!session ? "no systemd user session" : "notify-send not installed"));
    }
}

bool DesktopNotificationService::SystemdUserSessionAvailable() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    std::error_code ec;
    // The error_code overload makes an unreadable path count as absent instead of throwing.
    if (!std::filesystem::exists(std::filesystem::path(runtime) / "systemd", ec)) return false;
    if (!ProcessRunner::IsOnPath("systemd-run") || !ProcessRunner::IsOnPath("systemctl")) return false;
    std::optional<int> rc = ProcessRunner::Run({"systemctl", "--user", "--quiet", "is-system-running"}, 3000);
    // "degraded" (exit 1) still runs timers; only an unreachable manager fails the probe.
    return rc && (*rc == 0 || *rc == 1);
}

// The process id separates runs and the counter separates repeats of one id within a run, so a new
// timer does not collide with a unit name still in use. The "-notify-" part must match the pattern
// in CancelAll.
std::string DesktopNotificationService::UnitNameFor(const Notification& notification) const {
    return appName_ + "-notify-" + std::to_string(notification.id) + "-" + std::to_string(getpid()) + "-" +
           std::to_string(counter_);
}

std::vector<std::string> DesktopNotificationService::ScheduleCommand(const Notification& n) const {
    // A delay of 0 or below becomes 1, so the notification fires after a second.
    std::int64_t delay = n.delaySeconds < 1 ? 1 : n.delaySeconds;
    // systemd allows timers a minute of slack by default, so AccuracySec narrows it to a second.
    // RemainAfterElapse=no lets the elapsed timer unload, and --collect unloads the unit even
    // after a failure.
    std::vector<std::string> argv = {"systemd-run",
                                     "--user",
                                     "--quiet",
                                     "--collect",
                                     "--unit=" + UnitNameFor(n),
                                     "--on-active=" + std::to_string(delay) + "s",
                                     "--timer-property=AccuracySec=1s",
                                     "--timer-property=RemainAfterElapse=no",
                                     "--description=" + appName_ + " notification " + std::to_string(n.id),
                                     "notify-send",
                                     "--app-name=" + appName_};
    if (!n.smallIcon.empty()) argv.push_back("--icon=" + IconFor(n.smallIcon));
    if (!n.sound) argv.push_back("--hint=boolean:suppress-sound:true");
    // Texts come after "--" so a title that starts with "-" is never read as an option.
    argv.push_back("--");
    argv.push_back(n.title);
    argv.push_back(n.message);
    return argv;
}

void DesktopNotificationService::CancelAll() {
    pending_.clear();
    if (!timers_) return;
    // systemctl matches the pattern itself; timers of earlier runs are stopped too.
    std::string pattern = appName_ + "-notify-*.timer";
    std::optional<int> rc = ProcessRunner::Run({"systemctl", "--user", "--quiet", "stop", pattern});
    if (!rc || *rc != 0) engine::Log::Warning("Cancelling scheduled notifications failed");
}

void DesktopNotificationService::Schedule(const Notification& notification) {
    // Stored before systemd-run is tried, so a failed start still leaves the notification in
    // Pending().
    pending_.push_back(notification);
    if (!timers_) return;
    ++counter_;
    std::optional<int> rc = ProcessRunner::Run(ScheduleCommand(notification));
    if (!rc || *rc != 0) {
        engine::Log::Error("Scheduling notification " + std::to_string(notification.id) +
                           " failed; it is kept in memory only");
    }
}

} // namespace platform
