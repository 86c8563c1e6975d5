#pragma once
#include <string>

#include "platform/notifications/NotificationService.h"

namespace platform {

// With a systemd user session, each notification is a transient user timer that runs
// notify-send when due, so it fires after the game has quit. Its units are named
// "<app>-notify-..." and cancelling stops them all. Without such a session (or without
// notify-send) the schedule is only kept in memory and exposed through Pending().
class DesktopNotificationService : public NotificationService {
public:
    enum class Mode { Auto, SystemdTimers, MemoryOnly };

    explicit DesktopNotificationService(std::string appName = "trellune", Mode mode = Mode::Auto);

    void CancelAll() override;
    void Schedule(const Notification& notification) override;
    std::vector<Notification> Pending() const override { return pending_; }

    bool UsesSystemdTimers() const { return timers_; }
    // The timer unit that Schedule uses for this notification, e.g. "trellune-notify-7-123-1".
    std::string UnitNameFor(const Notification& notification) const;
    // The systemd-run argument vector for this notification (no shell parses it).
    std::vector<std::string> ScheduleCommand(const Notification& notification) const;

    static bool SystemdUserSessionAvailable();

private:
    std::string appName_;
    bool timers_ = false;
    int counter_ = 0;
    std::vector<Notification> pending_;
};

} // namespace platform
