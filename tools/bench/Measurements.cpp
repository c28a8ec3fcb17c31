/*
 * Holds the measurements that the bench table reports, each run on its own window or chart.
 * Start-up times constructing and loading the main window when every port points at a missing
 * device. Polling loads a window on the simulated unit, picks the 0.25 s rate through the settings
 * dialog, and runs the event loop while recording CPU and wall time. The chart test fills a full
 * waterfall history and takes median times of drawing.
 */
#include "Measurements.h"
#include "TestClock.h"

#include <sys/resource.h>

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "ChartProbe.h"
#include "ToolPrompts.h"
#include "chart/ctlChartSpectrum.h"
#include "main_window/frmDisplay.h"
#include "unit_link/PortTable.h"
#include "unit_link/frmCommSettings.h"
#include "unit_link/frmTavo.h"
#include "utilities/Clock.h"

namespace Measurements {
namespace {

// User plus system time of this process so far, from getrusage; only differences between two calls
// are used.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A nested event loop lets the window's timers and port traffic run for the given span.
void RunEventLoopFor(double seconds) {
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

template <typename F>
double MedianMs(int runs, F&& run) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    // With an even number of runs this takes the upper of the two middle values, e.g. index 150 of
    // 300.
    return ms[ms.size() / 2];
}

}  // namespace

double StartUpSeconds(const QString& folder) {
    PortTable ports;
    for (int n = PortTable::kFirstPort; n <= PortTable::kLastPort; ++n) {
        // Every port points at a path that does not exist, so start-up finds no unit.
        ports.SetPath(n, folder + QStringLiteral("/no-such-device-%1").arg(n));
    }
    SystemClock clock;
    ToolMessages messages;
    ToolPrompts prompts;
    QElapsedTimer timer;
    timer.start();
    auto window =
        std::make_unique<frmDisplay>(WindowServices{ports, clock, messages, prompts, folder});
    window->Form_Load();
    const double seconds = timer.nsecsElapsed() / 1e9;
    const bool shown = window->isVisible() && !window->Tavo().Connected();
    window->close();
    // A window that is not shown, or that connected to something, counts as a failed start and
    // gives -1.
    return shown ? seconds : -1;
}

Polling PollAt250ms(const QString& devicePath, const QString& folder, double seconds) {
    PortTable ports;
    ports.SetPath(1, devicePath);
    SystemClock clock;
    ToolMessages messages;
    ToolPrompts prompts;
    Polling result;
    auto window =
        std::make_unique<frmDisplay>(WindowServices{ports, clock, messages, prompts, folder});
    window->Form_Load();
    result.Connected = window->Tavo().Connected() && !window->Tavo().Version().isEmpty();

    // The operator picks "0.25s" in Settings > Communications.
    window->setModalRunner([](QDialog& dialog) {
        if (auto* comms = qobject_cast<frmCommSettings*>(&dialog)) {
            comms->cboPoll->setCurrentIndex(comms->cboPoll->findData(250));
            comms->OKButton->click();
        }
    });
    window->mnuSettingsComms->trigger();
    // The result counts as connected only if the chosen rate actually took effect.
    result.Connected = result.Connected && window->PollPeriod() == 250;

    const double cpu = CpuSeconds();
    QElapsedTimer wall;
    wall.start();
    RunEventLoopFor(seconds);
    result.CpuSeconds = CpuSeconds() - cpu;
    result.Seconds = wall.nsecsElapsed() / 1e9;
    window->close();
    return result;
}

ChartTimes Chart1920x1080() {
    // A stopped clock, advanced 0.25 s per run, makes each SetData look like a new poll.
    TestClock clock(QDateTime(QDate(2026, 1, 1), QTime(12, 0)), false);
    ctlChartSpectrum chart(clock);
    chart.resize(1920, 1080);
    chart.show();
    chart.setUpdate(10);
    chart.setPoll(250);
    chart.setPalette(3);
    chart.setDisplayType(1);
    chart.setPeak(true);
    chart.setTimespan(5);
    chart.setRXFreq(FrequencyHz::FromWholeHz(5'000'000));
    chart.setMarkerEn(true);
    // A waterfall history filled to the last row.
    ChartState& s = ChartProbe::Mutable(chart);
    for (int y = 0; y < s.ImageHeight; ++y) {
        for (int x = 0; x < s.ImageWidth; ++x) {
            s.WaterfallImage.setData(x, y, static_cast<std::uint8_t>(40 + (x * 7 + y) % 60));
        }
    }
    // Marks the history as full, so drawing works on every row.
    s.LineCount = s.ImageHeight;

    // A fixed seed gives every bench run the same levels.
    std::mt19937 random(900);
    std::uniform_int_distribution<int> level(20, 110);
    QByteArray scan(320, '\0');
    ChartTimes times;
    times.SetDataRefreshMs = MedianMs(300, [&] {
        for (char& b : scan) {
            b = static_cast<char>(level(random));
        }
        clock.Advance(0.25);
        chart.SetData(scan);
        chart.Refresh();
    });
    times.DrawAxesMs = MedianMs(100, [&] { chart.DrawAxes(); });
    return times;
}

double PeakResidentMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is taken as kilobytes here, so dividing by 1024 gives MB.
    return usage.ru_maxrss / 1024.0;
}

}  // namespace Measurements
