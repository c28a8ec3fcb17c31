#include <gtest/gtest.h>

#include <QLocale>

#include "main_window/ActivityLamp.h"
#include "main_window/WindowStatusBar.h"
#include "utilities/Clock.h"

namespace {

TEST(ActivityLamp, picturesAreGreyWithRedDotsOfTheirSize) {
    const QImage plain = ActivityLamp::Picture(ActivityLamp::kPlain).toImage();
    const QImage small = ActivityLamp::Picture(ActivityLamp::kSmallDot).toImage();
    const QImage large = ActivityLamp::Picture(ActivityLamp::kLargeDot).toImage();
    ASSERT_EQ(plain.size(), QSize(24, 24));
    const QColor grey(192, 192, 192);
    const QColor red(255, 0, 0);
    EXPECT_EQ(plain.pixelColor(12, 12), grey);
    EXPECT_EQ(small.pixelColor(12, 12), red);
    EXPECT_EQ(large.pixelColor(12, 12), red);
    // 5 pixels from the centre lies outside the small dot and inside the large one.
    EXPECT_EQ(small.pixelColor(12, 17), grey);
    EXPECT_EQ(large.pixelColor(12, 17), red);
    EXPECT_EQ(large.pixelColor(0, 0), grey);
}

TEST(WindowStatusBar, panelsTwoAndThreeStartWithTheClockAndThePlainLamp) {
    TestClock clock(QDateTime(QDate(2026, 3, 4), QTime(14, 25, 30)), false);
    WindowStatusBar bar(clock);
    bar.SetStatusText("Finding serial ports");
    EXPECT_FALSE(bar.HasPanels());
    bar.AddPanels();
    EXPECT_EQ(bar.StatusText(), "Finding serial ports");
    EXPECT_TRUE(bar.ShowsClock());
    EXPECT_EQ(bar.TimeText(), QLocale().toString(QTime(14, 25, 30), QLocale::ShortFormat));
    EXPECT_EQ(bar.Lamp(), ActivityLamp::kPlain);
}

TEST(WindowStatusBar, textsReplaceTheClockAndTheLampUntilTheyReturn) {
    TestClock clock(QDateTime(QDate(2026, 3, 4), QTime(9, 5)), false);
    WindowStatusBar bar(clock);
    bar.AddPanels();
    bar.SetTimeText("04/03/2026 09:04:59");
    bar.SetLampText("42.00%");
    clock.Advance(120);
    bar.ShowClock();
    EXPECT_TRUE(bar.ShowsClock());
    EXPECT_EQ(bar.TimeText(), QLocale().toString(QTime(9, 7), QLocale::ShortFormat));

    bar.SetTimeText("04/03/2026 09:04:59");
    EXPECT_FALSE(bar.ShowsClock());
    EXPECT_EQ(bar.TimeText(), "04/03/2026 09:04:59");
    EXPECT_EQ(bar.Lamp(), 0);
    EXPECT_EQ(bar.LampText(), "42.00%");
    bar.SetLampText("");
    bar.SetLamp(ActivityLamp::kPlain);
    EXPECT_EQ(bar.Lamp(), ActivityLamp::kPlain);
    EXPECT_EQ(bar.LampText(), "");
}

}  // namespace
