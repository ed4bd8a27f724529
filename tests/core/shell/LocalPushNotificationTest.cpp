/*
 * Checks that a local notification is scheduled with its delay turned from milliseconds into
 * seconds, and that resuming the application cancels what is scheduled.
 */
#include <gtest/gtest.h>

#include "core/shell/LocalPushNotification.h"
#include "engine/platform/LocalNotifications.h"
#include "tests/support/WorldFixture.h"

namespace {

class LocalPushNotificationTest : public TestSupport::WorldFixture {
protected:
    const std::vector<Engine::ScheduledNotification>& Scheduled() {
        return Engine::LocalNotifications::Of(GetWorld()).Scheduled();
    }
    ZBCore::LocalPushNotification m_push;
};

TEST_F(LocalPushNotificationTest, SchedulesAfterTheDelayAndCancelsEverythingOnResume) {
    // A delay of zero is refused with -1 and leaves the schedule empty.
    EXPECT_EQ(m_push.SendLocalPushNotification(0, "Title", "Body"), -1);
    EXPECT_TRUE(Scheduled().empty());

    // 90'000 ms must arrive as 90.0 s; a positive id marks success.
    const std::int32_t id = m_push.SendLocalPushNotification(90'000, "Come back", "Your life goes on");
    EXPECT_GT(id, 0);
    ASSERT_EQ(Scheduled().size(), 1u);
    EXPECT_DOUBLE_EQ(Scheduled()[0].delaySeconds, 90.0);
    EXPECT_EQ(Scheduled()[0].title, "Come back");

    // No notification list in the game settings: pausing schedules nothing more.
    m_push.DoOnApplicationPause(true);
    EXPECT_EQ(Scheduled().size(), 1u);
    // False means resume, which also clears the notification sent directly above.
    m_push.DoOnApplicationPause(false);
    EXPECT_TRUE(Scheduled().empty());
}

}  // namespace
