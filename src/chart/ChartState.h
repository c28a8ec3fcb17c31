/*
 * Holds the chart's shared record: scan range and resolutions, the waterfall image and its scroll
 * state, trace and peak data, marker and pointer state, margins, colours, dB scaling, playback
 * settings and drag flags. ChartGeometry reads margins, scan range and dB fields from it, and the
 * pointer handlers write the marker, split and pointer fields.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "chart/Bitmap8.h"
#include "utilities/FrequencyHz.h"
#include "utilities/GeneralUtilities.h"

// Everything the chart remembers between calls, with its starting values. The
// widget, the geometry and the drawing code all read this one record.
struct ChartState {
    FrequencyHz ScanStart = FrequencyHz::FromWholeHz(0);
    FrequencyHz ScanStop = FrequencyHz::FromWholeHz(10'000'000);
    FrequencyHz ScreenResolution;
    // With the default scan range this gives 320 cells, which matches the default ImageWidth.
    FrequencyHz DataResolution = FrequencyHz::FromWholeHz(31'250);

    Bitmap8 WaterfallImage;
    std::int32_t ImageWidth = 320;
    std::int32_t ImageHeight = 10000;
    // Added to a waterfall pane row to get the image row it shows.
    std::int32_t ScrollOffset = 0;
    std::int32_t LineCount = 0;
    bool LinePending = false;
    std::int32_t PlayRow = 0;

    // Indices 0 to PointCount + 1.
    std::vector<std::uint8_t> TraceData;
    std::vector<std::uint8_t> PeakData;
    std::vector<std::int32_t> PeakAge;
    std::int32_t PointCount = 0;
    std::int16_t CentrePoints = 0;

    std::int16_t DisplayType = 0;
    std::int32_t Timespan = 0;
    std::int32_t Update = 10;
    std::int32_t LastDataTime = 0;
    // This is the time RowTime gives to image row 0. Rows below it are older by LinePeriod each.
    float NextLineTime = 0;
    bool Peak = false;

    FrequencyHz RXFreq;
    FrequencyHz MarkerFreq;
    std::int32_t MarkerIndex = 0;
    bool MarkerEn = false;

    std::int16_t TopMargin = 10;
    std::int16_t RightMargin = 15;
    std::int16_t AxisGap = 30;
    std::int16_t LeftMargin = 40;
    std::int16_t WaterfallGap = 5;
    std::int16_t BottomMargin = 5;
    // Used only when DisplayType is not 0. Dragging keeps it within 0.2 to 0.8.
    float SplitFraction = 0.5f;

    // ChartSurface reads these packed colours with red in the low byte, green in the next byte and
    // blue in the third.
    std::uint32_t AxisColour = GeneralUtilities::Rgb(255, 255, 255);
    std::uint32_t GridColour = GeneralUtilities::Rgb(127, 127, 127);
    std::uint32_t TraceColour = GeneralUtilities::Rgb(255, 0, 0);
    std::uint32_t PeakColour = GeneralUtilities::Rgb(255, 255, 0);
    std::uint32_t EraseColour = GeneralUtilities::Rgb(0, 0, 0);

    std::int16_t Palette = 0;
    bool Active = false;
    std::int16_t dBSpan = 60;
    std::int16_t dBStart = -90;
    // Added to each level byte. The default window runs from dBStart -90 up to -90 + dBSpan = -30.
    std::int16_t dBOffset = -132;
    bool Enabled = true;
    bool Playback = false;
    // During playback, a line lasts Poll / 1000 seconds; otherwise it lasts Update.
    std::int16_t Poll = 0;
    float PlaybackTime = 0;

    bool PointerOverWaterfall = false;
    std::int32_t PointerPoint = 0;
    std::int32_t PointerRow = 0;

    // Reference time of the peak aging.
    float LastRefreshTime = 0;

    bool MarkerClicked = false;
    bool DoubleClicked = false;
    bool SplitDragging = false;
};
