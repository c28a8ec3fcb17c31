/*
 * Drives the waterfall's line clock and playback timing, the history scroll bar, Rewind and the
 * pointer readout. StartLive sets the clock one second before a chosen line start, then calls
 * setUpdate and overwrites NextLineTime, because setUpdate itself picks the next whole period.
 * TickAt sets the time and fires the private timer handler, and Play sets a record time, feeds a
 * flat scan and refreshes. Line counts, NextLineTime, history bytes and scroll values are read
 * back after each step. Tests that depend on a shown tooltip or a running clock wait on the event
 * loop.
 */
#include <QTest>
#include <QToolTip>

#include "ChartTestSupport.h"
#include "TestClock.h"

using namespace chart_test;

namespace {

class WaterfallClock : public ChartTest {
  protected:
    // Live line clock with the given period whose next line starts at nextLine.
    void StartLive(int update, float nextLine) {
        clock.SetSecondsOfDay(nextLine - 1);
        chart->setUpdate(update);
        S().NextLineTime = nextLine;
    }
    void TickAt(double secondsOfDay) {
        clock.SetSecondsOfDay(secondsOfDay);
        ChartProbe::Tick(*chart);
    }
    void Play(const char* time, std::uint8_t level) {
        chart->SetPlaybackTime(QString::fromLatin1(time));
        chart->SetData(Scan(320, level));
        chart->Refresh();
    }
};

}  // namespace

// Ticks before 1240 add nothing. At 1240.2 one line is added, the next one falls due at 1250, and
// LinePending is set so that the next scan starts a new row.
TEST_F(WaterfallClock, addsLineOnlyWhenPeriodHasEnded) {
    StartLive(10, 1240);
    TickAt(1234.5);
    TickAt(1239.9);
    EXPECT_EQ(S().LineCount, 0);
    TickAt(1240.2);
    EXPECT_EQ(S().LineCount, 1);
    EXPECT_FLOAT_EQ(S().NextLineTime, 1250.0f);
    EXPECT_TRUE(S().LinePending);
}

TEST_F(WaterfallClock, clearsHistoryWhenFarBehindOrSetBack) {
    struct Case {
        const char* name;
        double tickAt;  // NextLineTime is 2000
        int lines;      // after the tick, starting from 5 stored lines
    };
    // 2600 is 60 periods late: 59 empty lines are jumped in and one more line is added, 5 + 59 + 1
    // = 65, while half a second later clears the history instead. A clock one period before the
    // due time is tolerated; anything further back clears the history.
    const Case cases[] = {
        {"600 s behind", 2600, 5 + 59 + 1},  // jump of 59 empty lines, then one line
        {"600.5 s behind", 2600.5, 0},
        {"one period ahead", 1990, 5},
        {"more than one period ahead", 1989.5, 0},
    };
    for (const Case& c : cases) {
        Make(600, 400);
        StartLive(10, 2000);
        S().LineCount = 5;
        TickAt(c.tickAt);
        EXPECT_EQ(S().LineCount, c.lines) << c.name;
        // In every case the next line is left due after the tick time.
        EXPECT_GT(GeneralUtilities::TimeDiff(static_cast<float>(c.tickAt), S().NextLineTime), 0)
            << c.name;
    }
}

TEST_F(WaterfallClock, longGapJumpsWithEmptyLines) {
    StartLive(10, 1000);
    chart->SetData(Scan(320, 77));  // the line in progress
    // From 1000 to 1130 is 13 periods: 13 lines are added, and the scan's row is pushed down to
    // row 13 with empty rows 0 to 12 above it.
    TickAt(1130);
    EXPECT_EQ(S().LineCount, 13);
    EXPECT_FLOAT_EQ(S().NextLineTime, 1140.0f);
    for (int row = 0; row <= 12; ++row) {
        EXPECT_EQ(S().WaterfallImage.data(100, row), 0) << row;
    }
    EXPECT_EQ(S().WaterfallImage.data(100, 13), 77);

    // Exactly ten periods behind: ten lines one by one, no jump.
    Make(600, 400);
    StartLive(10, 1000);
    chart->SetData(Scan(320, 77));
    // Exactly ten periods late stays under the jump, so ten lines are added one by one and the
    // next falls due at 1100.
    TickAt(1090);
    EXPECT_EQ(S().LineCount, 10);
    EXPECT_FLOAT_EQ(S().NextLineTime, 1100.0f);
}

TEST_F(WaterfallClock, jumpNeverExceedsImage) {
    chart->setPlayback(true);
    chart->setPoll(250);
    chart->SetPlaybackTime("00:00:00");
    // With a 250 ms poll, 00:00:00 to 11:00:00 is 39600 / 0.25 = 158400 periods. The history stops
    // at the image's 10000 rows, and the next line falls 0.25 s after 39600.
    chart->SetPlaybackTime("11:00:00");  // 158400 periods later
    EXPECT_EQ(S().LineCount, 10000);
    EXPECT_FLOAT_EQ(S().NextLineTime, 39600.25f);
}

TEST_F(WaterfallClock, linesAcrossMidnight) {
    StartLive(10, 86395);
    // Lines due at 86395 and at 86405 (which wraps to 5) both fire, and the next is due at 15.
    TickAt(5);
    EXPECT_EQ(S().LineCount, 2);
    EXPECT_FLOAT_EQ(S().NextLineTime, 15.0f);
}

TEST_F(WaterfallClock, lineStartsEmptyOnlyWithoutRecentScans) {
    chart->setPoll(1000);
    StartLive(10, 1000);
    clock.SetSecondsOfDay(999);
    chart->SetData(Scan(320, 60));
    // With a 1 s poll, a scan from 1.5 s ago still counts as recent, so the new row starts as a
    // copy of the last one.
    TickAt(1000.5);  // scan 1.5 s ago: the new line keeps the copy
    EXPECT_EQ(S().WaterfallImage.data(5, 0), 60);
    EXPECT_EQ(S().WaterfallImage.data(5, 1), 60);
    // After 11.5 s without a scan the new row starts empty, and the earlier copy moves down to row
    // 2.
    TickAt(1010.5);  // no scan for 11 s: the new line starts empty
    EXPECT_EQ(S().WaterfallImage.data(5, 0), 0);
    EXPECT_EQ(S().WaterfallImage.data(5, 2), 60);
}

TEST_F(WaterfallClock, playbackAddsOneLinePerPollPeriodOfRecordTime) {
    chart->setPlayback(true);
    chart->setPoll(1000);
    // With a 1 s poll, each record second makes one line, and a repeated time replaces the newest
    // row instead of adding one. The status panel shows the record time.
    Play("12:00:00", 10);
    EXPECT_EQ(S().LineCount, 1);
    Play("12:00:01", 20);
    EXPECT_EQ(S().LineCount, 2);
    Play("12:00:01", 30);  // same time: replaces the newest row
    EXPECT_EQ(S().LineCount, 2);
    EXPECT_EQ(S().WaterfallImage.data(0, 0), 30);
    EXPECT_EQ(S().WaterfallImage.data(0, 1), 10);
    EXPECT_EQ(ChartProbe::StatusText(*chart), QString("12:00:01"));

    Make(600, 400);
    chart->setPlayback(true);
    chart->setPoll(250);
    Play("12:00:00", 10);
    EXPECT_EQ(S().LineCount, 1);
    // With a 250 ms poll, one record second is 4 periods, so the second scan brings the count to 1
    // + 4 = 5, with the next line due at 43201.25.
    Play("12:00:01", 20);
    EXPECT_EQ(S().LineCount, 5);
    EXPECT_FLOAT_EQ(S().NextLineTime, 43201.25f);
}

TEST_F(WaterfallClock, playbackWithoutPollAddsNoLine) {
    chart->setPlayback(true);
    Play("12:00:00", 10);
    // With no poll set, record time adds no lines.
    Play("12:00:05", 10);
    EXPECT_EQ(S().LineCount, 0);
}

TEST_F(WaterfallClock, playbackTimeIsReadInLocalesLongTimeFormat) {
    const QLocale saved;
    struct Case {
        QLocale::Language language;
        QLocale::Territory territory;
    };
    for (const Case& c : {Case{QLocale::English, QLocale::UnitedStates},
                          {QLocale::German, QLocale::Germany},
                          {QLocale::C, QLocale::AnyTerritory}}) {
        const QLocale locale(c.language, c.territory);
        QLocale::setDefault(locale);
        QString format = locale.timeFormat(QLocale::LongFormat);
        // 13:00:05 is 46805 s. The 't' time-zone field is dropped from the format so that the text
        // reads back in each locale.
        format.remove(QLatin1Char('t'));
        chart->SetPlaybackTime(locale.toString(QTime(13, 0, 5), format.trimmed()));
        EXPECT_FLOAT_EQ(S().PlaybackTime, 46805.0f) << locale.name().toStdString();
    }
    // The saved default locale is restored so that later tests parse times as before.
    QLocale::setDefault(saved);
}

TEST_F(WaterfallClock, unreadableTimeTextCountsAsMidnight) {
    chart->setPlayback(true);
    chart->setPoll(1000);
    // An unreadable time reads as 0 s and still adds one line.
    chart->SetPlaybackTime("not a time");
    EXPECT_EQ(S().PlaybackTime, 0.0f);
    EXPECT_EQ(S().LineCount, 1);
}

TEST_F(WaterfallClock, fullHistoryScrolledToOldestKeepsBarAtMaximum) {
    chart->setDisplayType(1);
    StartLive(10, 1000);
    S().LineCount = 10000;
    QScrollBar& bar = ChartProbe::Bar(*chart);
    const int paneRows = 190;
    // 10000 lines in a 190-row pane give a bar maximum of 9810. Scrolled to the oldest line, a new
    // line must keep the value, the offset and the maximum at 9810.
    S().ScrollOffset = 10000 - paneRows;
    chart->Refresh();
    TickAt(1000);
    EXPECT_TRUE(bar.isVisibleTo(chart.get()));
    EXPECT_EQ(bar.maximum(), 10000 - paneRows);
    EXPECT_EQ(bar.value(), bar.maximum());
    EXPECT_EQ(S().ScrollOffset, bar.maximum());
    EXPECT_EQ(bar.pageStep(), paneRows);
    // The bar sits at the plot's right edge, x 585, two rows below the pane top of 205, and is 191
    // rows tall.
    EXPECT_EQ(bar.geometry(), QRect(585, 207, 13, paneRows + 1));
}

TEST_F(WaterfallClock, scrolledBackViewStaysOnItsLines) {
    chart->setDisplayType(1);
    StartLive(10, 1000);
    S().LineCount = 500;
    S().ScrollOffset = 100;
    TickAt(1000);
    // A new line moves the offset from 100 to 101 so that the view keeps showing the same stored
    // lines, and the bar follows.
    EXPECT_EQ(S().ScrollOffset, 101);
    EXPECT_EQ(ChartProbe::Bar(*chart).value(), 101);
}

TEST_F(WaterfallClock, scrollBarAppearsOnceLinesOverflowPane) {
    chart->setDisplayType(1);
    QScrollBar& bar = ChartProbe::Bar(*chart);
    StartLive(1, 1000);
    S().LineCount = 189;
    // The 190th line only fills the 190-row pane; the 191st overflows it and shows the bar with a
    // maximum of 1.
    TickAt(1000);
    EXPECT_FALSE(bar.isVisibleTo(chart.get()));
    TickAt(1001);
    EXPECT_TRUE(bar.isVisibleTo(chart.get()));
    EXPECT_EQ(bar.maximum(), 1);

    // Showing the spectrum alone hides the bar.
    chart->setDisplayType(0);
    EXPECT_FALSE(bar.isVisibleTo(chart.get()));
}

TEST_F(WaterfallClock, scrollBarMovesView) {
    chart->setDisplayType(1);
    S().LineCount = 1000;
    chart->setSplitFraction(0.5f);
    QScrollBar& bar = ChartProbe::Bar(*chart);
    // Both setValue and a thumb drag set ScrollOffset to the bar's value.
    bar.setValue(300);
    EXPECT_EQ(S().ScrollOffset, 300);

    // Dragging the thumb: value 100 of maximum 900 and page 100 over 1000 lines.
    bar.setMaximum(900);
    bar.setPageStep(100);
    ChartProbe::DragThumb(*chart, 100);
    EXPECT_EQ(S().ScrollOffset, 100);
}

TEST_F(WaterfallClock, rewindWalksStoredLinesAndStopsAtBothEnds) {
    chart->setDisplayType(1);
    chart->setPlayback(true);
    chart->setPoll(1000);
    // Rewind(-1) steps to an older line (PlayRow goes up), Rewind(1) steps to a newer one, and
    // Rewind(0) stays put. Rewind returns false when nothing is stored or when a step would pass
    // the oldest or newest line.
    EXPECT_FALSE(chart->Rewind(-1));  // nothing stored
    EXPECT_FALSE(chart->Rewind(1));
    EXPECT_EQ(S().PlayRow, 0);

    Play("12:00:00", 10);
    Play("12:00:01", 20);
    Play("12:00:02", 30);
    chart->setPeak(true);
    S().PeakData[4] = 99;

    EXPECT_TRUE(chart->Rewind(0));
    EXPECT_EQ(S().PlayRow, 0);
    // Stepping back reloads the trace from the played row and restarts the peaks from it; stepping
    // forward keeps the peaks.
    EXPECT_TRUE(chart->Rewind(-1));
    EXPECT_EQ(S().PlayRow, 1);
    EXPECT_EQ(S().TraceData[4], 20);
    EXPECT_EQ(S().PeakData[4], 20);  // stepping back starts the peaks afresh from the trace
    EXPECT_TRUE(chart->Rewind(-1));
    EXPECT_EQ(S().TraceData[4], 10);
    EXPECT_FALSE(chart->Rewind(-1));  // oldest line
    EXPECT_EQ(S().PlayRow, 2);

    S().PeakData[4] = 99;
    EXPECT_TRUE(chart->Rewind(1));
    EXPECT_EQ(S().PeakData[4], 99);  // stepping forward keeps them
    EXPECT_EQ(S().TraceData[4], 20);
    EXPECT_TRUE(chart->Rewind(1));
    EXPECT_FALSE(chart->Rewind(1));  // newest line: the caller reads the next record
    EXPECT_EQ(S().PlayRow, 0);
}

TEST_F(WaterfallClock, rewindCentresViewOnPlayedRow) {
    chart->setDisplayType(1);
    chart->setPlayback(true);
    chart->setPoll(1000);
    Play("12:00:00", 10);
    S().LineCount = 1000;
    S().PlayRow = 500;
    // The view centres on the played row: half the 190-row pane is 95, so the offset is 499 - 95 =
    // 404 and the line sits at 205 + 95.
    chart->Rewind(1);
    EXPECT_EQ(S().PlayRow, 499);
    EXPECT_EQ(S().ScrollOffset, 499 - 95);
    EXPECT_TRUE(Surface().Overlay(3).Visible);
    EXPECT_EQ(Surface().Overlay(3).Y1, 205 + 95);
}

TEST_F(WaterfallClock, restingPointerReadoutFollowsNewLines) {
    chart->setDisplayType(1);
    StartLive(10, 1000);
    S().WaterfallImage.setData(100, 0, 50);
    // Byte 50 with the -132 offset reads -82 dB in the surface's tooltip; after the new line, the
    // pointer's row holds 60, which reads -72 dB.
    Hover(QPoint(Geometry().PointToX(100) + 1, 205));
    ASSERT_TRUE(S().PointerOverWaterfall);
    EXPECT_TRUE(Surface().toolTip().endsWith(", -82 dB"));
    S().WaterfallImage.setData(100, 0, 60);
    TickAt(1000);  // the row under the pointer is now row 0 again, holding 60
    EXPECT_TRUE(Surface().toolTip().endsWith(", -72 dB")) << Surface().toolTip().toStdString();
}

// The tip on screen, not only the stored text, keeps reading the row under a
// pointer that rests while new lines push the history down.
TEST_F(WaterfallClock, shownTipFollowsNewLinesUnderRestingPointer) {
    chart->setDisplayType(1);
    StartLive(10, 1000);
    // Row r holds 50 + r, so the pointer on row 10 reads 60, that is -72 dB. Each new line pushes
    // the history down one row, so the shown tip moves on to 59 and then 58.
    FillHistory(50, [](int row) { return static_cast<std::uint8_t>(50 + row); });
    chart->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(chart.get()));
    const QPoint resting(Geometry().PointToX(100) + 1, Geometry().WaterfallTop + 10);
    QTest::mouseMove(&Surface(), resting);
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 5000));
    EXPECT_EQ(QToolTip::text(), Surface().toolTip());
    EXPECT_TRUE(QToolTip::text().endsWith(", -72 dB")) << QToolTip::text().toStdString();

    TickAt(1000);  // row 10 now holds what row 9 held
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().endsWith(", -73 dB")) << QToolTip::text().toStdString();
    TickAt(1010);
    EXPECT_TRUE(QToolTip::text().endsWith(", -74 dB")) << QToolTip::text().toStdString();
    QToolTip::hideText();
}

TEST_F(WaterfallClock, realTimerTicksAtHalfLinePeriod) {
    // A running clock starting at 11:59:59.6 with 1 s lines: the timer fires every 500 ms, half
    // the period, and a line must arrive within the 5 s wait.
    TestClock running{QDateTime(QDate(2026, 1, 1), QTime(11, 59, 59, 600)), true};
    ctlChartSpectrum live(running);
    live.resize(600, 400);
    live.show();
    live.setUpdate(1);
    QTimer& timer = ChartProbe::Timer(live);
    EXPECT_EQ(timer.interval(), 500);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ChartProbe::State(live).LineCount >= 1; }, 5000));
}
