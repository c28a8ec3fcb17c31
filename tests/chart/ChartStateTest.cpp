/*
 * Checks the spectrum chart's settings and stored state through ChartProbe: the starting range and
 * line clock, how writes to scan start, stop, resolution and update period are limited, and
 * whether each write keeps or clears the waterfall history. It also covers how the colour table
 * follows the dB settings and how SetData fills the trace and the newest waterfall row. Each test
 * reads the state after a write on a chart that ChartTest builds on a stopped clock at 12:00:03.
 * Several tests rebuild the chart with Make so that one case's writes cannot carry into the next.
 */
#include <cmath>
#include <limits>

#include "ChartTestSupport.h"

using namespace chart_test;

namespace {

class ChartState_ : public ChartTest {};

}  // namespace

TEST_F(ChartState_, startsWithDefaultRangeAndRunningLineClock) {
    // 321 points: the default 0 to 10,000,000 Hz at 31,250 Hz per point gives 320 steps plus the
    // end point.
    EXPECT_EQ(S().PointCount, 321);
    EXPECT_EQ(S().CentrePoints, 0);
    // The trace holds two entries more than the 321 points, and setDataAcceptsUpToTwoSpareEntries
    // relies on those spare entries.
    EXPECT_EQ(S().TraceData.size(), 323u);
    EXPECT_FLOAT_EQ(S().NextLineTime, 43210.0f);  // 12:00:03 -> next multiple of 10 s
    EXPECT_TRUE(ChartProbe::Timer(*chart).isActive());
    // The line clock starts on a 200 ms timer, unlike the half-period interval that setUpdate sets
    // later.
    EXPECT_EQ(ChartProbe::Timer(*chart).interval(), 200);
    EXPECT_EQ(ChartProbe::StatusText(*chart), QString("Initialising"));
    EXPECT_TRUE(chart->Enabled());
    EXPECT_FALSE(chart->MarkerEn());
    EXPECT_EQ(S().WaterfallImage.SizeX(), 320);
    EXPECT_EQ(S().WaterfallImage.SizeY(), 10000);
    EXPECT_EQ(chart->dBSpan(), 60);
    EXPECT_EQ(chart->dBStart(), -90);
    // With this offset a level byte reads as byte plus -132 dB, so -90 dB is byte 42, as the
    // palette and marker tests show.
    EXPECT_EQ(chart->dBOffset(), -132);
}

TEST_F(ChartState_, scanRangeWritesFollowTheirLimits) {
    struct Case {
        const char* name;
        bool writeStart;
        std::int64_t value;
        std::int64_t start, stop;
        int points;
        bool historyKept;
    };
    // Points follow (stop - start) / 31,250 + 1: 9,000,000 / 31,250 = 288 gives 289 and
    // 3,500,000,000 / 31,250 = 112,000 gives 112001, while a span under one step gives 1. A start
    // below -5,000,000 Hz or a stop above 3,500,000,000 Hz is dropped and keeps the history, and
    // so does rewriting the same start. The other cases clear the history, and the stop written
    // near the floor pulls the start to -5,000,000 Hz.
    const Case cases[] = {
        {"same start", true, 0, 0, 10'000'000, 321, true},
        {"new start", true, 1'000'000, 1'000'000, 10'000'000, 289, false},
        {"start at top", true, 3'500'000'000, 3'500'000'000, 3'500'000'000, 1, false},
        {"start below floor", true, -5'000'001, 0, 10'000'000, 321, true},
        {"stop above top", false, 4'000'000'000, 0, 10'000'000, 321, true},
        {"stop near floor", false, -4'990'000, -5'000'000, -4'990'000, 1, false},
        {"stop at top", false, 3'500'000'000, 0, 3'500'000'000, 112001, false},
    };
    for (const Case& c : cases) {
        // A fresh chart per case, so each write starts from the 0 to 10,000,000 Hz default.
        Make(600, 400);
        // Fifty stored lines and one marked history byte show afterwards whether the write kept or
        // cleared the history.
        S().LineCount = 50;
        S().WaterfallImage.setData(3, 3, 77);
        if (c.writeStart) {
            chart->setScanStart(Hz(c.value));
        } else {
            chart->setScanStop(Hz(c.value));
        }
        EXPECT_EQ(chart->ScanStart(), Hz(c.start)) << c.name;
        EXPECT_EQ(chart->ScanStop(), Hz(c.stop)) << c.name;
        EXPECT_EQ(S().PointCount, c.points) << c.name;
        // CentrePoints is 1 only when the point count fits the 320 columns of the history image;
        // the default 321 leaves it 0.
        EXPECT_EQ(S().CentrePoints, c.points <= 320 ? 1 : 0) << c.name;
        EXPECT_EQ(S().LineCount, c.historyKept ? 50 : 0) << c.name;
        EXPECT_EQ(S().WaterfallImage.data(3, 3), c.historyKept ? 77 : 0) << c.name;
    }
}

TEST_F(ChartState_, dataResolutionBelow500HzIsIgnoredAndKeepsHistory) {
    S().LineCount = 50;
    // Below 500 Hz the write is dropped and the default 31,250 Hz stays.
    chart->setDataResolution(Hz(499));
    EXPECT_EQ(chart->DataResolution(), Hz(31'250));
    chart->setDataResolution(Hz(500));
    EXPECT_EQ(chart->DataResolution(), Hz(500));
    // 10,000,000 / 500 = 20000 steps, plus the end point.
    EXPECT_EQ(S().PointCount, 20001);
    // A resolution change, unlike a range change, leaves the stored lines alone.
    EXPECT_EQ(S().LineCount, 50);
}

TEST_F(ChartState_, updateRescalesStoredLinesAndRestartsLineClock) {
    // Going from 10 s lines to 30 s lines squeezes these 1000 lines to 1000 * 10 / 30 = 333; rows
    // 0 to 899 hold 1 and rows 900 and up hold 9.
    FillHistory(1000, [](int row) { return static_cast<std::uint8_t>(row < 900 ? 1 : 9); });
    clock.SetSecondsOfDay(1234);
    chart->setUpdate(30);
    EXPECT_EQ(S().LineCount, 333);
    // Row 200 now stands for old row 600, inside the block of 1s.
    EXPECT_EQ(S().WaterfallImage.data(0, 200), 1);
    EXPECT_EQ(S().WaterfallImage.data(0, 320), 9);  // row 960 moved to about 320
    // 1234 rounds up to the next multiple of 30, 1260.
    EXPECT_FLOAT_EQ(S().NextLineTime, 1260.0f);
    // The timer runs at half the line period: 30 s gives 15000 ms.
    EXPECT_EQ(ChartProbe::Timer(*chart).interval(), 15000);

    chart->setUpdate(10);
    // 333 * 30 / 10 = 999 lines back at 10 s, with rows returning to roughly their old places.
    EXPECT_EQ(S().LineCount, 999);
    EXPECT_EQ(S().WaterfallImage.data(0, 800), 1);
    EXPECT_EQ(S().WaterfallImage.data(0, 950), 9);

    clock.SetSecondsOfDay(2001);
    // Zero is refused: the period stays 10 and NextLineTime keeps the 1240 set by the write at
    // 1234.
    chart->setUpdate(0);
    EXPECT_EQ(chart->Update(), 10);
    EXPECT_FLOAT_EQ(S().NextLineTime, 1240.0f);  // ignored write changes nothing

    chart->setUpdate(10);  // the same value still restarts the clock
    EXPECT_FLOAT_EQ(S().NextLineTime, 2010.0f);
    EXPECT_EQ(ChartProbe::Timer(*chart).interval(), 5000);
}

TEST_F(ChartState_, updateFromHugeToSmallKeepsScrollOffsetInsideHistory) {
    // Spectrum only: no waterfall drawing pulls the offset back afterwards.
    chart->setUpdate(std::numeric_limits<std::int32_t>::max());
    // With no stored lines after the rescale, setUpdate itself has to bring this offset of 100
    // down to 0.
    S().ScrollOffset = 100;
    chart->setUpdate(1);
    EXPECT_EQ(S().LineCount, 0);
    EXPECT_EQ(S().ScrollOffset, 0);
}

TEST_F(ChartState_, defaultDbSettingsGiveColourTableFrom42To102) {
    chart->setPalette(0);
    struct Entry {
        int index;
        int grey;
    };
    // -90 dB less the -132 offset gives index 42 (black), and 60 dB later gives index 102 (white).
    // Between them the grey climbs about 256 / 60 per index, so 43 is 4, 72 is 128 and 101 is 252,
    // while indexes outside the range stay at the end colours.
    for (const Entry& e :
         {Entry{0, 0}, {42, 0}, {43, 4}, {72, 128}, {101, 252}, {102, 255}, {255, 255}}) {
        const std::uint32_t expected = GeneralUtilities::Rgb(e.grey, e.grey, e.grey);
        EXPECT_EQ(S().WaterfallImage.Palette(static_cast<std::int16_t>(e.index)), expected)
            << e.index;
    }
    chart->setdBStart(-60);  // a later dB change leaves the table alone
    EXPECT_EQ(S().WaterfallImage.Palette(43), GeneralUtilities::Rgb(4, 4, 4));
}

TEST_F(ChartState_, peakWriteClearsHeldPeaksOnlyWhenSwitchedOn) {
    // Only a switch from off to on zeroes the held peaks; writing true again keeps them.
    chart->setPeak(true);
    S().PeakData[5] = 90;
    chart->setPeak(true);
    EXPECT_EQ(S().PeakData[5], 90);
    chart->setPeak(false);
    chart->setPeak(true);
    EXPECT_EQ(S().PeakData[5], 0);
}

TEST_F(ChartState_, setDataAcceptsUpToTwoSpareEntries) {
    // 319 steps of 31,250 Hz give 320 points, so the trace has 322 entries.
    chart->setScanStop(Hz(319 * 31'250));
    ASSERT_EQ(S().PointCount, 320);
    // A 322-byte scan fills the spare entries too; 323 bytes is one too many and the whole scan is
    // dropped.
    chart->SetData(Scan(322, 50));
    EXPECT_EQ(S().TraceData[321], 50);
    chart->SetData(Scan(323, 60));
    EXPECT_EQ(S().TraceData[0], 50);  // ignored whole
    // A short scan writes only its own length, so trace entries and history columns past 300 keep
    // the earlier 50.
    chart->SetData(Scan(300, 70));
    EXPECT_EQ(S().TraceData[299], 70);
    EXPECT_EQ(S().TraceData[300], 50);
    EXPECT_EQ(S().TraceData[321], 50);
    EXPECT_EQ(S().WaterfallImage.data(299, 0), 70);
    EXPECT_EQ(S().WaterfallImage.data(319, 0), 50);
}

TEST_F(ChartState_, newestRowHoldsPerPointMaximumOfItsLine) {
    QByteArray first = Scan(320, 40);
    first[0] = 90;
    QByteArray second = Scan(320, 60);
    second[0] = 10;
    // Within one line the newest row keeps each point's maximum over the scans: point 0 stays at
    // 90 while point 1 rises to 60.
    chart->SetData(first);
    chart->SetData(second);
    EXPECT_EQ(S().WaterfallImage.data(0, 0), 90);
    EXPECT_EQ(S().WaterfallImage.data(1, 0), 60);

    // With LinePending set, the next scan replaces the row instead of taking the maximum, and it
    // clears the flag.
    S().LinePending = true;  // a new line has started
    chart->SetData(second);
    EXPECT_EQ(S().WaterfallImage.data(0, 0), 10);
    EXPECT_FALSE(S().LinePending);

    // In playback each scan replaces the row, so point 0 reads 10 even after a scan of 90.
    chart->setPlayback(true);
    chart->SetData(first);
    chart->SetData(second);
    EXPECT_EQ(S().WaterfallImage.data(0, 0), 10);  // each played scan starts the row afresh
    EXPECT_EQ(S().WaterfallImage.data(1, 0), 60);
}

TEST_F(ChartState_, setDataStampsTimeOfArrival) {
    // The stamp is the arrival time rounded to a whole second, and these halves go to the even
    // neighbour: 1000.5 gives 1000 and 1001.5 gives 1002.
    clock.SetSecondsOfDay(1000.5);
    chart->SetData(Scan(320, 1));
    EXPECT_EQ(S().LastDataTime, 1000);
    clock.SetSecondsOfDay(1001.5);
    chart->SetData(Scan(320, 1));
    EXPECT_EQ(S().LastDataTime, 1002);
}

// Switching playback either way empties the stored lines; switching it on stops the line clock and
// resets PlayRow, and switching it off restarts the clock.
TEST_F(ChartState_, playbackSwitchStopsClockAndEmptiesHistory) {
    S().LineCount = 20;
    S().PlayRow = 4;
    chart->setPlayback(true);
    EXPECT_FALSE(ChartProbe::Timer(*chart).isActive());
    EXPECT_EQ(S().LineCount, 0);
    EXPECT_EQ(S().PlayRow, 0);
    S().LineCount = 20;
    chart->setPlayback(false);
    EXPECT_TRUE(ChartProbe::Timer(*chart).isActive());
    EXPECT_EQ(S().LineCount, 0);
}

TEST_F(ChartState_, markerLabelStaysInsidePlot) {
    // The plot spans x 40 to 585, so 183,500 Hz of the 10,000,000 Hz range is 545 * 0.01835 = 10
    // pixels in, at x 50.
    chart->setRXFreq(Hz(183'500));  // receiver line at x 50
    ASSERT_EQ(Surface().Overlay(2).X1, 50);
    chart->setMarkerEn(true);
    QLabel& label = ChartProbe::MarkerLabel(*chart);
    EXPECT_TRUE(label.isVisibleTo(chart.get()));
    EXPECT_EQ(label.x(), 39);
    // The label sits on the plot top at y 10.
    EXPECT_EQ(label.y(), 10);
    // Level byte 0 with the -132 offset reads -132 dB.
    EXPECT_EQ(label.text(), QString("183.500  -132dB"));
    EXPECT_TRUE(Surface().Overlay(1).Visible);
    EXPECT_EQ(Surface().Overlay(1).X1, 50);
    // The marker line begins just under the label.
    EXPECT_EQ(Surface().Overlay(1).Y1, 10 + label.height());

    chart->setRXFreq(Hz(9'990'000));
    chart->setMarkerEn(true);
    // Near the top of the range the label is pushed left until its right edge lies on the plot's
    // right edge, 585.
    EXPECT_EQ(label.x() + label.width(), 585);

    chart->setMarkerEn(false);
    EXPECT_FALSE(label.isVisibleTo(chart.get()));
    EXPECT_FALSE(Surface().Overlay(1).Visible);
}
