#pragma once
#include <vector>

#include "platform/notifications/Notification.h"

namespace platform {

// Local notifications that fire later, also after the game has quit where the platform allows.
class NotificationService {
public:
    static constexpr const char* kHeartIcon = "heart";

    virtual ~NotificationService() = default;
    // Cancels every notification this application has scheduled, also those of earlier runs.
    virtual void CancelAll() = 0;
    virtual void Schedule(const Notification& notification) = 0;
    // Notifications known to be waiting (for showing them in-game where nothing fires them).
    virtual std::vector<Notification> Pending() const = 0;
};

} // namespace platform
