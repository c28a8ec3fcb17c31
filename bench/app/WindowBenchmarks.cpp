/*
 * Measures the main window's poll cycle and its read-back of the unit's parameters, with the
 * window connected to a simulated unit under the offscreen platform. main builds one
 * ConnectedWindow before any benchmark runs and publishes it through the `connected` pointer,
 * which every benchmark dereferences, so benchmarks may run only while that pointer is set. The
 * window's own poll timer is switched off, so a cycle happens only when NextCycle calls
 * Timer1_Timer after moving the test clock forward.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

#include "TestClock.h"
#include "main_window/WindowPrompts.h"
#include "main_window/frmDisplay.h"
#include "unit_link/MessageSink.h"
#include "unit_link/frmTavo.h"
#include "unit_simulator/SimulatedUnit.h"
#include "utilities/Clock.h"

namespace {

// Cancels every question and returns no file name, so no dialog can wait for an answer during a
// run.
class NoPrompts final : public WindowPrompts {
  public:
    bool AskOkCancel(const QString&, const QString&) override { return false; }
    QString GetOpenFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString GetSaveFileName(const QString&, const QString&, const QString&) override { return {}; }
};

class NoMessages final : public MessageSink {
  public:
    void ShowMessage(const QString&, const QString&) override {}
};

// The whole window connected to a simulated unit that answers at once, so
// the figures are the program's own cost per cycle, not the line's.
struct ConnectedWindow {
    SimulatedUnit unit;
    TestClock clock{QDateTime(QDate(2026, 1, 1), QTime(12, 0)), false};
    NoPrompts prompts;
    NoMessages messages;
    QTemporaryDir folder;
    std::unique_ptr<frmDisplay> window;
    // Time of day, in seconds, that the next cycle sees. Each NextCycle sets it and then adds 1.0,
    // so the first cycle runs at 1000.2 and the second at 1001.2.
    double secondsOfDay = 1000.2;

    ConnectedWindow() {
        PortTable ports;
        ports.SetPath(1, unit.DevicePath());
        window = std::make_unique<frmDisplay>(
            WindowServices{ports, clock, messages, prompts, folder.path()});
        window->Form_Load();
        window->resize(1280, 800);
        // Only the benchmarks drive cycles from here on; a running timer would add cycles that are
        // not counted.
        window->PollTimer().setEnabled(false);
    }

    void NextCycle() {
        clock.SetSecondsOfDay(secondsOfDay);
        secondsOfDay += 1.0;
        window->Timer1_Timer();
    }
};

ConnectedWindow* connected = nullptr;

// One due poll cycle: scan download, chart update and one check.
void BM_PollCycle(benchmark::State& state) {
    for (auto _ : state) {
        connected->NextCycle();
    }
    // Checked once, after the timed loop, so the check costs nothing per iteration. A link that
    // went down during the loop marks the whole run as an error.
    if (!connected->window->Tavo().Connected()) {
        state.SkipWithError("link went down");
    }
}
BENCHMARK(BM_PollCycle)->Unit(benchmark::kMillisecond);

// The read-back of every parameter into the panels and the chart.
void BM_ReadUnitSettings(benchmark::State& state) {
    for (auto _ : state) {
        connected->window->ReadUnitSettings();
    }
    // Leaves the poll timer off, as the constructor set it, so any benchmark that runs afterwards
    // still drives cycles by hand.
    connected->window->PollTimer().setEnabled(false);
}
BENCHMARK(BM_ReadUnitSettings)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must be set before QApplication is constructed, because the platform is chosen then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    auto window = std::make_unique<ConnectedWindow>();
    connected = window.get();
    benchmark::RunSpecifiedBenchmarks();
    // Cleared before the window is destroyed, so the pointer never refers to a freed object.
    connected = nullptr;
    window.reset();
    benchmark::Shutdown();
    return 0;
}
