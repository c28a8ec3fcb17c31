// Peak aging and the drawing of everything that changes with the data: trace
// columns, peak dots, marker visibility, the waterfall pane and the played row.
#include <QLabel>
#include <algorithm>
#include <cmath>

#include "chart/ctlChartSpectrum.h"
#include "utilities/Clock.h"

void ctlChartSpectrum::Refresh() {
    // Shown before returning: the caller may block the thread next (a poll
    // cycle's exchange) and the scan must be on screen meanwhile.
    if (DrawData()) {
        Picture1->ShowNow();
    }
}

bool ctlChartSpectrum::DrawData() {
    if (s_.Peak) {
        AgePeaks();
    }
    Picture1->MatchSize();
    const ChartGeometry g = Geometry();
    if (!g.Valid() || s_.PointCount <= 0) {
        return false;
    }
    if (g.PlotRight - 1 > g.PlotLeft) {
        DrawTrace(g);
        OverlayLine marker = Picture1->Overlay(1);
        marker.Visible = s_.MarkerEn;
        Picture1->SetOverlay(1, marker);
        lblMarker->setVisible(s_.MarkerEn);
        UpdateMarkerLabel();
        DrawWaterfall(g);
    }
    return true;
}

void ctlChartSpectrum::AgePeaks() {
    float t = 0;
    if (!s_.Playback) {
        t = clock_.SecondsOfDay();
    } else {
        t = s_.PlaybackTime -
            static_cast<float>(s_.PlayRow) * static_cast<float>(s_.Poll) / 1000.0f;
        while (t < 0) {
            t += 86400.0f;
        }
        // Stepping back to an older row counts no time.
        if (s_.LastRefreshTime > t) {
            s_.LastRefreshTime = t;
        }
    }
    if (s_.LastRefreshTime == 0) {
        s_.LastRefreshTime = t;
    }
    float elapsed = t - s_.LastRefreshTime;
    if (elapsed < 0) {
        elapsed += 86400.0f;
    }
    const auto dt = static_cast<std::int32_t>(std::floor(elapsed));
    s_.LastRefreshTime += static_cast<float>(dt);
    if (s_.LastRefreshTime >= 86400.0f) {
        s_.LastRefreshTime -= 86400.0f;
    }
    for (std::int32_t i = 0; i <= s_.PointCount; ++i) {
        const auto n = static_cast<std::size_t>(i);
        if (s_.TraceData[n] >= s_.PeakData[n]) {
            s_.PeakData[n] = s_.TraceData[n];
            s_.PeakAge[n] = 0;
        } else if (s_.Timespan > 0) {
            s_.PeakAge[n] += dt;
            if (s_.PeakAge[n] > s_.Timespan) {
                s_.PeakData[n] = s_.TraceData[n];
                s_.PeakAge[n] = 0;
            }
        }
    }
}

void ctlChartSpectrum::DrawTrace(const ChartGeometry& g) {
    const auto columns = static_cast<std::size_t>(g.PlotRight - g.PlotLeft);
    traceRows_.resize(columns);
    peakRows_.resize(columns);
    if (s_.ScreenResolution < s_.DataResolution) {
        // Fewer cells than columns: each point fills the columns of its cell.
        for (std::size_t c = 0; c < columns; ++c) {
            const int x = g.PlotLeft + static_cast<int>(c);
            const auto k =
                static_cast<std::size_t>(std::clamp(g.XToPoint(x), 0, s_.PointCount + 1));
            traceRows_[c] = g.LevelToRow(s_.TraceData[k]);
            peakRows_[c] = g.LevelToRow(s_.PeakData[k]);
        }
    } else {
        // At least as many cells as columns: each column shows the highest of its points.
        std::int64_t j = 0;
        const auto last = static_cast<std::int64_t>(s_.PointCount) + 1;
        for (std::size_t c = 0; c < columns; ++c) {
            const std::int64_t boundary = static_cast<std::int64_t>(c + 1) * g.CellCount;
            std::uint8_t trace = 0;
            std::uint8_t peak = 0;
            for (; j * g.PlotWidth < boundary && j <= last; ++j) {
                trace = std::max(trace, s_.TraceData[static_cast<std::size_t>(j)]);
                peak = std::max(peak, s_.PeakData[static_cast<std::size_t>(j)]);
            }
            traceRows_[c] = g.LevelToRow(trace);
            peakRows_[c] = g.LevelToRow(peak);
        }
    }
    // The bar is the trace colour below the level and erased above it.
    Picture1->Bars(g.PlotLeft, g.PlotTop, g.SpectrumBottom, traceRows_, s_.TraceColour,
                   s_.EraseColour);
    if (s_.Peak) {
        for (std::size_t c = 0; c < columns; ++c) {
            Picture1->Point(g.PlotLeft + static_cast<int>(c), peakRows_[c], s_.PeakColour);
        }
    }
}

void ctlChartSpectrum::DrawWaterfall(const ChartGeometry& g) {
    OverlayLine played = Picture1->Overlay(3);
    played.Visible = false;
    if (s_.DisplayType != 1) {
        Picture1->SetOverlay(3, played);
        return;
    }
    const std::int32_t rows = g.WaterfallBottom - g.WaterfallTop;
    if (s_.ScrollOffset > s_.LineCount - rows) {
        s_.ScrollOffset = s_.LineCount - rows;
    }
    s_.ScrollOffset = std::max(s_.ScrollOffset, 0);
    Picture1->DrawWaterfall(waterfallRenderer_, s_.WaterfallImage,
                            QRect(g.PlotLeft, g.WaterfallTop, g.PlotWidth, rows), s_.ScrollOffset,
                            g.CellCount <= 0 ? 1 : g.CellCount);
    if (s_.Playback && s_.PlayRow > 0 && s_.ScrollOffset <= s_.PlayRow &&
        s_.PlayRow <= s_.ScrollOffset + rows) {
        const int r = g.WaterfallTop + s_.PlayRow - s_.ScrollOffset;
        played.X1 = g.PlotLeft;
        played.X2 = g.PlotRight;
        played.Y1 = r;
        played.Y2 = r;
        played.Visible = true;
    }
    Picture1->SetOverlay(3, played);
}
