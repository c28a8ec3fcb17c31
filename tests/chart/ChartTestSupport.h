#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <memory>

#include "TestClock.h"
#include "chart/ScreenPointer.h"
#include "chart/ctlChartSpectrum.h"
#include "utilities/Clock.h"

// Reaches the chart's inner state and its private clock and scroll handlers.
struct ChartProbe {
    static ChartState& State(ctlChartSpectrum& c) { return c.s_; }
    static ChartSurface& Surface(ctlChartSpectrum& c) { return *c.Picture1; }
    static QLabel& MarkerLabel(ctlChartSpectrum& c) { return *c.lblMarker; }
    static QScrollBar& Bar(ctlChartSpectrum& c) { return *c.VScroll1; }
    static QTimer& Timer(ctlChartSpectrum& c) { return *c.Timer1; }
    static QString StatusText(ctlChartSpectrum& c) { return c.statusPanel1_->text(); }
    static void Tick(ctlChartSpectrum& c) { c.Timer1_Timer(); }
    static void Advance(ctlChartSpectrum& c, float t) { c.AdvanceWaterfall(t); }
    static ChartGeometry Geometry(ctlChartSpectrum& c) { return c.Geometry(); }
    static void DragThumb(ctlChartSpectrum& c, int value) { c.VScroll1_Scroll(value); }
};

namespace chart_test {

inline const QRgb kWhite = qRgb(255, 255, 255);
inline const QRgb kGrey = qRgb(127, 127, 127);
inline const QRgb kRed = qRgb(255, 0, 0);
inline const QRgb kYellow = qRgb(255, 255, 0);
inline const QRgb kBlack = qRgb(0, 0, 0);

inline FrequencyHz Hz(std::int64_t hz) {
    return FrequencyHz::FromWholeHz(hz);
}

// A chart on a stopped test clock, shown at a chosen size (default 600 x 400).
class ChartTest : public ::testing::Test {
  protected:
    TestClock clock{QDateTime(QDate(2026, 1, 1), QTime(12, 0, 3)), false};
    std::unique_ptr<ctlChartSpectrum> chart;

    void SetUp() override { Make(600, 400); }
    void TearDown() override {
        chart.reset();
        ScreenPointer::Set(std::nullopt);
    }

    void Make(int width, int height) {
        chart = std::make_unique<ctlChartSpectrum>(clock);
        chart->resize(width, height);
        chart->show();
    }

    ChartState& S() { return ChartProbe::State(*chart); }
    ChartSurface& Surface() { return ChartProbe::Surface(*chart); }
    const QImage& Image() { return Surface().Image(); }
    QRgb Pixel(int x, int y) { return Image().pixel(x, y); }
    ChartGeometry Geometry() { return ChartProbe::Geometry(*chart); }

    // Rows of column x, from top to bottom, that hold the colour.
    std::vector<int> RowsWithColour(int x, int fromRow, int toRow, QRgb colour) {
        std::vector<int> rows;
        for (int y = fromRow; y <= toRow; ++y) {
            if (Pixel(x, y) == colour) {
                rows.push_back(y);
            }
        }
        return rows;
    }

    // Every pixel of every column of the history image set to the row's byte.
    void FillHistory(int lines, std::uint8_t (*level)(int row)) {
        for (int y = 0; y < lines; ++y) {
            std::fill_n(S().WaterfallImage.Row(y), S().ImageWidth, level(y));
        }
        S().LineCount = lines;
    }

    static QByteArray Scan(int length, std::uint8_t level) {
        return QByteArray(length, static_cast<char>(level));
    }

    // A pointer move without buttons, as the window system delivers it.
    void Hover(QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, Surface().mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&Surface(), &move);
    }
};

}  // namespace chart_test
