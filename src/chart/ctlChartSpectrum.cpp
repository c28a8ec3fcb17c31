/*
 * Holds the chart's state s_ and turns property changes and data into it. Scan range and
 * resolution setters recompute points, arrays and screen resolution through RecalcPoints, clear
 * the history and refresh the scroll bar; SetData writes each scan into the trace and the newest
 * waterfall row. The constructor builds the surface, marker label, history scroll bar, status bar
 * and 200 ms line clock, and Geometry derives positions from s_ and the surface size.
 */
#include "chart/ctlChartSpectrum.h"

#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/ScreenPointer.h"
#include "utilities/Clock.h"
#include "utilities/GeneralUtilities.h"
#include "utilities/Rounding.h"

namespace {

// The scan start and stop setters ignore values outside this range, and the resolution setter
// values finer than the last.
const FrequencyHz kLowestScanFrequency = FrequencyHz::FromWholeHz(-5'000'000);
const FrequencyHz kHighestScanFrequency = FrequencyHz::FromWholeHz(3'500'000'000);
const FrequencyHz kFinestDataResolution = FrequencyHz::FromWholeHz(500);

// The first multiple of period after t, as a whole second of the day.
float NextMultipleAfter(float t, float period) {
    // E.g. t 1234.5, period 10 gives 1240; t 86395 gives 86400, which wraps to 0.
    const double next = (std::floor(static_cast<double>(t) / period) + 1.0) * period;
    return static_cast<float>(Rounding::HalfEven(next) % 86400);
}

// Saturates, so that a frequency far outside the scan never wraps round to a
// point of it.
std::int32_t PointOf(FrequencyHz f, FrequencyHz start, FrequencyHz resolution) {
    // The ratio of tick counts does not depend on the tick unit: 1500 Hz above start at 500 Hz per
    // point gives point 3.
    const std::int64_t point = Rounding::HalfEven(static_cast<double>((f - start).Ticks()) /
                                                  static_cast<double>(resolution.Ticks()));
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        point, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

ctlChartSpectrum::ctlChartSpectrum(Clock& clock, QWidget* parent) : QWidget(parent), clock_(clock) {
    // Overlay 1 is the green marker line and 3 the white played row; both start hidden, as Visible
    // defaults to false.
    Picture1 = new ChartSurface(*this, this);
    OverlayLine marker;
    marker.Colour = QColor(0, 255, 0);
    Picture1->SetOverlay(1, marker);
    OverlayLine played;
    played.Colour = Qt::white;
    Picture1->SetOverlay(3, played);
    lblMarker = new QLabel(Picture1);
    lblMarker->setAutoFillBackground(true);
    QPalette labelColours = lblMarker->palette();
    labelColours.setColor(QPalette::Window, Qt::black);
    labelColours.setColor(QPalette::WindowText, Qt::white);
    lblMarker->setPalette(labelColours);
    lblMarker->hide();
    VScroll1 = new QScrollBar(Qt::Vertical, Picture1);
    // Without tracking, valueChanged comes only once a drag ends, while sliderMoved drives the
    // view during it.
    VScroll1->setTracking(false);
    VScroll1->hide();
    connect(VScroll1, &QScrollBar::valueChanged, this, &ctlChartSpectrum::VScroll1_Change);
    connect(VScroll1, &QScrollBar::sliderMoved, this, &ctlChartSpectrum::VScroll1_Scroll);
    Timer1 = new QTimer(this);
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, &ctlChartSpectrum::Timer1_Timer);
    Timer1->start();

    StatusBar1 = new QStatusBar(this);
    statusPanel1_ = new QLabel(StatusBar1);
    StatusBar1->addWidget(statusPanel1_, 1);
    StatusBar1->hide();
    statusPanel1_->setText(QStringLiteral("Initialising"));

    // The history image exists before the first line is scheduled on a 10 s boundary, and
    // RecalcPoints sizes the point arrays before Enabled is set.
    s_.WaterfallImage.Create(s_.ImageWidth, s_.ImageHeight);
    s_.NextLineTime = NextMultipleAfter(clock_.SecondsOfDay(), 10.0f);
    lblMarker->move(lblMarker->x(), s_.TopMargin);
    RecalcPoints();
    s_.Enabled = true;
}

ctlChartSpectrum::~ctlChartSpectrum() {
    s_.WaterfallImage.Destroy();
}

ChartGeometry ctlChartSpectrum::Geometry(ChartGeometry::Use use) const {
    return ChartGeometry(s_, Picture1->width(), Picture1->height(), use);
}

void ctlChartSpectrum::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UserControl_Resize();
}

void ctlChartSpectrum::UserControl_Resize() {
    const QRect inner = contentsRect();
    // A zero contents height keeps the surface's current height.
    Picture1->setGeometry(inner.x(), inner.y(), inner.width(),
                          inner.height() > 0 ? inner.height() : Picture1->height());
    UpdateScreenResolution();
    const auto rows = Picture1->height() - s_.TopMargin - s_.AxisGap;
    // The view is pulled back so it does not run past the oldest line: 300 lines, 200 rows and
    // offset 150 give 100.
    if (s_.ScrollOffset >= 0 && s_.ScrollOffset + rows > s_.LineCount) {
        s_.ScrollOffset = std::max(0, s_.LineCount - rows);
    }
    Redraw();
    UpdateScrollBar();
}

void ctlChartSpectrum::UpdateScreenResolution() {
    // Hz per plot column, the span widened by CentrePoints extra points: 1 MHz over 500 columns
    // gives 2 kHz; a plot under one column wide gives zero.
    const auto w = Rounding::HalfEven(Picture1->width() - s_.RightMargin - s_.LeftMargin);
    if (w < 1) {
        s_.ScreenResolution = FrequencyHz();
        return;
    }
    const FrequencyHz span = s_.ScanStop - s_.ScanStart + s_.DataResolution * s_.CentrePoints;
    s_.ScreenResolution = FrequencyHz::FromTicks(
        Rounding::HalfEven(static_cast<double>(span.Ticks()) / static_cast<double>(w)));
}

void ctlChartSpectrum::RecalcPoints() {
    // Points include both ends: 100 kHz at 500 Hz gives 201. The arrays get two more entries, as
    // AgePeaks reads up to index PointCount and DrawTrace up to PointCount + 1.
    s_.PointCount = static_cast<std::int32_t>(
        Rounding::HalfEven(static_cast<double>((s_.ScanStop - s_.ScanStart).Ticks()) /
                               static_cast<double>(s_.DataResolution.Ticks()) +
                           1.0));
    const auto entries = static_cast<std::size_t>(std::max(0, s_.PointCount + 2));
    s_.TraceData.assign(entries, 0);
    s_.PeakData.assign(entries, 0);
    s_.PeakAge.assign(entries, 0);
    s_.CentrePoints = s_.PointCount <= 320 ? 1 : 0;
    UpdateScreenResolution();
    // The marker keeps its frequency across a new range, so its read-out
    // must keep following the level at that frequency, not at point 0.
    s_.MarkerIndex = PointOf(s_.MarkerFreq, s_.ScanStart, s_.DataResolution);
    DrawAxes();
}

void ctlChartSpectrum::ClearHistory() {
    s_.WaterfallImage.Clear();
    s_.LineCount = 0;
}

void ctlChartSpectrum::setPlayback(bool value) {
    s_.Playback = value;
    // In playback lines come from SetPlaybackTime, so the clock stops; the history starts empty
    // either way.
    if (value) {
        Timer1->stop();
    } else if (Timer1->interval() > 0) {
        Timer1->start();
    }
    ClearHistory();
    s_.PlayRow = 0;
}

void ctlChartSpectrum::setDisplayType(std::int16_t value) {
    if (value == s_.DisplayType) {
        return;
    }
    s_.DisplayType = value;
    Redraw();
    // The history bar belongs to the waterfall pane and goes with it.
    UpdateScrollBar();
}

void ctlChartSpectrum::setScanStart(FrequencyHz value) {
    if (value == s_.ScanStart || value < kLowestScanFrequency || value > kHighestScanFrequency) {
        return;
    }
    s_.ScanStart = value;
    // The stop stays at least one resolution step above the start, no higher than the highest
    // frequency.
    if (s_.ScanStop < s_.ScanStart + s_.DataResolution) {
        s_.ScanStop = std::min(s_.ScanStart + s_.DataResolution, kHighestScanFrequency);
    }
    RecalcPoints();
    ClearHistory();
    UpdateScrollBar();
}

void ctlChartSpectrum::setScanStop(FrequencyHz value) {
    if (value == s_.ScanStop || value < kLowestScanFrequency || value > kHighestScanFrequency) {
        return;
    }
    s_.ScanStop = value;
    // Likewise the start is pulled below a stop that comes too close, no lower than the lowest
    // frequency.
    if (s_.ScanStop < s_.ScanStart + s_.DataResolution) {
        s_.ScanStart = std::max(s_.ScanStop - s_.DataResolution, kLowestScanFrequency);
    }
    RecalcPoints();
    ClearHistory();
    UpdateScrollBar();
}

void ctlChartSpectrum::setUpdate(std::int32_t value) {
    if (value <= 0) {
        return;
    }
    // The image is rescaled by old over new period to keep its time span: 2 s to 1 s gives ratio
    // 2, doubling lines and offset up to the image height.
    s_.WaterfallImage.Resize(static_cast<float>(s_.Update) / static_cast<float>(value));
    const double ratio = static_cast<double>(s_.Update) / value;
    s_.LineCount = static_cast<std::int32_t>(
        std::min<std::int64_t>(Rounding::HalfEven(ratio * s_.LineCount), s_.ImageHeight));
    // Like the line count, the offset is kept within the image: a ratio of two
    // far-apart periods would otherwise wrap it round.
    s_.ScrollOffset = static_cast<std::int32_t>(
        std::min<std::int64_t>(Rounding::HalfEven(ratio * s_.ScrollOffset), s_.ImageHeight));
    s_.Update = value;
    s_.NextLineTime = s_.Playback
                          ? s_.PlaybackTime
                          : NextMultipleAfter(clock_.SecondsOfDay(), static_cast<float>(s_.Update));
    UserControl_Resize();
    // A line clock interval stays within what a window timer accepts.
    Timer1->setInterval(static_cast<int>(
        std::clamp<std::int64_t>(static_cast<std::int64_t>(value) * 500, 1, 65535)));
}

void ctlChartSpectrum::setDataResolution(FrequencyHz value) {
    if (value < kFinestDataResolution) {
        return;
    }
    s_.DataResolution = value;
    RecalcPoints();
}

void ctlChartSpectrum::SetData(const QByteArray& arrD) {
    // A scan longer than the arrays is dropped whole.
    if (arrD.size() > s_.PointCount + 2) {
        return;
    }
    std::uint8_t* newest = s_.WaterfallImage.Row(0);
    // The first scan after a line starts clears the newest row; later scans in that period only
    // raise its levels. In playback each scan clears it.
    if (s_.LinePending || s_.Playback) {
        std::fill(newest, newest + s_.ImageWidth, std::uint8_t{0});
        s_.LinePending = false;
    }
    const auto* levels = reinterpret_cast<const std::uint8_t*>(arrD.constData());
    const auto count = static_cast<std::int32_t>(arrD.size());
    for (std::int32_t i = 0; i < count; ++i) {
        s_.TraceData[static_cast<std::size_t>(i)] = levels[i];
        if (i < s_.ImageWidth && levels[i] > newest[i]) {
            newest[i] = levels[i];
        }
    }
    // Rounded to whole seconds; AdvanceWaterfall measures silence from it.
    s_.LastDataTime = static_cast<std::int32_t>(
        Rounding::HalfEven(s_.Playback ? s_.PlaybackTime : clock_.SecondsOfDay()));
}

void ctlChartSpectrum::setPeak(bool value) {
    // Peaks restart from zero when turned on, so values held from before do not show.
    if (value && !s_.Peak) {
        const auto n = static_cast<std::ptrdiff_t>(std::max(0, s_.PointCount));
        std::fill(s_.PeakData.begin(), s_.PeakData.begin() + n, std::uint8_t{0});
        std::fill(s_.PeakAge.begin(), s_.PeakAge.begin() + n, 0);
    }
    s_.Peak = value;
}

void ctlChartSpectrum::setPalette(std::int16_t value) {
    s_.Palette = value;
    // dBStart -100, dBOffset -120 and span 40 give lo 20: byte 30 maps to round(10 × 256 / 40) =
    // 64, bytes to 20 to 0, from 60 to 255. A span of 0 never reaches the division.
    const int lo = s_.dBStart - s_.dBOffset;
    const int hi = lo + s_.dBSpan;
    for (int i = 0; i < 256; ++i) {
        int level = 255;
        if (i <= lo) {
            level = 0;
        } else if (i < hi) {
            level = static_cast<int>(std::min<std::int64_t>(
                Rounding::HalfEven(static_cast<double>(i - lo) * 256.0 / s_.dBSpan), 255));
        }
        s_.WaterfallImage.setPalette(
            static_cast<std::int16_t>(i),
            GeneralUtilities::PaletteColour(static_cast<std::uint8_t>(level), s_.Palette));
    }
    Refresh();
}

void ctlChartSpectrum::setMarkerEn(bool bValue) {
    s_.MarkerEn = bValue;
    s_.MarkerFreq = s_.RXFreq;
    s_.MarkerIndex = PointOf(s_.RXFreq, s_.ScanStart, s_.DataResolution);
    UpdateMarkerLabel();

    // The marker starts on the receiver line below the label; the label centres on it but stays
    // between the margins.
    const OverlayLine& receiver = Picture1->Overlay(2);
    OverlayLine marker = Picture1->Overlay(1);
    marker.X1 = receiver.X1;
    marker.X2 = receiver.X1;
    marker.Y1 = receiver.Y1 + lblMarker->height();
    marker.Y2 = receiver.Y2;
    marker.Visible = bValue;
    Picture1->SetOverlay(1, marker);

    lblMarker->setVisible(bValue);
    int left = marker.X1 - lblMarker->width() / 2;
    left = std::max(left, s_.LeftMargin - 1);
    if (left + lblMarker->width() > Picture1->width() - s_.RightMargin) {
        left = Picture1->width() - s_.RightMargin - lblMarker->width();
    }
    lblMarker->move(left, s_.TopMargin);
}

void ctlChartSpectrum::setRXFreq(FrequencyHz Freq) {
    s_.RXFreq = Freq;
    s_.MarkerFreq = Freq;
    // The marker follows the receiver frequency.
    s_.MarkerIndex = PointOf(Freq, s_.ScanStart, s_.DataResolution);
    DrawAxes();
}

void ctlChartSpectrum::setSplitFraction(float val) {
    s_.SplitFraction = val;
    Redraw();
    UpdateScrollBar();
}
