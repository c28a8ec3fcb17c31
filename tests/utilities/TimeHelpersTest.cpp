/*
 * Checks the time helpers: the difference between two seconds-of-day folded into half a day,
 * clock-time text, and Wait on a stopped TestClock across midnight and on the real clock.
 */
#include <gtest/gtest.h>

#include "TestClock.h"
#include "utilities/Clock.h"
#include "utilities/GeneralUtilities.h"

using namespace GeneralUtilities;

namespace {

TEST(TimeDiff, FoldsIntoHalfADayEitherWay) {
    struct Case {
        float a, b, expected;
    };
    // The result is b minus a, folded into -43200 up to just below 43200: 86390 to 10 is +20, and
    // exactly half a day either way is -43200.
    const Case cases[] = {
        {86390, 10, 20}, {10, 86390, -20},  {0, 43200, -43200}, {43200, 0, -43200},
        {100, 50, -50},  {0, 43199, 43199}, {50, 100, 50},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(TimeDiff(c.a, c.b), c.expected) << c.a << " -> " << c.b;
    }
}

TEST(FormatTime, WritesHoursMinutesAndSeconds) {
    struct Case {
        float t;
        bool seconds;
        const char* expected;
    };
    // Times wrap into the day, but exactly 86400 shows as 24:00; fractions of a second are cut
    // off, so 43199.9 shows 11:59:59.
    const Case cases[] = {
        {-60, false, "23:59"},
        {86400, false, "24:00"},
        {3725, true, "01:02:05"},
        {0, true, "00:00:00"},
        {86460, false, "00:01"},
        {43199.9f, true, "11:59:59"},
        {-86400 * 2 + 60, false, "00:01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatTime(c.t, c.seconds), c.expected) << c.t;
    }
}

TEST(Wait, EndsAfterItsTimeAcrossMidnight) {
    TestClock clock(QDateTime(QDate(2026, 3, 1), QTime(12, 0)), false);
    // Half a second before midnight, a one-second wait ends 0.5 s into the next day.
    clock.SetSecondsOfDay(86399.5);
    Wait(clock, 1.0f);
    EXPECT_EQ(clock.Now().date(), QDate(2026, 3, 2));
    EXPECT_NEAR(clock.SecondsOfDay(), 0.5f, 0.01f);
}

TEST(Wait, RealClockWaitsWithoutSpinning) {
    SystemClock clock;
    QElapsedTimer timer;
    timer.start();
    Wait(clock, 0.05f);
    // 45 ms leaves room for timer granularity below the 50 ms asked for.
    EXPECT_GE(timer.elapsed(), 45);
}

}  // namespace
