#pragma once

#include <cstdint>

#include "utilities/FrequencyHz.h"

struct ChartState;

// The panes of the chart and every mapping between scan data and pixels:
// frequency to column, column to scan point, level to row and waterfall row to
// time of day. Drawing, pointer handling and tool tips all use this one set.
class ChartGeometry {
  public:
    // Drawing lays a spectrum-only chart's empty waterfall on the surface's
    // last row; pointer handling puts it below the surface so that nothing
    // there matches.
    enum class Use { Drawing, Pointer };

    ChartGeometry(const ChartState& state, double width, double height, Use use = Use::Drawing);

    std::int16_t PlotLeft = 0;
    std::int16_t PlotRight = 0;
    std::int16_t PlotWidth = 0;
    std::int16_t PlotTop = 0;
    std::int32_t SplitY = 0;
    std::int16_t SpectrumBottom = 0;
    std::int32_t WaterfallTop = 0;
    std::int32_t WaterfallBottom = 0;
    std::int32_t CellCount = 0;
    std::int32_t FirstCellX = 0;
    // Seconds per waterfall line.
    float LinePeriod = 0;

    // The panes can be drawn at all.
    bool Valid() const;

    // Pixel column of a frequency.
    std::int32_t FrequencyToX(FrequencyHz f) const;
    // Pixel column of scan point k (the cell's centre or left edge).
    std::int32_t PointToX(std::int32_t k) const;
    // Scan point shown at pixel column x.
    std::int32_t XToPoint(std::int32_t x) const;
    // Frequency of scan point k.
    FrequencyHz PointFrequency(std::int32_t k) const;
    // Plot row of a level byte, kept inside the plot.
    std::int32_t LevelToRow(std::uint8_t level) const;
    // dB at a row of the spectrum plot.
    std::int32_t RowToDb(std::int32_t y) const;
    // Time of day (may lie outside 0..86400) shown at a row of the waterfall.
    float RowTime(std::int32_t y) const;
    // Image row shown at a row of the waterfall pane.
    std::int32_t RowToImageRow(std::int32_t y) const;

    bool InSpectrum(std::int32_t x, std::int32_t y) const;
    bool InWaterfall(std::int32_t x, std::int32_t y) const;
    bool NearSplit(std::int32_t x, std::int32_t y) const;

  private:
    const ChartState& state_;
};
