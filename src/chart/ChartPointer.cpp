// Pointer handling on the drawing surface: marker placement and drag, the
// split drag, pointer shapes, tool tips and the marker read-out.
#include <QLabel>
#include <QToolTip>
#include <algorithm>
#include <cstdlib>

#include "chart/ScreenPointer.h"
#include "chart/ctlChartSpectrum.h"
#include "utilities/GeneralUtilities.h"
#include "utilities/Rounding.h"

namespace {

// The marker is grabbed when the pointer is within 4 pixels of it on either side, because the test
// is strict.
constexpr int kGrabDistance = 5;

}  // namespace

void ctlChartSpectrum::UpdateMarkerLabel() {
    // TraceData holds PointCount + 2 entries, so this range check keeps the index within the
    // vector.
    if (s_.MarkerIndex < 0 || s_.MarkerIndex > s_.PointCount) {
        return;
    }
    // The trace byte plus dBOffset is the level in dB. This uses the same offset that LevelToRow
    // applies before subtracting dBStart.
    const int level = s_.TraceData[static_cast<std::size_t>(s_.MarkerIndex)] + s_.dBOffset;
    lblMarker->setText(GeneralUtilities::FormatFrequency(s_.MarkerFreq) + QStringLiteral("  ") +
                       QString::number(level) + QStringLiteral("dB"));
    lblMarker->adjustSize();
}

void ctlChartSpectrum::CentreLabelOn(int x, int low, int high) {
    const double half = lblMarker->width() / 2.0;
    // Clamps the label's centre so that the label stays between low and high. If the label is
    // wider than that span, the second clamp wins and the label's right edge sits at high.
    double centre = x;
    if (centre < low + half) {
        centre = low + half;
    }
    if (centre > high - half) {
        centre = high - half;
    }
    lblMarker->move(static_cast<int>(Rounding::HalfEven(centre - half)), lblMarker->y());
}

void ctlChartSpectrum::SurfaceMouseDown(Qt::MouseButton button, int x, int y) {
    // Any button marks the chart active until SurfaceMouseUp, even though only the left button
    // acts.
    s_.Active = true;
    if (button != Qt::LeftButton) {
        return;
    }
    // Pointer geometry puts a spectrum-only chart's empty waterfall and split below the surface,
    // so clicks there match neither.
    const ChartGeometry g = Geometry(ChartGeometry::Use::Pointer);
    if (s_.MarkerEn && g.InSpectrum(x, y)) {
        s_.MarkerClicked = true;
        const std::int32_t k = g.XToPoint(x);
        s_.MarkerFreq = g.PointFrequency(k);
        s_.MarkerIndex = k;
        UpdateMarkerLabel();
        OverlayLine marker = Picture1->Overlay(1);
        // A click snaps the marker to the column of its scan point, while a drag in
        // SurfaceMouseMove follows the raw pointer column.
        marker.X1 = g.PointToX(k);
        marker.X2 = marker.X1;
        marker.Y2 = g.SpectrumBottom;
        Picture1->SetOverlay(1, marker);
        CentreLabelOn(x, s_.LeftMargin, Picture1->width() - s_.RightMargin);
        return;
    }
    // Split dragging exists only when both panes are shown.
    if (s_.DisplayType == 1 && g.NearSplit(x, y)) {
        ScreenPointer::Set(Qt::SizeVerCursor);
        s_.SplitDragging = true;
    }
}

void ctlChartSpectrum::SurfaceMouseMove(Qt::MouseButtons buttons, int x, int y) {
    // Cleared on every move and set again only in the waterfall branch, so leaving the waterfall
    // drops the read-out state.
    s_.PointerOverWaterfall = false;
    // After a double click, moves are ignored until SurfaceMouseUp clears the flag.
    if (s_.DoubleClicked) {
        return;
    }
    if (s_.SplitDragging) {
        const int height = Picture1->height();
        // The split follows the pointer as a share of the surface height, kept within 0.2 to 0.8.
        // With height 300, y = 30 gives 0.1, which becomes 0.2.
        const float fraction =
            height > 0 ? static_cast<float>(y) / static_cast<float>(height) : s_.SplitFraction;
        s_.SplitFraction = std::clamp(fraction, 0.2f, 0.8f);
        Redraw(Showing::WhenIdle);
        UpdateScrollBar();
        return;
    }
    const ChartGeometry g = Geometry(ChartGeometry::Use::Pointer);
    const std::int32_t k = g.XToPoint(x);
    const FrequencyHz f = g.PointFrequency(k);
    if (g.InSpectrum(x, y)) {
        // Compares against the overlay's current column, which the click snapped or a previous
        // drag set.
        if (s_.MarkerEn && std::abs(x - Picture1->Overlay(1).X1) < kGrabDistance) {
            ScreenPointer::Set(Qt::SizeHorCursor);
            Picture1->setToolTip(QString());
        } else {
            ScreenPointer::Set(std::nullopt);
            Picture1->setToolTip(GeneralUtilities::FormatFrequency(f) + QStringLiteral(", ") +
                                 QString::number(g.RowToDb(y)) + QStringLiteral(" dB"));
        }
        // Requires exactly the left button. A drag with other buttons also held does not move the
        // marker.
        if (buttons == Qt::LeftButton && s_.MarkerEn) {
            OverlayLine marker = Picture1->Overlay(1);
            marker.X1 = x;
            marker.X2 = x;
            Picture1->SetOverlay(1, marker);
            s_.MarkerFreq = f;
            s_.MarkerIndex = k;
            UpdateMarkerLabel();
            CentreLabelOn(x, g.PlotLeft, g.PlotRight);
        }
        return;
    }
    if (g.InWaterfall(x, y)) {
        s_.PointerOverWaterfall = true;
        // The point, image row and pointer position are kept so that WaterfallReadout and
        // RenewWaterfallTip can rebuild the tip later without a new move.
        s_.PointerPoint = k;
        s_.PointerRow = g.RowToImageRow(y);
        waterfallPointer_ = QPoint(x, y);
        ScreenPointer::Set(std::nullopt);
        Picture1->setToolTip(WaterfallReadout());
        return;
    }
    if (g.NearSplit(x, y)) {
        ScreenPointer::Set(Qt::SizeVerCursor);
    } else {
        ScreenPointer::Set(std::nullopt);
        Picture1->setToolTip(QString());
    }
}

void ctlChartSpectrum::RenewWaterfallTip() {
    // The previous tip text identifies whether the tip now on screen is the one this widget set.
    const QString shown = Picture1->toolTip();
    const QString text = WaterfallReadout();
    Picture1->setToolTip(text);
    // A tip on screen keeps the text it was shown with until it is shown
    // again; ours is renewed in place, where the pointer rests.
    if (QToolTip::isVisible() && QToolTip::text() == shown) {
        QToolTip::showText(Picture1->mapToGlobal(waterfallPointer_), text, Picture1);
    }
}

void ctlChartSpectrum::SurfaceMouseUp(Qt::MouseButton /*button*/, int /*x*/, int /*y*/) {
    s_.Active = false;
    // Ends any split drag and lifts the post-double-click block, whatever button was released.
    s_.DoubleClicked = false;
    s_.SplitDragging = false;
    ScreenPointer::Set(std::nullopt);
}

void ctlChartSpectrum::SurfaceDblClick() {
    s_.DoubleClicked = true;
    // Emits only when the press of this double click placed the marker. MarkerClicked is reset
    // either way, so a later double click elsewhere does not emit.
    if (s_.MarkerEn && s_.MarkerClicked && s_.Enabled) {
        emit Changed(0);
    }
    s_.MarkerClicked = false;
}

void ctlChartSpectrum::SurfaceLostFocus() {
    ScreenPointer::Set(std::nullopt);
    s_.PointerOverWaterfall = false;
}
