#include <benchmark/benchmark.h>
#include <QApplication>
#include <QByteArray>
#include <cstdlib>
#include <memory>

#include "TestClock.h"
#include "chart/ctlChartSpectrum.h"
#include "utilities/Clock.h"

// Reaches the chart's line clock and history directly.
struct ChartProbe {
    static ChartState& State(ctlChartSpectrum& chart) { return chart.s_; }
    static void Advance(ctlChartSpectrum& chart, float t) { chart.AdvanceWaterfall(t); }
};

namespace {

// A 1920 x 1080 chart with the waterfall shown and a full history.
struct BigChart {
    TestClock clock{QDateTime(QDate(2026, 1, 1), QTime(12, 0)), false};
    std::unique_ptr<ctlChartSpectrum> chart;
    QByteArray scan = QByteArray(320, 0);

    BigChart() {
        chart = std::make_unique<ctlChartSpectrum>(clock);
        chart->resize(1920, 1080);
        chart->show();
        // Exposed, so that the paints that Refresh makes at once are measured.
        QCoreApplication::processEvents();
        chart->setUpdate(10);
        chart->setPoll(250);
        chart->setPalette(3);
        chart->setDisplayType(1);
        chart->setPeak(true);
        chart->setTimespan(5);
        chart->setRXFreq(FrequencyHz::FromWholeHz(5'000'000));
        chart->setMarkerEn(true);
        ChartState& s = ChartProbe::State(*chart);
        for (int y = 0; y < s.ImageHeight; ++y) {
            for (int x = 0; x < s.ImageWidth; ++x) {
                s.WaterfallImage.setData(x, y, static_cast<std::uint8_t>(40 + (x * 7 + y) % 60));
            }
        }
        s.LineCount = s.ImageHeight;
        for (int i = 0; i < scan.size(); ++i) {
            scan[i] = static_cast<char>(40 + std::rand() % 70);
        }
    }
};

// Lives inside main's QApplication.
BigChart* bigChart = nullptr;

BigChart& Chart() {
    return *bigChart;
}

void BM_SetDataAndRefresh(benchmark::State& state) {
    BigChart& big = Chart();
    for (auto _ : state) {
        big.clock.Advance(0.25);
        big.chart->SetData(big.scan);
        big.chart->Refresh();
    }
}
BENCHMARK(BM_SetDataAndRefresh)->Unit(benchmark::kMicrosecond);

void BM_DrawAxes(benchmark::State& state) {
    BigChart& big = Chart();
    for (auto _ : state) {
        big.chart->DrawAxes();
    }
}
BENCHMARK(BM_DrawAxes)->Unit(benchmark::kMicrosecond);

// One new waterfall line: the history scroll and bookkeeping alone (spectrum
// only on screen), and with the waterfall shown, where the whole chart is
// redrawn after it.
void BM_WaterfallLineAdvance(benchmark::State& state) {
    BigChart& big = Chart();
    ChartState& s = ChartProbe::State(*big.chart);
    const auto displayType = static_cast<std::int16_t>(state.range(0));
    big.chart->setDisplayType(displayType);
    for (auto _ : state) {
        const float t = s.NextLineTime;
        ChartProbe::Advance(*big.chart, t);
    }
    big.chart->setDisplayType(1);
}
BENCHMARK(BM_WaterfallLineAdvance)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Rescaling a full history to a new line period and back.
void BM_UpdateRescalesFullHistory(benchmark::State& state) {
    BigChart& big = Chart();
    ChartState& s = ChartProbe::State(*big.chart);
    bool slower = true;
    for (auto _ : state) {
        s.LineCount = s.ImageHeight;
        big.chart->setUpdate(slower ? 30 : 10);
        slower = !slower;
    }
}
BENCHMARK(BM_UpdateRescalesFullHistory)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    auto chart = std::make_unique<BigChart>();
    bigChart = chart.get();
    benchmark::RunSpecifiedBenchmarks();
    bigChart = nullptr;
    chart.reset();
    benchmark::Shutdown();
    return 0;
}
