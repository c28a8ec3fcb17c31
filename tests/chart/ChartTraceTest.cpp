/*
 * Draws the spectrum trace, peak dots, waterfall pane and overlay lines onto the chart surface and
 * checks the resulting pixels. The chart is 600 x 400 unless a test resizes it, and its spectrum
 * plot runs from x 40 to 585 and from row 10 to 370. ChartTrace adds RowOf, which maps a level
 * byte to its spectrum row, and RefreshAt, which moves the stopped clock before each Refresh so
 * that peak ageing can be timed. Tests feed scans with SetData and then call Refresh, which draws
 * the chart and also ages held peaks. Waterfall tests switch display type 1 on and compare pane
 * pixels with rows of WaterfallImage counted from ScrollOffset.
 */
#include <QScreen>
#include <QTest>

#include "ChartTestSupport.h"

using namespace chart_test;

namespace {

class ChartTrace : public ChartTest {
  protected:
    // Row of a level byte on the default 600 x 400 spectrum: 370 at -90 dB
    // (byte 42), 6 rows per dB.
    static int RowOf(int level) { return 370 - (level - 42) * 6; }

    // Peak ageing reads the clock at each Refresh, so the time is set first.
    void RefreshAt(double secondsOfDay) {
        clock.SetSecondsOfDay(secondsOfDay);
        chart->Refresh();
    }
};

}  // namespace

TEST_F(ChartTrace, fewerCellsThanColumnsFillsEachCellAndClipsToPlot) {
    // 545 columns for 320 points makes each point wider than a pixel, so every point fills a run
    // of columns.
    ASSERT_LT(chart->ScreenResolution(), chart->DataResolution());
    QByteArray scan = Scan(320, 42);
    scan[0] = 72;   // row 190
    scan[1] = 200;  // above the axis top
    scan[2] = 0;    // below the axis bottom
    chart->SetData(scan);
    chart->Refresh();

    // Point 0 owns columns 40 and 41, point 1 columns 42 and 43, point 2 44 and 45.
    for (int x : {40, 41}) {
        // The trace is filled red from the bottom row up to just below the level, and the level's
        // own row stays black.
        EXPECT_EQ(Pixel(x, 370), kRed);
        EXPECT_EQ(Pixel(x, 191), kRed);
        EXPECT_EQ(Pixel(x, 190), kBlack);  // the level's own row ends black
        EXPECT_EQ(Pixel(x, 11), kBlack);
    }
    // Byte 200 is clipped at the axis top: all 360 rows from 11 to 370 are red.
    EXPECT_EQ(RowsWithColour(42, 11, 370, kRed).size(), 360u);
    EXPECT_EQ(Pixel(42, 10), kGrey);  // the frame's top stays
    // Byte 0 is clipped below the axis, so none of column 44 is filled.
    EXPECT_EQ(RowsWithColour(44, 11, 370, kBlack).size(), 360u);
    EXPECT_EQ(Pixel(46, 370), kBlack);  // level 42 sits on the bottom row
}

TEST_F(ChartTrace, lastPointIsNotDrawnWithoutCentredPoints) {
    ASSERT_EQ(S().PointCount, 321);
    // With 321 points and CentrePoints 0, no column shows point 320, so its level of 200 must
    // leave row 300 black across the plot.
    S().TraceData[320] = 200;
    chart->Refresh();
    for (int x = 40; x < 585; ++x) {
        ASSERT_EQ(Pixel(x, 300), kBlack) << x;
    }
}

TEST_F(ChartTrace, moreCellsThanColumnsShowsHighestPointAndPeakOfEachColumn) {
    // A 215-pixel-wide chart leaves 160 plot columns, so two points share each column.
    Make(215, 400);  // 160 columns for 320 cells
    ASSERT_GE(chart->ScreenResolution(), chart->DataResolution());
    chart->setPeak(true);
    QByteArray scan = Scan(320, 42);
    scan[0] = 60;
    scan[1] = 90;
    chart->SetData(scan);
    chart->Refresh();
    // Column 40 shows the higher of points 0 and 1, which is 90, with the yellow peak dot on that
    // level's row.
    EXPECT_EQ(Pixel(40, RowOf(90) + 1), kRed);
    EXPECT_EQ(Pixel(40, RowOf(90)), kYellow);

    // Point 1 falls to 50: the trace now follows point 0's 60, but point 1's held peak of 90 still
    // marks the column.
    scan[1] = 50;
    chart->SetData(scan);
    chart->Refresh();
    EXPECT_EQ(Pixel(40, RowOf(60) + 1), kRed);
    EXPECT_EQ(Pixel(40, RowOf(60)), kBlack);
    EXPECT_EQ(Pixel(40, RowOf(90)), kYellow);  // the held peak of point 1
}

TEST_F(ChartTrace, peakDotsAreClippedLikeTheTrace) {
    chart->setPeak(true);
    QByteArray scan = Scan(320, 0);
    scan[1] = 250;
    chart->SetData(scan);
    chart->Refresh();
    // Peak dots clip to the axis rows, 370 below and 10 above, rather than vanishing.
    EXPECT_EQ(Pixel(40, 370), kYellow);  // below the axis: on the bottom row
    EXPECT_EQ(Pixel(42, 10), kYellow);   // above the axis: on the top row
}

TEST_F(ChartTrace, peakOffDrawsNoDotsAndAgesNothing) {
    chart->SetData(Scan(320, 80));
    clock.SetSecondsOfDay(5000);
    chart->Refresh();
    // With peaks off, Refresh leaves LastRefreshTime at 0, so no peak age builds up.
    EXPECT_EQ(S().LastRefreshTime, 0.0f);
    EXPECT_TRUE(RowsWithColour(100, 0, 399, kYellow).empty());
}

TEST_F(ChartTrace, heldPeakIsReleasedAfterItsTimespan) {
    struct Case {
        std::int32_t timespan;
        int callsHeld;  // quarter-second calls that still hold the peak
    };
    // Refreshes come every 0.25 s after the peak of 90 is set at 1000 s. With timespan 5 the peak
    // holds through 1005.75 and drops to the trace's 50 at 1006.0, and with timespan 1 it holds
    // through 1001.75 and drops at 1002.0. Timespans of 0 and -1 hold it for the whole 100 s.
    for (const Case& c : {Case{5, 23}, {1, 7}, {-1, 400}, {0, 400}}) {
        // A fresh chart per case keeps peaks and ages from the previous timespan out.
        Make(600, 400);
        chart->setTimespan(c.timespan);
        chart->setPeak(true);
        chart->SetData(Scan(320, 90));
        RefreshAt(1000);
        chart->SetData(Scan(320, 50));
        double t = 1000;
        for (int call = 0; call < c.callsHeld; ++call) {
            t += 0.25;
            RefreshAt(t);
            ASSERT_EQ(S().PeakData[7], 90) << c.timespan << " call " << call;
        }
        RefreshAt(t + 0.25);
        EXPECT_EQ(S().PeakData[7], c.timespan > 0 ? 50 : 90) << c.timespan;
    }
}

TEST_F(ChartTrace, traceEqualToPeakResetsItsAge) {
    chart->setTimespan(5);
    chart->setPeak(true);
    chart->SetData(Scan(320, 90));
    RefreshAt(1000);
    chart->SetData(Scan(320, 50));
    RefreshAt(1004);
    // Four seconds after the peak was set, its age is 4.
    EXPECT_EQ(S().PeakAge[3], 4);
    chart->SetData(Scan(320, 90));
    RefreshAt(1005);
    // A trace back at the peak's level sets the age to 0.
    EXPECT_EQ(S().PeakAge[3], 0);
}

TEST_F(ChartTrace, peakAgesAcrossMidnight) {
    chart->setTimespan(5);
    chart->setPeak(true);
    chart->SetData(Scan(320, 90));
    RefreshAt(86399);
    chart->SetData(Scan(320, 50));
    RefreshAt(2);  // three seconds later, after midnight
    // From 86399 to 2 the ageing wraps around the day: 86400 - 86399 + 2 = 3 s.
    EXPECT_EQ(S().PeakAge[3], 3);
    EXPECT_FLOAT_EQ(S().LastRefreshTime, 2.0f);
}

TEST_F(ChartTrace, steppingBackInPlaybackAgesNothing) {
    chart->setPlayback(true);
    // In playback the age follows the record time: from 12:00:00 to 12:00:02 the age is 2.
    chart->setPoll(1000);
    chart->setTimespan(5);
    chart->setPeak(true);
    chart->SetPlaybackTime("12:00:00");
    chart->SetData(Scan(320, 90));
    chart->Refresh();
    chart->SetData(Scan(320, 50));
    chart->SetPlaybackTime("12:00:02");
    chart->Refresh();
    EXPECT_EQ(S().PeakAge[3], 2);
    // With a 1 s poll, PlayRow 1 reads as 12:00:01, earlier than the last refresh. The age
    // therefore stays at 2 while LastRefreshTime moves back to 43201.
    S().PlayRow = 1;  // one line older: 12:00:01
    chart->Refresh();
    EXPECT_EQ(S().PeakAge[3], 2);
    EXPECT_FLOAT_EQ(S().LastRefreshTime, 43201.0f);
}

// The caller may block the thread right after Refresh (a poll cycle's
// exchange), so the screen is read without letting any event run.
TEST_F(ChartTrace, scanIsOnScreenWhenRefreshReturns) {
    chart->setDisplayType(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
    // This lets the show and the resize settle before the scan arrives; after Refresh, nothing
    // runs the event loop before the grab.
    QCoreApplication::processEvents();
    auto screen = [&] {
        return chart->screen()
            ->grabWindow(chart->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const QPoint surfaceAt = Surface().mapTo(chart.get(), QPoint(0, 0));
    auto onScreen = [&](int x, int y) { return screen().pixel(surfaceAt + QPoint(x, y)); };

    chart->SetData(Scan(320, 72));
    chart->Refresh();
    const ChartGeometry g = Geometry();
    const int level = g.LevelToRow(72);
    // Below the level's row the trace is red and above it black, and the waterfall's newest row
    // shows the scan's byte 72 as grey 72.
    EXPECT_EQ(onScreen(300, level + 5), kRed);
    EXPECT_EQ(onScreen(300, level - 5), kBlack);
    EXPECT_EQ(onScreen(300, g.WaterfallTop), qRgb(72, 72, 72));

    // A new line moves the scan one row down once the event loop has run.
    ChartProbe::Advance(*chart, S().NextLineTime);
    QCoreApplication::processEvents();
    EXPECT_EQ(onScreen(300, g.WaterfallTop + 1), qRgb(72, 72, 72));
}

TEST_F(ChartTrace, waterfallShowsOneImageRowPerPixelRow) {
    chart->setDisplayType(1);
    FillHistory(300, [](int row) { return static_cast<std::uint8_t>(20 + row % 200); });
    S().ScrollOffset = 50;
    chart->Refresh();
    const ChartGeometry g = Geometry();
    // The pane is 190 rows. With ScrollOffset 50, pane row r must show history row 50 + r, whose
    // byte is 20 + (50 + r) % 200, in the middle and in both edge columns.
    ASSERT_EQ(g.WaterfallBottom - g.WaterfallTop, 190);
    for (int r = 0; r < 190; ++r) {
        const int grey = 20 + (50 + r) % 200;
        ASSERT_EQ(Pixel(300, g.WaterfallTop + r), qRgb(grey, grey, grey)) << r;
        ASSERT_EQ(Pixel(g.PlotLeft, g.WaterfallTop + r), qRgb(grey, grey, grey)) << r;
        ASSERT_EQ(Pixel(g.PlotRight - 1, g.WaterfallTop + r), qRgb(grey, grey, grey)) << r;
    }
}

// Runs 400 changing lines at a 1 s period. After scans, scrolling, single lines, a gap, a palette
// change and a moved split, it checks that the pane equals a fresh render of the history from the
// current ScrollOffset.
TEST_F(ChartTrace, waterfallStaysTrueToHistoryThroughChanges) {
    chart->setDisplayType(1);
    chart->setPalette(3);
    const ChartGeometry g = Geometry();
    const int rows = g.WaterfallBottom - g.WaterfallTop;
    // What the pane must show: the history drawn afresh.
    auto expectPaneMatchesHistory = [&](const char* step) {
        QImage expected(g.PlotWidth, rows, QImage::Format_RGB32);
        // Render takes 320 source columns from row ScrollOffset on and fits them into the pane's
        // width.
        S().WaterfallImage.Render(&expected, 0, 0, g.PlotWidth, rows, 0, S().ScrollOffset, 320,
                                  rows);
        const QImage shown = Image().copy(g.PlotLeft, g.WaterfallTop, g.PlotWidth, rows);
        ASSERT_EQ(shown, expected) << step;
    };
    clock.SetSecondsOfDay(999);
    chart->setUpdate(1);
    for (int line = 0; line < 400; ++line) {
        QByteArray scan(320, 0);
        for (int i = 0; i < 320; ++i) {
            // Levels stay between 40 and 109 and shift with both the point and the line.
            scan[i] = static_cast<char>(40 + (i * 3 + line * 7 + line * line % 101) % 70);
        }
        chart->SetData(scan);
        chart->Refresh();
        if (line % 50 == 0) {
            expectPaneMatchesHistory("after a scan");
        }
        // Advancing to exactly NextLineTime closes the current line before the next scan.
        ChartProbe::Advance(*chart, S().NextLineTime);
    }
    expectPaneMatchesHistory("after the lines");
    ChartProbe::Bar(*chart).setValue(120);
    expectPaneMatchesHistory("scrolled back");
    ChartProbe::Advance(*chart, S().NextLineTime);
    expectPaneMatchesHistory("a line while scrolled back");
    ChartProbe::Advance(*chart, S().NextLineTime + 30);  // a gap: empty lines in one go
    expectPaneMatchesHistory("after a gap");
    ChartProbe::Bar(*chart).setValue(100);
    expectPaneMatchesHistory("scrolled towards newer lines");
    chart->setPalette(0);
    expectPaneMatchesHistory("new colours");
    ChartProbe::Bar(*chart).setValue(0);
    // Moving the split changes the pane, so the final comparison uses the new plot width and the
    // new pane height.
    chart->setSplitFraction(0.4f);
    const ChartGeometry moved = Geometry();
    QImage expected(moved.PlotWidth, moved.WaterfallBottom - moved.WaterfallTop,
                    QImage::Format_RGB32);
    S().WaterfallImage.Render(&expected, 0, 0, expected.width(), expected.height(), 0,
                              S().ScrollOffset, 320, expected.height());
    EXPECT_EQ(Image().copy(moved.PlotLeft, moved.WaterfallTop, expected.width(), expected.height()),
              expected);
}

TEST_F(ChartTrace, waterfallColumnsFollowScanPoints) {
    chart->setDisplayType(1);
    FillHistory(300, [](int) { return std::uint8_t{0}; });
    for (int y = 0; y < 300; ++y) {
        // Point 160 is bright in every stored row; its column, found by PointToX, must show it,
        // and point 100's column must stay black.
        S().WaterfallImage.setData(160, y, 255);
    }
    chart->Refresh();
    const ChartGeometry g = Geometry();
    const int x = g.PointToX(160);
    EXPECT_GT(qGray(Pixel(x, g.WaterfallTop + 5)), 128);
    EXPECT_EQ(Pixel(g.PointToX(100), g.WaterfallTop + 5), kBlack);
}

// 320 points on a plot 100 pixels wide: a carrier one point wide shows
// wherever it lies, dimmer than it is.
TEST_F(ChartTrace, narrowWaterfallShowsOnePointCarrier) {
    // A 155-pixel-wide chart leaves 100 plot columns for 320 points. Each point alone at 255 must
    // raise some pane pixel above 0 but keep it below 255, or the point is counted as lost.
    Make(155, 400);
    chart->setDisplayType(1);
    FillHistory(1, [](int) { return std::uint8_t{0}; });
    const ChartGeometry g = Geometry();
    ASSERT_EQ(g.PlotWidth, 100);
    std::vector<int> lost;
    for (int point = 0; point < 320; ++point) {
        S().WaterfallImage.setData(point, 0, 255);
        chart->Refresh();
        S().WaterfallImage.setData(point, 0, 0);
        int brightest = 0;
        for (int x = g.PlotLeft; x < g.PlotRight; ++x) {
            brightest = std::max(brightest, qGray(Pixel(x, g.WaterfallTop)));
        }
        if (brightest == 0 || brightest == 255) {
            lost.push_back(point);
        }
    }
    EXPECT_TRUE(lost.empty()) << lost.size() << " points, the first " << lost.front();
}

// 300 lines in a 190-row pane allow an offset of at most 110; with 100 lines, fewer than the pane
// holds, the offset must be 0.
TEST_F(ChartTrace, scrollOffsetIsPulledBackInsideStoredLines) {
    chart->setDisplayType(1);
    S().LineCount = 300;
    S().ScrollOffset = 200;
    chart->Refresh();
    EXPECT_EQ(S().ScrollOffset, 110);
    S().LineCount = 100;
    chart->Refresh();
    EXPECT_EQ(S().ScrollOffset, 0);
}

TEST_F(ChartTrace, playedRowLineMarksOnlyAnOlderVisibleRow) {
    chart->setDisplayType(1);
    chart->setPlayback(true);
    S().LineCount = 1000;
    struct Case {
        int playRow;
        int scrollOffset;
        bool playback;
        bool visible;
    };
    // The played-row line appears at y 205 + PlayRow - ScrollOffset only when playback is on, the
    // row is older than the newest (PlayRow above 0), and it lies within the pane, up to 190 rows
    // below the pane top. PlayRow 10 under an offset of 20 lies above the pane.
    for (const Case& c : {Case{0, 0, true, false},
                          {10, 0, true, true},
                          {190, 0, true, true},
                          {191, 0, true, false},
                          {10, 20, true, false},
                          {10, 0, false, false}}) {
        S().Playback = c.playback;
        S().PlayRow = c.playRow;
        S().ScrollOffset = c.scrollOffset;
        chart->Refresh();
        const OverlayLine& line = Surface().Overlay(3);
        EXPECT_EQ(line.Visible, c.visible) << c.playRow << "/" << c.scrollOffset;
        if (c.visible) {
            EXPECT_EQ(line.Y1, 205 + c.playRow - c.scrollOffset);
            EXPECT_EQ(line.X1, 40);
            EXPECT_EQ(line.X2, 585);
        }
    }
    S().Playback = true;
    S().PlayRow = 10;
    // Switching to the spectrum alone hides the line as well.
    chart->setDisplayType(0);
    EXPECT_FALSE(Surface().Overlay(3).Visible);
}

TEST_F(ChartTrace, markerFollowsMarkerEnOnRefresh) {
    chart->setRXFreq(Hz(5'000'000));
    chart->setMarkerEn(true);
    chart->SetData(Scan(320, 45));
    chart->Refresh();
    // Byte 45 with the -132 offset reads -87 dB, and the frequency is grouped with dots.
    EXPECT_EQ(ChartProbe::MarkerLabel(*chart).text(), QString("5.000.000  -87dB"));
    // Refresh reads MarkerEn from the state, so clearing it directly hides both the line and the
    // label.
    S().MarkerEn = false;
    chart->Refresh();
    EXPECT_FALSE(Surface().Overlay(1).Visible);
    EXPECT_FALSE(ChartProbe::MarkerLabel(*chart).isVisibleTo(chart.get()));
}

TEST_F(ChartTrace, zeroWidthPlotDrawsNothing) {
    // A 55-pixel-wide chart leaves no plot columns, so a pixel drawn at x 45 beforehand must
    // survive the refresh.
    Make(55, 400);
    Surface().Point(45, 300, GeneralUtilities::Rgb(0, 0, 255));
    chart->SetData(Scan(320, 200));
    chart->Refresh();
    EXPECT_EQ(Pixel(45, 300), qRgb(0, 0, 255));
}
