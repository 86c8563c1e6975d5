#pragma once
#include "platform/notifications/NotificationService.h"

namespace platform {

// Test double: records calls and keeps the schedule in memory.
class RecordingNotificationService : public NotificationService {
public:
    void CancelAll() override {
        ++cancelCount_;
        pending_.clear();
    }
    void Schedule(const Notification& notification) override {
        scheduled_.push_back(notification);
        pending_.push_back(notification);
    }
    std::vector<Notification> Pending() const override { return pending_; }

    int CancelCount() const { return cancelCount_; }
    // Every notification ever scheduled, cancelled ones included.
    const std::vector<Notification>& Scheduled() const { return scheduled_; }

private:
    int cancelCount_ = 0;
    std::vector<Notification> scheduled_;
    std::vector<Notification> pending_;
};

} // namespace platform
