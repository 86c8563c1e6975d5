/*
 * Checks that CancelAll empties the pending list but not the history: two schedules around one
 * cancel leave two recorded and one pending.
 */
#include <gtest/gtest.h>

#include "platform/notifications/RecordingNotificationService.h"

namespace {

using namespace platform;

TEST(RecordingNotificationService, RecordsCancelsAndSchedules) {
    RecordingNotificationService service;
    service.Schedule(Notification{});
    service.CancelAll();
    service.Schedule(Notification{});
    EXPECT_EQ(service.CancelCount(), 1);
    EXPECT_EQ(service.Scheduled().size(), 2u);
    EXPECT_EQ(service.Pending().size(), 1u);
}

} // namespace
