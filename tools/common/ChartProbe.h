#pragma once

#include <QByteArray>
#include <algorithm>

#include "chart/ctlChartSpectrum.h"

// A look at what the chart holds, so a check can compare the levels it was
// given with what was sent or recorded.
struct ChartProbe {
    static const ChartState& State(const ctlChartSpectrum& chart) { return chart.s_; }
    // For a measurement that starts from a full history.
    static ChartState& Mutable(ctlChartSpectrum& chart) { return chart.s_; }

    // The first `count` trace levels.
    static QByteArray Trace(const ctlChartSpectrum& chart, qsizetype count) {
        const auto& trace = chart.s_.TraceData;
        count = std::min<qsizetype>(count, static_cast<qsizetype>(trace.size()));
        return QByteArray(reinterpret_cast<const char*>(trace.data()), count);
    }
};
