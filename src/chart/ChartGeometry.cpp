/*
 * Lays out the chart's panes from the margins, surface size and display type in ChartState, then
 * maps between frequencies, scan points, pixel columns, level bytes, dB and waterfall rows. The
 * constructor computes every layout field once. Each mapping then reads those fields together with
 * the referenced state, so a geometry goes stale once the size or the state changes, and it must
 * not outlive the state it refers to.
 */
#include "chart/ChartGeometry.h"

#include <algorithm>
#include <cmath>

#include "chart/ChartState.h"
#include "utilities/Rounding.h"

ChartGeometry::ChartGeometry(const ChartState& s, double width, double height, Use use)
    : state_(s) {
    PlotLeft = s.LeftMargin;
    // With width 400 and the default margins, PlotRight is 400 - 15 = 385 and PlotWidth is 385 -
    // 40 = 345.
    PlotRight = static_cast<std::int16_t>(Rounding::HalfEven(width - s.RightMargin));
    PlotWidth = static_cast<std::int16_t>(PlotRight - PlotLeft);
    PlotTop = s.TopMargin;
    const auto h = static_cast<std::int32_t>(Rounding::HalfEven(height));
    // A spectrum-only chart keeps the whole height for the spectrum, and its waterfall is a
    // one-row band at or below the surface's last row. With height 300 and the default AxisGap,
    // SpectrumBottom is 270.
    if (s.DisplayType == 0) {
        SpectrumBottom = static_cast<std::int16_t>(Rounding::HalfEven(height - s.AxisGap));
        if (use == Use::Pointer) {
            // Rows h and h+1 lie below a surface of h rows, so InWaterfall never matches. SplitY =
            // h+1+gap keeps NearSplit off the surface too.
            WaterfallTop = h;
            WaterfallBottom = h + 1;
            SplitY = h + 1 + s.WaterfallGap;
        } else {
            WaterfallTop = h - 1;
            WaterfallBottom = h;
            SplitY = static_cast<std::int32_t>(
                Rounding::HalfEven(height * static_cast<double>(s.SplitFraction)));
        }
    } else {
        // With the default fraction 0.5 and height 300, SplitY is 150, SpectrumBottom is 120,
        // WaterfallTop is 155 and WaterfallBottom is 295.
        SplitY = static_cast<std::int32_t>(
            Rounding::HalfEven(height * static_cast<double>(s.SplitFraction)));
        SpectrumBottom = static_cast<std::int16_t>(SplitY - s.AxisGap);
        WaterfallTop = SplitY + s.WaterfallGap;
        WaterfallBottom = static_cast<std::int32_t>(Rounding::HalfEven(height - s.BottomMargin));
    }
    const double span = static_cast<double>((s.ScanStop - s.ScanStart).Ticks());
    const double resolution = static_cast<double>(s.DataResolution.Ticks());
    // The number of cells across the plot is the scan span over the resolution plus CentrePoints.
    // With the defaults this is 10,000,000 / 31,250 + 0 = 320. A non-positive resolution leaves 0,
    // which the mappings below treat as a degenerate plot.
    CellCount =
        resolution > 0
            ? static_cast<std::int32_t>(Rounding::HalfEven(span / resolution + s.CentrePoints))
            : 0;
    FirstCellX = PlotLeft;
    if (CellCount > 0) {
        // Shifts the first point by half a cell per centre point. With CentrePoints 1, CellCount
        // 321 and PlotWidth 345, this gives 40 + 345 / 321 / 2 ≈ 40.54, which rounds to 41, so
        // points sit at cell centres rather than left edges.
        FirstCellX = static_cast<std::int32_t>(Rounding::HalfEven(
            PlotLeft + static_cast<double>(PlotWidth) * s.CentrePoints / CellCount / 2.0));
    }
    LinePeriod = s.Playback ? static_cast<float>(s.Poll) / 1000.0f : static_cast<float>(s.Update);
}

bool ChartGeometry::Valid() const {
    return PlotRight > PlotLeft && SpectrumBottom > PlotTop && WaterfallBottom > WaterfallTop;
}

std::int32_t ChartGeometry::FrequencyToX(FrequencyHz f) const {
    if (CellCount <= 0 || state_.DataResolution.Ticks() <= 0) {
        return FirstCellX;
    }
    const double points = static_cast<double>((f - state_.ScanStart).Ticks()) /
                          static_cast<double>(state_.DataResolution.Ticks());
    // A frequency far outside the scan lies this far off any surface at most,
    // so that callers can still add widths to its column.
    constexpr double kFarColumn = 1e9;
    // Rounds half up through floor(+0.5). The clamp keeps the value within int32 range before the
    // cast, so the cast stays defined.
    return static_cast<std::int32_t>(std::clamp(
        std::floor(points * PlotWidth / CellCount + FirstCellX + 0.5), -kFarColumn, kFarColumn));
}

std::int32_t ChartGeometry::PointToX(std::int32_t k) const {
    if (CellCount <= 0) {
        return FirstCellX;
    }
    return static_cast<std::int32_t>(
        std::floor(FirstCellX + static_cast<double>(k) * PlotWidth / CellCount + 0.5));
}

std::int32_t ChartGeometry::XToPoint(std::int32_t x) const {
    if (PlotWidth <= 0) {
        return 0;
    }
    // Floor division sends columns left of PlotLeft to negative points. Taking the product in 64
    // bits avoids overflow. For example, x = 51 gives floor(11 × 320 / 345) = 10, and PointToX(10)
    // = floor(40 + 10 × 345 / 320 + 0.5) = 51.
    return static_cast<std::int32_t>(
        Rounding::FloorDiv(static_cast<std::int64_t>(x - PlotLeft) * CellCount, PlotWidth));
}

FrequencyHz ChartGeometry::PointFrequency(std::int32_t k) const {
    return state_.ScanStart + state_.DataResolution * k;
}

std::int32_t ChartGeometry::LevelToRow(std::uint8_t level) const {
    // With the default offsets, level byte 72 gives 72 - 132 + 90 = 30 dB above dBStart. With
    // PlotTop 10 and SpectrumBottom 270, y is 270 + 30 × (-260) / 60 = 140.
    const int dB = level + state_.dBOffset - state_.dBStart;
    if (state_.dBSpan == 0) {
        return dB > 0 ? PlotTop : SpectrumBottom;
    }
    const double y = SpectrumBottom + static_cast<double>(dB) * (PlotTop - SpectrumBottom) /
                                          static_cast<double>(state_.dBSpan);
    const auto row = Rounding::HalfEven(y);
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(row, std::min<std::int64_t>(PlotTop, SpectrumBottom),
                                 std::max<std::int64_t>(PlotTop, SpectrumBottom)));
}

std::int32_t ChartGeometry::RowToDb(std::int32_t y) const {
    const int height = SpectrumBottom - PlotTop;
    if (height == 0) {
        return state_.dBStart;
    }
    // This is the inverse of LevelToRow. Row 140 gives -90 + 60 × (1 - 130/260) = -60, row 270
    // gives dBStart, and PlotTop gives dBStart + dBSpan.
    return static_cast<std::int32_t>(Rounding::HalfEven(
        state_.dBStart +
        state_.dBSpan * (1.0 + static_cast<double>(PlotTop - y) / static_cast<double>(height))));
}

float ChartGeometry::RowTime(std::int32_t y) const {
    // Equals NextLineTime minus LinePeriod times the image row from RowToImageRow, so each image
    // row further down is one line period older.
    return state_.NextLineTime -
           LinePeriod * static_cast<float>(state_.ScrollOffset + y - WaterfallTop);
}

std::int32_t ChartGeometry::RowToImageRow(std::int32_t y) const {
    return y - WaterfallTop + state_.ScrollOffset;
}

bool ChartGeometry::InSpectrum(std::int32_t x, std::int32_t y) const {
    return x >= PlotLeft && x <= PlotRight && y >= PlotTop && y <= SpectrumBottom;
}

bool ChartGeometry::InWaterfall(std::int32_t x, std::int32_t y) const {
    return x >= PlotLeft && x <= PlotRight && y >= WaterfallTop && y <= WaterfallBottom;
}

bool ChartGeometry::NearSplit(std::int32_t x, std::int32_t y) const {
    // The test is strict, so with the default gap of 5 only rows within 4 of SplitY count as near.
    return x >= PlotLeft && x <= PlotRight && std::abs(y - SplitY) < state_.WaterfallGap;
}
