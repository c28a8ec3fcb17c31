/*
 * Checks what the chart draws for its axes at given sizes and settings, read back from the pixels
 * and from the texts the surface records with their positions. It covers the plot geometry, the
 * frame, the dB and frequency axes of the spectrum, and the time axis of the waterfall. The
 * fixture's filters sort the recorded texts: dB labels start at x 5, frequency labels sit on the
 * row SpectrumBottom + 10, and the dB filter leaves that row out because the first frequency label
 * also starts at x 5. Tests change the chart through its setters, or by writing fields through S()
 * and calling DrawAxes, then compare against values worked out for the default 600 x 400 chart.
 */
#include "ChartTestSupport.h"

#include <limits>

using namespace chart_test;

namespace {

class ChartAxes : public ChartTest {
  protected:
    // Texts drawn at a given left edge, top to bottom.
    QList<DrawnText> TextsAt(int x) {
        QList<DrawnText> found;
        for (const DrawnText& t : Surface().Texts()) {
            if (t.X == x) {
                found.append(t);
            }
        }
        return found;
    }
    QList<DrawnText> DbLabels() {
        QList<DrawnText> found;
        // The first frequency label also starts at x 5, so its row is removed to leave only the dB
        // values.
        const int labelRow = Geometry().SpectrumBottom + 10;
        for (const DrawnText& t : TextsAt(5)) {
            if (t.Y != labelRow) {
                found.append(t);
            }
        }
        return found;
    }
    QList<DrawnText> FrequencyLabels() {
        QList<DrawnText> found;
        const int labelRow = Geometry().SpectrumBottom + 10;
        for (const DrawnText& t : Surface().Texts()) {
            if (t.Y == labelRow) {
                found.append(t);
            }
        }
        return found;
    }
};

}  // namespace

TEST_F(ChartAxes, defaultChartAt600By400) {
    const ChartGeometry g = Geometry();
    // PlotRight 585 minus PlotLeft 40 gives PlotWidth 545, spread over 320 cells.
    EXPECT_EQ(g.PlotLeft, 40);
    EXPECT_EQ(g.PlotRight, 585);
    EXPECT_EQ(g.PlotWidth, 545);
    EXPECT_EQ(g.SpectrumBottom, 370);
    EXPECT_EQ(g.CellCount, 320);

    // Frame: axes white, far sides grey.
    EXPECT_EQ(Pixel(39, 371), kWhite);
    EXPECT_EQ(Pixel(39, 200), kWhite);
    EXPECT_EQ(Pixel(300, 371), kWhite);
    EXPECT_EQ(Pixel(584, 371), kWhite);
    EXPECT_EQ(Pixel(39, 10), kGrey);
    EXPECT_EQ(Pixel(300, 10), kGrey);
    EXPECT_EQ(Pixel(585, 200), kGrey);
    EXPECT_EQ(Pixel(585, 370), kGrey);

    // dB ticks every 60 rows, labelled from -90 at the bottom to -30 at the top.
    EXPECT_EQ(RowsWithColour(37, 0, 399, kWhite),
              (std::vector<int>{10, 70, 130, 190, 250, 310, 370}));
    QStringList dB;
    QList<int> rows;
    for (const DrawnText& t : DbLabels()) {
        dB << t.Text;
        // Each dB label's Y lies 8 rows above its tick, so adding 8 recovers the tick row.
        rows << t.Y + 8;
    }
    EXPECT_EQ(dB, QStringList({"-90", "-80", "-70", "-60", "-50", "-40", "-30"}));
    EXPECT_EQ(rows, QList<int>({370, 310, 250, 190, 130, 70, 10}));

    // Frequency ticks every 2 MHz below the plot.
    std::vector<int> ticks;
    // Row 373 lies below the bottom axis at 371, so only the tick marks are white there.
    for (int x = 0; x < 600; ++x) {
        if (Pixel(x, 373) == kWhite) {
            ticks.push_back(x);
        }
    }
    // The ticks fall every 109 pixels, 545 / 5, for 2 MHz steps over the default 0 to 10 MHz
    // range.
    EXPECT_EQ(ticks, (std::vector<int>{40, 149, 258, 367, 476, 585}));
    EXPECT_EQ(Pixel(149, 370), kBlack);  // a tick stops short of its last point
    QStringList labels;
    for (const DrawnText& t : FrequencyLabels()) {
        labels << t.Text;
    }
    EXPECT_EQ(labels, QStringList({"0.000", "2.000.000", "4.000.000", "6.000.000", "8.000.000",
                                   "10.000.000"}));
    EXPECT_EQ(FrequencyLabels().first().X, 5);
    // Both labels start 35 pixels left of their ticks: 40 - 35 = 5 and 149 - 35 = 114.
    EXPECT_EQ(FrequencyLabels().at(1).X, 114);
}

TEST_F(ChartAxes, dbStepFollowsPixelsPerTenDb) {
    struct Case {
        int height;  // plot height is height - 40
        int ticks;
    };
    // 16, 15, 8, 7, 4 and 3 pixels per 10 dB.
    for (const Case& c : {Case{136, 7}, {130, 4}, {88, 4}, {82, 3}, {64, 3}, {58, 0}}) {
        // Plot height is height - 40, so 136 gives 96 rows, 16 per 10 dB, and all seven ticks.
        // Fewer pixels per 10 dB thin the ticks to 4 and then 3, and at 3 pixels none are drawn.
        Make(600, c.height);
        const ChartGeometry g = Geometry();
        EXPECT_EQ(RowsWithColour(37, g.PlotTop, g.SpectrumBottom, kWhite).size(),
                  static_cast<std::size_t>(c.ticks))
            << c.height;
        EXPECT_EQ(DbLabels().size(), static_cast<qsizetype>(c.ticks)) << c.height;
    }
}

TEST_F(ChartAxes, timeTicksFollowTopTimeAcrossMidnight) {
    struct Case {
        float nextLineTime;
        int scrollOffset;
        std::vector<int> minorRows;  // below WaterfallTop
        std::vector<int> majorRows;
        QStringList labels;
    };
    const Case cases[] = {
        {36010,
         0,
         {1, 31, 61, 91, 121, 151, 181},
         {1, 61, 121, 181},
         {"10:00", "09:50", "09:40", "09:30"}},
        {30, 10, {23, 53, 83, 113, 143, 173}, {53, 113, 173}, {"23:50", "23:40", "23:30"}},
    };
    chart->setDisplayType(1);
    const ChartGeometry g = Geometry();
    // With the waterfall shown, the 400-row chart gives it rows 205 to 395.
    ASSERT_EQ(g.WaterfallTop, 205);
    ASSERT_EQ(g.WaterfallBottom, 395);
    for (const Case& c : cases) {
        // The fields are written directly and DrawAxes redraws from them. NextLineTime counts
        // seconds since midnight.
        S().LineCount = 10000;
        S().NextLineTime = c.nextLineTime;
        // In the second case, 30 s after midnight with 10 rows scrolled, the first label reads
        // 23:50, so earlier times wrap to the previous day.
        S().ScrollOffset = c.scrollOffset;
        chart->DrawAxes();
        std::vector<int> minor;
        std::vector<int> major;
        for (int y = 0; y < 400; ++y) {
            // Every tick is white at x 35 and only major ones at x 34; rows down to SpectrumBottom
            // + 1 belong to the spectrum axis and are skipped.
            if (Pixel(35, y) == kWhite && y > g.SpectrumBottom + 1) {
                minor.push_back(y - g.WaterfallTop);
            }
            if (Pixel(34, y) == kWhite && y > g.SpectrumBottom + 1) {
                major.push_back(y - g.WaterfallTop);
            }
        }
        EXPECT_EQ(minor, c.minorRows) << c.nextLineTime;
        EXPECT_EQ(major, c.majorRows) << c.nextLineTime;
        QStringList labels;
        for (const DrawnText& t : TextsAt(0)) {
            labels << t.Text;
        }
        EXPECT_EQ(labels, c.labels);
    }
}

// Live, a waterfall line is one update period: 10 s minor and 60 s major
// ticks at 1 s, 60/120 at 2 s, 60/300 at 5 s, 300/600 at 10 s, 300/1800 at
// 30 s and 600/1800 at 60 s.
TEST_F(ChartAxes, tickSpacingFollowsUpdateRate) {
    chart->setDisplayType(1);
    struct Case {
        int update;
        int minorSpacing;
        int majorSpacing;
    };
    for (const Case& c :
         {Case{1, 10, 60}, {2, 30, 60}, {5, 12, 60}, {10, 30, 60}, {30, 10, 60}, {60, 10, 30}}) {
        chart->setUpdate(c.update);
        S().NextLineTime = 0;
        S().ScrollOffset = 0;
        chart->DrawAxes();
        // Minor ticks reach x 35, major ones x 34 as well.
        const std::vector<int> minor = RowsWithColour(35, 206, 394, kWhite);
        const std::vector<int> major = RowsWithColour(34, 206, 394, kWhite);
        ASSERT_GE(minor.size(), 2u) << c.update;
        ASSERT_GE(major.size(), 2u) << c.update;
        EXPECT_EQ(minor[1] - minor[0], c.minorSpacing) << c.update;
        EXPECT_EQ(major[1] - major[0], c.majorSpacing) << c.update;
    }
}

TEST_F(ChartAxes, lastFrequencyLabelIsPulledLeftButNotOntoPreviousOne) {
    // Narrow chart with wide labels: 145, 146 and 147 MHz.
    Make(260, 400);
    chart->setDataResolution(Hz(6'250));
    chart->setScanStart(Hz(145'000'000));
    chart->setScanStop(Hz(147'000'000));
    const QList<DrawnText> labels = FrequencyLabels();
    ASSERT_EQ(labels.size(), 3);
    EXPECT_EQ(labels[0].X, 5);
    // Pulling the last label left to 260 - 80 would overlap the second label, so it is placed 10
    // pixels after the second one's right edge instead.
    ASSERT_GT(labels[1].Right + 10, 260 - 80);
    EXPECT_EQ(labels[2].X, labels[1].Right + 10);

    // A lone label near the right edge is only pulled left.
    Make(175, 400);
    chart->setScanStart(Hz(31'250));
    const QList<DrawnText> lone = FrequencyLabels();
    ASSERT_EQ(lone.size(), 1);
    EXPECT_EQ(lone[0].Text, QString("10.000.000"));
    EXPECT_EQ(lone[0].X, 95);
}

TEST_F(ChartAxes, frequencyStepRoundsMantissaUpTo125Series) {
    struct Case {
        std::int64_t stop;
        std::int64_t step;
    };
    // Five labels on the default plot: raw step = span / 5.
    for (const Case& c : {Case{25'000'000, 5'000'000},
                          {25'500'000, 10'000'000},
                          {10'000'000, 2'000'000},
                          {5'000'000, 1'000'000}}) {
        // The raw step is span / 5, with its leading digit rounded up to 1, 2 or 5. 25 MHz gives
        // exactly 5 MHz, 25.5 MHz gives 5.1 MHz, which rounds up to 10 MHz, 10 MHz gives 2 MHz and
        // 5 MHz gives 1 MHz.
        chart->setScanStop(Hz(c.stop));
        const QList<DrawnText> labels = FrequencyLabels();
        ASSERT_GE(labels.size(), 2) << c.stop;
        EXPECT_EQ(labels[0].Text, QString("0.000")) << c.stop;
        EXPECT_EQ(labels[1].Text, GeneralUtilities::FormatFrequency(Hz(c.step))) << c.stop;
    }
}

TEST_F(ChartAxes, receiverLineShownOnlyInsideScanRange) {
    // A receiver at the scan start sits on the first point, so overlay 2 is drawn at x 41 from row
    // 10 down to the spectrum bottom at 370.
    chart->setScanStart(Hz(1'000'000));
    chart->setRXFreq(Hz(1'000'000));
    EXPECT_TRUE(Surface().Overlay(2).Visible);
    EXPECT_EQ(Surface().Overlay(2).X1, 41);
    EXPECT_EQ(Surface().Overlay(2).Y1, 10);
    EXPECT_EQ(Surface().Overlay(2).Y2, 370);

    chart->setDisplayType(1);
    // With the waterfall shown, the line runs down to the waterfall bottom at 395.
    EXPECT_EQ(Surface().Overlay(2).Y2, 395);

    // One hertz below the scan start hides the line.
    chart->setRXFreq(Hz(999'999));
    EXPECT_FALSE(Surface().Overlay(2).Visible);
}

TEST_F(ChartAxes, markerLabelHeldAtPlotEnds) {
    chart->setMarkerEn(true);
    QLabel& label = ChartProbe::MarkerLabel(*chart);
    chart->setRXFreq(Hz(0));
    // At 0 Hz the label is held at the plot's left edge; at the 10 MHz end it is held so that its
    // right edge meets 585.
    EXPECT_EQ(label.x(), 40);
    EXPECT_EQ(Surface().Overlay(1).X1, 41);
    chart->setRXFreq(Hz(10'000'000));
    EXPECT_EQ(label.x(), 585 - label.width());
    EXPECT_EQ(Surface().Overlay(1).X1, 585);
}

TEST_F(ChartAxes, markerFarOutsideScanRangeStaysAtThePlotEnd) {
    struct Case {
        const char* name;
        FrequencyHz marker;
        bool aboveRange;
    };
    const Case cases[] = {
        // A settings file's marker line in hertz read as a channel frequency.
        {"145 THz on a 2 MHz channel range", Hz(145'000'000'000'000), true},
        // Whose point index would wrap round to point 5 in 32 bits.
        {"2^32 + 5 points up", Hz(144'000'000 + ((std::int64_t{1} << 32) + 5) * 12'500), true},
        {"highest frequency", FrequencyHz::FromTicks(std::numeric_limits<std::int64_t>::max()),
         true},
        {"lowest frequency", FrequencyHz::FromTicks(std::numeric_limits<std::int64_t>::min()),
         false},
    };
    for (const Case& c : cases) {
        // Each case rebuilds the chart with a 144 to 146 MHz range at 12.5 kHz, with the marker
        // first on 145 MHz so that its label holds a valid reading.
        Make(600, 400);
        QLabel& label = ChartProbe::MarkerLabel(*chart);
        chart->setDataResolution(Hz(12'500));
        chart->setScanStart(Hz(144'000'000));
        chart->setScanStop(Hz(146'000'000));
        chart->setRXFreq(Hz(145'000'000));
        chart->setMarkerEn(true);
        const QString onReceiver = label.text();
        chart->setRXFreq(c.marker);
        chart->Refresh();
        EXPECT_EQ(label.text(), onReceiver) << c.name;  // no point of the scan to read
        // The index must stay outside 0 to PointCount and must never wrap back into range.
        EXPECT_TRUE(S().MarkerIndex < 0 || S().MarkerIndex > S().PointCount) << c.name;
        if (c.aboveRange) {
            // Above the range the line moves past the plot's right edge while the label stays held
            // at 585; below it, both stay at the left end.
            EXPECT_GT(Surface().Overlay(1).X1, 585) << c.name;
            EXPECT_EQ(label.x(), 585 - label.width()) << c.name;
        } else {
            EXPECT_EQ(Surface().Overlay(1).X1, 41) << c.name;
            EXPECT_EQ(label.x(), 40) << c.name;
        }
    }
}

TEST_F(ChartAxes, surfaceTooSmallIsLeftAsItWas) {
    // At 50 rows high DrawAxes draws nothing, so a pixel painted beforehand must survive.
    Make(600, 50);
    chart->setDisplayType(1);
    Surface().Point(300, 20, GeneralUtilities::Rgb(0, 0, 255));
    chart->DrawAxes();
    EXPECT_EQ(Pixel(300, 20), qRgb(0, 0, 255));
}
