// What a paste costs the window, in each typed field and in the sample box,
// from the keyboard and with the middle button: 10,000 and 100,000
// characters, so that the cost is seen to grow with the length alone. The
// goal is under 50 ms for 100,000 characters.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <memory>

#include "PointerSelectionStandIn.h"
#include "panels/data_mode/ctlDataMode.h"
#include "panels/frequency/ctlFrequency.h"
#include "panels/monitor_mode/ctlMonitorMode.h"

namespace {

// The three panels are created with `new` and handed to a layout on `window`, which reparents
// them. Destroying `window` therefore deletes them.
struct Panels {
    QWidget window;
    ctlFrequency* frequency = new ctlFrequency;
    ctlMonitorMode* monitor = new ctlMonitorMode;
    ctlDataMode* dataMode = new ctlDataMode;

    Panels() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(frequency);
        layout->addWidget(monitor);
        layout->addWidget(dataMode);
        // Puts each panel into a fixed state before the window is shown, so every paste starts
        // from the same settings.
        frequency->setRX(5);
        monitor->setMonitorMode(1);
        dataMode->setDataMode(2);
        window.show();
    }
};

// Set by main only while the benchmarks run. The field getters below dereference it.
Panels* panels = nullptr;

// Delivers a press and then a release synchronously through sendEvent, so the whole paste is done
// when Key returns.
void Key(QWidget* field, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(field, &release);
}

void MiddleClick(QWidget* field) {
    // A combo box keeps its text in its line edit, so the click goes there. Any field that is
    // neither a QLineEdit nor a QComboBox is not handled.
    QLineEdit* box = qobject_cast<QLineEdit*>(field);
    if (box == nullptr) {
        box = qobject_cast<QComboBox*>(field)->lineEdit();
    }
    // The click lands two pixels inside the right edge, halfway down the box.
    const QPointF at(box->width() - 2, box->height() / 2.0);
    const QPointF global = box->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::MiddleButton, Qt::MiddleButton,
                      Qt::NoModifier);
    QApplication::sendEvent(box, &press);
    // The release reports no buttons held, as a real release does.
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::MiddleButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(box, &release);
}

enum class Path { CtrlV, MiddleButton };

// One paste per iteration; Escape, outside the timing, ends the entry so the
// next paste begins afresh.
void Paste(benchmark::State& state, QWidget* (*field)(), Path path) {
    // The text to paste is state.range(0) copies of '7'; for example, 10,000 gives a
    // 10,000-character string.
    const QString digits(static_cast<qsizetype>(state.range(0)), QLatin1Char('7'));
    QGuiApplication::clipboard()->setText(digits);
    // Sets the same text for both the clipboard and the pointer selection, so Ctrl+V and the
    // middle button paste identical content.
    SetPointerSelectionStandIn(digits);
    QWidget* target = field();
    for (auto _ : state) {
        if (path == Path::CtrlV) {
            Key(target, Qt::Key_V, Qt::ControlModifier);
        } else {
            MiddleClick(target);
        }
        // Only the paste is timed. The Escape and the processing of posted events are left out of
        // the figures.
        state.PauseTiming();
        Key(target, Qt::Key_Escape);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    // Clears the pointer selection text once this benchmark ends, so later benchmarks do not see
    // it.
    SetPointerSelectionStandIn(std::nullopt);
}

// Runs each paste benchmark at both lengths and reports the results in milliseconds.
void Lengths(benchmark::internal::Benchmark* b) {
    b->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
}

QWidget* RXFrequency() {
    return panels->frequency->txtFreq;
}
QWidget* RXStep() {
    return panels->frequency->cboStep;
}
QWidget* Span() {
    return panels->monitor->cboSpan;
}
QWidget* Centre() {
    return panels->monitor->txtCentre;
}
QWidget* Samples() {
    return panels->dataMode->txtSamples;
}

// Each capture pairs a field getter with a paste path; the getter is called inside Paste, after
// main has set `panels`.
BENCHMARK_CAPTURE(Paste, RXFrequencyCtrlV, RXFrequency, Path::CtrlV)->Apply(Lengths);
BENCHMARK_CAPTURE(Paste, RXFrequencyMiddleButton, RXFrequency, Path::MiddleButton)->Apply(Lengths);
BENCHMARK_CAPTURE(Paste, RXStepCtrlV, RXStep, Path::CtrlV)->Apply(Lengths);
BENCHMARK_CAPTURE(Paste, SpanCtrlV, Span, Path::CtrlV)->Apply(Lengths);
BENCHMARK_CAPTURE(Paste, CentreCtrlV, Centre, Path::CtrlV)->Apply(Lengths);
BENCHMARK_CAPTURE(Paste, SamplesCtrlV, Samples, Path::CtrlV)->Apply(Lengths);
BENCHMARK_CAPTURE(Paste, SamplesMiddleButton, Samples, Path::MiddleButton)->Apply(Lengths);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    auto owned = std::make_unique<Panels>();
    panels = owned.get();
    benchmark::RunSpecifiedBenchmarks();
    panels = nullptr;
    owned.reset();
    benchmark::Shutdown();
    return 0;
}
