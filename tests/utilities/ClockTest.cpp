/*
 * Checks TestClock: a stopped clock advanced across the year's last midnight and then moved within
 * the day, and a running clock that moves on while SystemClock sleeps.
 */
#include <gtest/gtest.h>

#include "TestClock.h"
#include "utilities/Clock.h"

namespace {

TEST(TestClock, SetAdvanceAndRollOverMidnight) {
    TestClock clock(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)), false);
    EXPECT_FLOAT_EQ(clock.SecondsOfDay(), 86399.0f);
    // Two seconds after 23:59:59 on the year's last day lands in the next year.
    clock.Advance(2);
    EXPECT_EQ(clock.Now(), QDateTime(QDate(2027, 1, 1), QTime(0, 0, 1)));
    EXPECT_FLOAT_EQ(clock.SecondsOfDay(), 1.0f);
    clock.SetSecondsOfDay(3600.25);
    EXPECT_EQ(clock.Now().date(), QDate(2027, 1, 1));
    EXPECT_FLOAT_EQ(clock.SecondsOfDay(), 3600.25f);
}

TEST(TestClock, RunningClockFollowsRealTime) {
    TestClock clock(QDateTime(QDate(2026, 1, 1), QTime(10, 0)), true);
    const float before = clock.SecondsOfDay();
    SystemClock().SleepFor(0.03);
    EXPECT_GT(clock.SecondsOfDay(), before);
}

}  // namespace
