// Frames, scales and labels of the chart, and the places of the receiver line
// and the marker.
#include <QLabel>
#include <algorithm>
#include <cmath>
#include <vector>

#include "chart/ctlChartSpectrum.h"
#include "utilities/GeneralUtilities.h"
#include "utilities/Rounding.h"

namespace {

struct TickIntervals {
    int minor;
    int major;
};

// The minor and major tick spacings, in the units of LinePeriod, widen as Update grows; e.g.
// Update 7 gives ticks every 60 and labels every 300.
TickIntervals TimeTickIntervals(std::int32_t update) {
    if (update < 2) {
        return {10, 60};
    }
    if (update < 5) {
        return {60, 120};
    }
    if (update < 10) {
        return {60, 300};
    }
    if (update < 30) {
        return {300, 600};
    }
    if (update < 60) {
        return {300, 1800};
    }
    return {600, 1800};
}

// 0 when the scale is too cramped for any dB labels.
int DbStep(double pixelsPer10dB) {
    // E.g. 20 pixels per 10 dB labels every 10 dB; 5 pixels labels every 30 dB.
    if (pixelsPer10dB > 15) {
        return 10;
    }
    if (pixelsPer10dB > 7) {
        return 20;
    }
    if (pixelsPer10dB > 3) {
        return 30;
    }
    return 0;
}

// A 1, 2, 5 series step of at least the raw step's leading digit.
double FrequencyStep(double rawStep) {
    // Splits rawStep into a mantissa m in [1, 10) times 10^e, with the corrections pulling m back
    // in range when floor(log10) lands one off. E.g. 2.3e6 gives m 2.3 and a step of 5e6, while
    // exactly 2e6 stays 2e6.
    int e = static_cast<int>(std::floor(std::log10(rawStep)));
    double m = rawStep / std::pow(10.0, e);
    if (m >= 10.0) {
        m /= 10.0;
        ++e;
    } else if (m < 1.0) {
        m *= 10.0;
        --e;
    }
    const double unit = std::pow(10.0, e);
    if (m > 5.0) {
        return 10.0 * unit;
    }
    if (m > 2.0) {
        return 5.0 * unit;
    }
    if (m > 1.0) {
        return 2.0 * unit;
    }
    return unit;
}

}  // namespace

void ctlChartSpectrum::DrawAxes() {
    DrawAxesAndKeep(false);
    // A Refresh normally follows and shows both at once.
    Picture1->ShowWhenIdle();
}

void ctlChartSpectrum::Redraw(Showing showing) {
    DrawAxesAndKeep(true);
    const bool drawn = DrawData();
    Picture1->FlushPendingClear();
    if (drawn && showing == Showing::Now) {
        Picture1->ShowNow();
    } else {
        Picture1->ShowWhenIdle();
    }
}

void ctlChartSpectrum::DrawAxesAndKeep(bool keepInteriors) {
    Picture1->MatchSize();
    const ChartGeometry g = Geometry();
    // An invalid geometry draws nothing, not even the clear.
    if (!g.Valid()) {
        return;
    }
    if (keepInteriors) {
        // Refresh paints every pixel of the plot interiors; whatever it
        // leaves unpainted is cleared afterwards.
        std::vector<QRect> interiors{QRect(g.PlotLeft, g.PlotTop + 1, g.PlotRight - g.PlotLeft,
                                           g.SpectrumBottom - g.PlotTop)};
        if (s_.DisplayType == 1) {
            interiors.emplace_back(g.PlotLeft, g.WaterfallTop, g.PlotWidth,
                                   g.WaterfallBottom - g.WaterfallTop);
        }
        Picture1->ClearAround(interiors);
    } else {
        Picture1->Clear();
    }
    DrawSpectrumFrame(g);
    DrawDbScale(g);
    if (s_.DisplayType == 1) {
        DrawWaterfallFrame(g);
        // Minor ticks come first, 5 pixels long and unlabelled, then majors 6 long with time
        // labels, so majors overdraw minors where both fall.
        if (g.LinePeriod > 0) {
            const TickIntervals intervals = TimeTickIntervals(s_.Update);
            DrawTimeTicks(g, intervals.minor, 5, false);
            DrawTimeTicks(g, intervals.major, 6, true);
        }
    }
    // The overlays are placed only when the scale was drawn, i.e. the scan span is positive and
    // there is room for a label.
    if (DrawFrequencyScale(g)) {
        PlaceReceiverLine(g);
        PlaceMarkerOnAxes(g);
    }
}

void ctlChartSpectrum::DrawSpectrumFrame(const ChartGeometry& g) {
    // The frame lies one pixel outside the plot, in the axis colour on the left and bottom and the
    // grid colour on the top and right.
    const int left = g.PlotLeft - 1;
    const int bottom = g.SpectrumBottom + 1;
    Picture1->Line(left, bottom, left, g.PlotTop, s_.AxisColour);
    Picture1->Line(left, bottom, g.PlotRight, bottom, s_.AxisColour);
    Picture1->Line(left, g.PlotTop, g.PlotRight, g.PlotTop, s_.GridColour);
    Picture1->Line(g.PlotRight, g.PlotTop, g.PlotRight, bottom, s_.GridColour);
}

void ctlChartSpectrum::DrawDbScale(const ChartGeometry& g) {
    if (s_.dBSpan <= 0) {
        return;
    }
    // E.g. 200 pixels for a 100 dB span is 20 pixels per 10 dB; the 64-bit product keeps large
    // heights from overflowing.
    const double pixelsPer10dB =
        static_cast<double>(static_cast<std::int64_t>(g.SpectrumBottom - g.PlotTop) * 10) /
        s_.dBSpan;
    const int step = DbStep(pixelsPer10dB);
    if (step == 0) {
        return;
    }
    for (int i = 0; i <= s_.dBSpan; i += step) {
        // i counts up from the bottom: i 0 is SpectrumBottom at dBStart, and i = dBSpan is
        // PlotTop.
        const auto y = static_cast<int>(Rounding::HalfEven(
            static_cast<double>(g.PlotTop - g.SpectrumBottom) * i / s_.dBSpan + g.SpectrumBottom));
        Picture1->Line(g.PlotLeft - 5, y, g.PlotLeft - 1, y, s_.AxisColour);
        const int dB = s_.dBStart + i;
        // Non-negative values get a leading space, the width of the minus sign on negative ones.
        const QString label = dB < 0 ? QString::number(dB) : QStringLiteral(" %1").arg(dB);
        Picture1->Text(s_.LeftMargin - 35, y - 8, label, s_.AxisColour);
    }
}

void ctlChartSpectrum::DrawWaterfallFrame(const ChartGeometry& g) {
    const int left = g.PlotLeft - 1;
    const int top = g.WaterfallTop - 1;
    Picture1->Line(left, g.WaterfallBottom, left, top, s_.AxisColour);
    Picture1->Line(left, top, g.PlotRight, top, s_.AxisColour);
    Picture1->Line(left, g.WaterfallBottom, g.PlotRight, g.WaterfallBottom, s_.GridColour);
    Picture1->Line(g.PlotRight, top, g.PlotRight, g.WaterfallBottom + 1, s_.GridColour);
}

void ctlChartSpectrum::DrawTimeTicks(const ChartGeometry& g, int interval, int tickLength,
                                     bool labelled) {
    // An interval of half a line period or less rounds to 0 rows and draws no ticks.
    const auto rowsPerInterval =
        static_cast<int>(Rounding::HalfEven(static_cast<double>(interval) / g.LinePeriod));
    if (rowsPerInterval < 1) {
        return;
    }
    // E.g. top time 1000, interval 300 and LinePeriod 2 give r 100, so the first tick is 50 rows
    // below WaterfallTop and the next ones follow every 150 rows.
    const double topTime = static_cast<double>(Rounding::HalfEven(g.RowTime(g.WaterfallTop)));
    const double r = topTime - std::floor(topTime / interval) * interval;
    auto y = static_cast<int>(g.WaterfallTop + Rounding::HalfEven(r / g.LinePeriod));
    while (y < g.WaterfallBottom) {
        Picture1->Line(g.PlotLeft - tickLength, y, g.PlotLeft - 1, y, s_.AxisColour);
        if (labelled) {
            Picture1->Text(s_.LeftMargin - 40, y - 8,
                           GeneralUtilities::FormatTime(g.RowTime(y), false), s_.AxisColour);
        }
        y += rowsPerInterval;
    }
}

bool ctlChartSpectrum::DrawFrequencyScale(const ChartGeometry& g) {
    if (s_.ScanStop <= s_.ScanStart) {
        return false;
    }
    // One label per 120 pixels of plot width, rounded half to even; e.g. 600 pixels give 5, and 60
    // pixels or fewer give none.
    const auto labels = Rounding::HalfEven(g.PlotWidth / 120.0);
    if (labels < 1) {
        return false;
    }
    // E.g. a 10 MHz span with 5 labels is a raw step of 2 MHz, which FrequencyStep keeps.
    const double rawStep = (s_.ScanStop - s_.ScanStart).Hz() / static_cast<double>(labels);
    const FrequencyHz step = FrequencyHz::FromHz(FrequencyStep(rawStep));
    if (step.Ticks() <= 0) {
        return false;
    }
    // The first multiple of step above ScanStart - 1 Hz; e.g. with a 2 MHz step, a 4 MHz start
    // gives 4 MHz and a 4.5 MHz start gives 6 MHz.
    const std::int64_t first =
        Rounding::FloorDiv((s_.ScanStart - FrequencyHz::FromWholeHz(1)).Ticks(), step.Ticks()) + 1;
    FrequencyHz f = step * first;
    const int width = Picture1->width();
    bool drewLabel = false;
    int previousEnd = 0;
    while (f <= s_.ScanStop) {
        const auto x = static_cast<std::int16_t>(g.FrequencyToX(f));
        Picture1->Line(x, g.SpectrumBottom + 4, x, g.SpectrumBottom, s_.AxisColour);
        if (s_.DisplayType == 1) {
            Picture1->Line(x, g.WaterfallTop - 4, x, g.WaterfallTop, s_.AxisColour);
        }
        // Labels start 35 pixels left of their tick, clamped at 0. A label within 80 pixels of the
        // right edge is moved to start at width - 80, but no closer than 10 pixels past the end
        // that the previous Text call returned.
        int left = std::max(x - 35, 0);
        if (width - left < 80) {
            left = width - 80;
            if (drewLabel && left < previousEnd + 10) {
                left = previousEnd + 10;
            }
        }
        previousEnd = Picture1->Text(left, g.SpectrumBottom + 10,
                                     GeneralUtilities::FormatFrequency(f), s_.AxisColour);
        drewLabel = true;
        f += step;
    }
    return true;
}

void ctlChartSpectrum::PlaceReceiverLine(const ChartGeometry& g) {
    // Overlay 2 is the receiver line, hidden while RXFreq lies outside the scan. Otherwise it runs
    // from PlotTop down to WaterfallBottom with the waterfall, or down to SpectrumBottom without
    // it.
    OverlayLine line = Picture1->Overlay(2);
    if (s_.RXFreq < s_.ScanStart || s_.RXFreq > s_.ScanStop) {
        line.Visible = false;
        Picture1->SetOverlay(2, line);
        return;
    }
    int x = g.FrequencyToX(s_.RXFreq);
    // An x at or left of PlotLeft is moved to PlotLeft + 1.
    if (x <= g.PlotLeft) {
        x = g.PlotLeft + 1;
    }
    line.X1 = x;
    line.Y1 = g.PlotTop;
    line.X2 = x;
    line.Y2 = s_.DisplayType == 1 ? g.WaterfallBottom : g.SpectrumBottom;
    line.Colour =
        QColor(GeneralUtilities::Red(s_.GridColour), GeneralUtilities::Green(s_.GridColour),
               GeneralUtilities::Blue(s_.GridColour));
    line.Visible = true;
    Picture1->SetOverlay(2, line);
}

void ctlChartSpectrum::PlaceMarkerOnAxes(const ChartGeometry& g) {
    // A disabled marker leaves overlay 1 and the label as they were; nothing here hides them.
    if (!s_.MarkerEn) {
        return;
    }
    int x = g.FrequencyToX(s_.MarkerFreq);
    if (x <= g.PlotLeft) {
        x = g.PlotLeft + 1;
    }
    OverlayLine line = Picture1->Overlay(1);
    line.X1 = x;
    line.X2 = x;
    // The line starts below the label, which sits at PlotTop.
    line.Y1 = g.PlotTop + lblMarker->height();
    line.Y2 = g.SpectrumBottom;
    Picture1->SetOverlay(1, line);

    const int w = lblMarker->width();
    // The label is centred on the line, then pushed inside the plot; one wider than the plot ends
    // up flush with PlotRight.
    int left = x - w / 2;
    if (left < g.PlotLeft) {
        left = g.PlotLeft;
    }
    if (left + w > g.PlotRight) {
        left = g.PlotRight - w;
    }
    lblMarker->move(left, g.PlotTop);
}
