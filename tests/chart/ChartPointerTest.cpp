/*
 * Drives the chart with synthetic mouse, hover and focus events from QTest. It checks where the
 * marker lands, what the marker label and tool tips read, which pointer shape is set, and when
 * Changed is emitted. Before each test the fixture shows the waterfall, puts the receiver on 5 MHz
 * and turns the marker on, so a click that places the marker moves it away from 5 MHz. Results are
 * read back through the chart's getters, the recorded overlays, ChartProbe and the fields reached
 * through S().
 */
#include <QSignalSpy>
#include <QTest>

#include "ChartTestSupport.h"

using namespace chart_test;

namespace {

// The default 600 x 400 chart with the waterfall shown and the marker on:
// spectrum x 40-585, y 10-170; split at 200; waterfall y 205-395.
class ChartPointer : public ChartTest {
  protected:
    void SetUp() override {
        ChartTest::SetUp();
        chart->setDisplayType(1);
        chart->setRXFreq(Hz(5'000'000));
        chart->setMarkerEn(true);
    }
    void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(&Surface(), button, Qt::NoModifier, at);
    }
    void DoubleClick(QPoint at) {
        QTest::mouseDClick(&Surface(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // nullopt means no pointer shape is set, which the tests expect once a drag or hover ends.
    std::optional<Qt::CursorShape> Pointer() { return ScreenPointer::Current(); }
};

}  // namespace

TEST_F(ChartPointer, clickInsideSpectrumPanePlacesMarkerOnPoint) {
    struct Case {
        QPoint at;
        bool places;
        std::int64_t frequency;
    };
    // The cell is 10 MHz / 320 = 31,250 Hz wide. The corners (40, 10) and (585, 170) are inside
    // the pane, and one pixel beyond either edge leaves the marker on 5 MHz.
    const Case cases[] = {
        {{40, 10}, true, 0},
        {{585, 170}, true, 10'000'000},
        {{300, 100}, true, 152 * 31'250},  // (300 - 40) * 320 / 545 = 152.6
        {{39, 100}, false, 0},
        {{586, 100}, false, 0},
        {{300, 9}, false, 0},
        {{300, 171}, false, 0},
    };
    for (const Case& c : cases) {
        chart->setMarkerEn(true);  // back on the receiver frequency
        Click(c.at);
        EXPECT_EQ(chart->MarkerFreq(), c.places ? Hz(c.frequency) : Hz(5'000'000))
            << c.at.x() << "," << c.at.y();
    }
    Click({300, 100});
    const OverlayLine& marker = Surface().Overlay(1);
    // The line sits at the left edge of point 152's cell, not at the clicked x 300.
    EXPECT_EQ(marker.X1, Geometry().PointToX(152));  // the point's cell edge
    EXPECT_EQ(marker.X2, marker.X1);
    EXPECT_EQ(marker.Y2, 170);
    // 152 * 31,250 = 4,750,000 Hz, followed by that point's level.
    EXPECT_EQ(ChartProbe::MarkerLabel(*chart).text(), QString("4.750.000  -132dB"));
    // Active holds only while the button is down.
    EXPECT_FALSE(chart->Active());
}

TEST_F(ChartPointer, clickDoesNothingWithMarkerOffOrWithOtherButton) {
    chart->setMarkerEn(false);
    // With the marker off, a left press still makes the chart Active, but the release leaves the
    // marker where it was.
    QTest::mousePress(&Surface(), Qt::LeftButton, Qt::NoModifier, {300, 100});
    EXPECT_TRUE(chart->Active());
    QTest::mouseRelease(&Surface(), Qt::LeftButton, Qt::NoModifier, {300, 100});
    EXPECT_EQ(chart->MarkerFreq(), Hz(5'000'000));

    chart->setMarkerEn(true);
    Click({300, 100}, Qt::RightButton);
    EXPECT_EQ(chart->MarkerFreq(), Hz(5'000'000));
    // A right press near the split does not start a split drag.
    QTest::mousePress(&Surface(), Qt::RightButton, Qt::NoModifier, {300, 200});
    EXPECT_FALSE(S().SplitDragging);
    QTest::mouseRelease(&Surface(), Qt::RightButton, Qt::NoModifier, {300, 200});
}

TEST_F(ChartPointer, markerLabelCentredOnPointerWithinPlot) {
    QLabel& label = ChartProbe::MarkerLabel(*chart);
    Click({300, 100});
    // In mid-plot the label is centred on the pointer; near either end it is held inside 40 to
    // 585.
    EXPECT_EQ(label.x() + label.width() / 2, 300);
    Click({41, 100});
    EXPECT_EQ(label.x(), 40);
    Click({584, 100});
    EXPECT_EQ(label.x() + label.width(), 585);
}

TEST_F(ChartPointer, dragMovesMarkerLineUnderPointer) {
    // While dragging, the line follows the pointer's x, but the frequency snaps to point (301 -
    // 40) * 320 / 545 = 153.25, that is 153.
    QTest::mousePress(&Surface(), Qt::LeftButton, Qt::NoModifier, {200, 100});
    QTest::mouseMove(&Surface(), {301, 120});
    EXPECT_EQ(Surface().Overlay(1).X1, 301);
    EXPECT_EQ(Surface().Overlay(1).X2, 301);
    EXPECT_EQ(chart->MarkerFreq(), Hz(153 * 31'250));  // the snapped point
    QTest::mouseRelease(&Surface(), Qt::LeftButton, Qt::NoModifier, {301, 120});
    // The release drops the drag's pointer shape.
    EXPECT_EQ(Pointer(), std::nullopt);
}

TEST_F(ChartPointer, doubleClickRaisesChangedOnlyAfterMarkerClick) {
    // Changed fires only on a double-click that follows a click that placed the marker, and only
    // once for each such click.
    QSignalSpy changed(chart.get(), &ctlChartSpectrum::Changed);
    DoubleClick({300, 300});  // no click has placed the marker
    QTest::mouseRelease(&Surface(), Qt::LeftButton, Qt::NoModifier, {300, 300});
    EXPECT_EQ(changed.count(), 0);

    Click({300, 100});
    DoubleClick({300, 300});  // in the waterfall pane
    QTest::mouseRelease(&Surface(), Qt::LeftButton, Qt::NoModifier, {300, 300});
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 0);

    DoubleClick({300, 300});  // already answered
    QTest::mouseRelease(&Surface(), Qt::LeftButton, Qt::NoModifier, {300, 300});
    EXPECT_EQ(changed.count(), 1);

    // A drag that began outside the pane places nothing to answer.
    QTest::mousePress(&Surface(), Qt::LeftButton, Qt::NoModifier, {300, 300});
    QTest::mouseMove(&Surface(), {310, 100});
    QTest::mouseRelease(&Surface(), Qt::LeftButton, Qt::NoModifier, {310, 100});
    DoubleClick({300, 300});
    QTest::mouseRelease(&Surface(), Qt::LeftButton, Qt::NoModifier, {300, 300});
    EXPECT_EQ(changed.count(), 1);

    // A disabled chart emits nothing.
    chart->setEnabled(false);
    Click({300, 100});
    DoubleClick({300, 100});
    QTest::mouseRelease(&Surface(), Qt::LeftButton, Qt::NoModifier, {300, 100});
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ChartPointer, movesAfterDoubleClickAreIgnoredUntilRelease) {
    Click({300, 100});
    DoubleClick({300, 100});
    // After the double-click, moves leave the line on point 152's edge until the release, which
    // also clears DoubleClicked.
    QTest::mouseMove(&Surface(), {400, 100});
    EXPECT_EQ(Surface().Overlay(1).X1, Geometry().PointToX(152));
    QTest::mouseRelease(&Surface(), Qt::LeftButton, Qt::NoModifier, {400, 100});
    EXPECT_FALSE(S().DoubleClicked);
}

TEST_F(ChartPointer, splitDragIsHeldBetweenFifthAndFourFifths) {
    // Row 203 lies between the spectrum, which ends at 170, and the waterfall, which starts at
    // 205, so a press there starts a split drag.
    QTest::mousePress(&Surface(), Qt::LeftButton, Qt::NoModifier, {300, 203});
    EXPECT_TRUE(S().SplitDragging);
    EXPECT_EQ(Pointer(), Qt::SizeVerCursor);
    struct Case {
        int y;
        float fraction;
    };
    // The fraction is y / 400 held between 0.2 and 0.8: 240 gives 0.6, 40 gives 0.1, which is
    // raised to 0.2, and 360 gives 0.9, which is cut to 0.8.
    for (const Case& c : {Case{240, 0.6f}, {-50, 0.2f}, {40, 0.2f}, {1000, 0.8f}, {360, 0.8f}}) {
        QTest::mouseMove(&Surface(), {300, c.y});
        EXPECT_FLOAT_EQ(chart->SplitFraction(), c.fraction) << c.y;
    }
    QTest::mouseMove(&Surface(), {300, 300});
    // A fraction of 0.75 puts the split at row 300, and the waterfall's left axis is redrawn from
    // there, reaching row 304.
    EXPECT_EQ(Geometry().SplitY, 300);
    EXPECT_EQ(Pixel(39, 304), kWhite);  // the waterfall frame moved with it
    EXPECT_EQ(Pointer(), Qt::SizeVerCursor);
    QTest::mouseRelease(&Surface(), Qt::LeftButton, Qt::NoModifier, {300, 300});
    EXPECT_FALSE(S().SplitDragging);
    EXPECT_EQ(Pointer(), std::nullopt);
}

TEST_F(ChartPointer, toolTipsReadBothPanes) {
    // Row 10 reads -30 dB and row 170 reads -90 dB, while x 300 gives point 152 at 4.75 MHz.
    Hover({300, 10});
    EXPECT_EQ(Surface().toolTip(), QString("4.750.000, -30 dB"));
    Hover({300, 170});
    EXPECT_EQ(Surface().toolTip(), QString("4.750.000, -90 dB"));
    EXPECT_EQ(Pointer(), std::nullopt);

    // A byte written straight into the waterfall image; byte 45 reads -87 dB here, as it does in
    // the label of a scan filled with 45.
    S().WaterfallImage.setData(152, 12, 45);
    S().LineCount = 500;
    S().ScrollOffset = 10;
    // 207 - 205 = 2 rows into the pane, plus ScrollOffset 10, gives image row 12.
    Hover({300, 207});  // image row 12
    EXPECT_EQ(Surface().toolTip(), QString("4.750.000, -87 dB"));
    EXPECT_TRUE(S().PointerOverWaterfall);
    EXPECT_EQ(S().PointerRow, 12);

    Hover({300, 190});  // between the panes
    EXPECT_EQ(Surface().toolTip(), QString());
    EXPECT_FALSE(S().PointerOverWaterfall);
}

// 160 rows for 60 dB: from -30 dB at the top, each row down is 0.375 dB
// lower. The read-out rounds to the nearest dB, halves to even.
TEST_F(ChartPointer, toolTipRoundsFractionalDbToNearestHalvesToEven) {
    struct Case {
        int y;
        const char* dB;
    };
    // Row y lies (y - 10) * 0.375 dB below -30. Row 30 is 20 rows down, giving -37.5, which rounds
    // to even -38; row 70 gives -52.5, which rounds to -52.
    for (const Case& c : {Case{11, "-30"},     // -30.375
                          Case{12, "-31"},     // -30.75
                          Case{30, "-38"},     // -37.5
                          Case{70, "-52"}}) {  // -52.5
        Hover({300, c.y});
        EXPECT_EQ(Surface().toolTip(), QString("4.750.000, %1 dB").arg(c.dB)) << c.y;
    }
}

TEST_F(ChartPointer, pointerShapesShowWhatCanBeGrabbed) {
    // Up to 4 pixels right of the marker line the pointer turns into a horizontal resize shape and
    // the tool tip is cleared; at 5 pixels the read-out comes back.
    const int markerX = Surface().Overlay(1).X1;
    Hover({markerX + 4, 100});
    EXPECT_EQ(Pointer(), Qt::SizeHorCursor);
    EXPECT_EQ(Surface().toolTip(), QString());
    Hover({markerX + 5, 100});
    EXPECT_EQ(Pointer(), std::nullopt);
    EXPECT_FALSE(Surface().toolTip().isEmpty());
    // Row 196 is in the split's grab band and 195 is not.
    Hover({300, 196});
    EXPECT_EQ(Pointer(), Qt::SizeVerCursor);
    Hover({300, 195});
    EXPECT_EQ(Pointer(), std::nullopt);
}

TEST_F(ChartPointer, losingFocusRestoresPointerAndForgetsWaterfall) {
    Hover({300, 300});
    ASSERT_TRUE(S().PointerOverWaterfall);
    // The shape is set by hand, so the focus-out must clear it as well as PointerOverWaterfall.
    ScreenPointer::Set(Qt::SizeVerCursor);
    QFocusEvent focusOut(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(&Surface(), &focusOut);
    EXPECT_FALSE(S().PointerOverWaterfall);
    EXPECT_EQ(Pointer(), std::nullopt);
}

TEST_F(ChartPointer, spectrumOnlyChartHasNoWaterfallReadoutOrSplit) {
    // With display type 0 no row counts as waterfall, and neither hovering nor pressing finds a
    // split handle.
    chart->setDisplayType(0);
    for (int y = 0; y < 400; y += 3) {
        Hover({300, y});
        ASSERT_FALSE(S().PointerOverWaterfall) << y;
        ASSERT_NE(Pointer(), Qt::SizeVerCursor) << y;
    }
    QTest::mousePress(&Surface(), Qt::LeftButton, Qt::NoModifier, {300, 399});
    EXPECT_FALSE(S().SplitDragging);
    QTest::mouseRelease(&Surface(), Qt::LeftButton, Qt::NoModifier, {300, 399});
}

TEST_F(ChartPointer, shortMarkerFrequencyUsesShortForm) {
    chart->setRXFreq(Hz(500'000));
    chart->SetData(Scan(320, 45));
    chart->setMarkerEn(true);
    // Below 1 MHz the frequency is written in its short form, 500.000.
    EXPECT_EQ(ChartProbe::MarkerLabel(*chart).text(), QString("500.000  -87dB"));
}

// The main window gives the receiver frequency before the new range; the
// read-out must still come from the point at the marker's frequency.
TEST_F(ChartPointer, markerReadsItsOwnPointAfterTheRangeMovesUnderIt) {
    chart->setMarkerEn(true);
    chart->setRXFreq(Hz(145'000'000));
    chart->setDataResolution(Hz(12'500));
    chart->setScanStart(Hz(144'000'000));
    chart->setScanStop(Hz(146'000'000));
    // 161 points cover 144 to 146 MHz at 12.5 kHz. Point 80 is 144 MHz + 80 * 12,500 Hz = 145 MHz,
    // and it alone holds a different byte.
    QByteArray scan = Scan(161, 20);
    scan[80] = static_cast<char>(84);  // 145 MHz is point 80
    chart->SetData(scan);
    chart->Refresh();
    EXPECT_EQ(S().MarkerIndex, 80);
    EXPECT_EQ(ChartProbe::MarkerLabel(*chart).text(), QString("145.000.000  -48dB"));
}
