/*
 * Checks that the timer emits Timer only while it is enabled with a nonzero interval, and that it
 * takes intervals from 0 through 65535 and ignores writes outside that range. It also checks that
 * no tick is delivered while an earlier tick's handler is still running.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "main_window/WindowTimer.h"

namespace {

TEST(WindowTimer, ticksOnlyWhenEnabledWithAnInterval) {
    WindowTimer timer;
    QSignalSpy ticks(&timer, &WindowTimer::Timer);
    timer.setInterval(5);
    // Waits six intervals with the timer still disabled, so any tick here would mean that setting
    // the interval alone started it.
    QTest::qWait(30);
    EXPECT_EQ(ticks.count(), 0);

    timer.setEnabled(true);
    EXPECT_TRUE(ticks.wait(1000));

    // An interval of 0 keeps an enabled timer from ticking.
    timer.setInterval(0);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_FALSE(timer.IsTicking());
    ticks.clear();
    QTest::qWait(30);
    EXPECT_EQ(ticks.count(), 0);
    timer.setInterval(5);
    EXPECT_TRUE(ticks.wait(1000));
}

TEST(WindowTimer, intervalOutsideItsRangeIsNotTaken) {
    WindowTimer timer;
    timer.setInterval(250);
    timer.setInterval(65536);
    EXPECT_EQ(timer.Interval(), 250);
    timer.setInterval(-1);
    EXPECT_EQ(timer.Interval(), 250);
    timer.setInterval(65535);
    EXPECT_EQ(timer.Interval(), 65535);
}

TEST(WindowTimer, tickHandlerIsNeverReentered) {
    WindowTimer timer;
    int depth = 0;
    int deepest = 0;
    int ticks = 0;
    // depth counts how many handlers are running at once; a second tick delivered inside qWait
    // would raise deepest to 2.
    QObject::connect(&timer, &WindowTimer::Timer, [&] {
        ++ticks;
        ++depth;
        deepest = std::max(deepest, depth);
        // A handler that lets events run, as a modal dialog would.
        QTest::qWait(20);
        --depth;
    });
    timer.setInterval(1);
    timer.setEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 5000));
    timer.setEnabled(false);
    EXPECT_EQ(deepest, 1);
}

}  // namespace
