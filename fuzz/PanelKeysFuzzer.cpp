// Types into the receiver and monitor panels as an operator does: key presses
// in every typed field, the focus leaving a field, and the receiver type and
// monitor mode chosen from their lists with the arrow keys.
//
// Input: pairs of bytes. The first byte of a pair picks the action (see
// kActions), the second is the key for a typed field.
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "FuzzApplication.h"
#include "FuzzCheck.h"
#include "panels/frequency/ctlFrequency.h"
#include "panels/monitor_mode/ctlMonitorMode.h"

namespace {

constexpr std::int64_t kLimitTicks = 3'500'000'000LL * FrequencyHz::kTicksPerHz;

struct Panels {
    Panels() {
        frequency.show();
        monitor.show();
    }
    ctlFrequency frequency;
    ctlMonitorMode monitor;
};

QWidget* EditorOf(QComboBox* list) {
    return list->lineEdit() != nullptr ? static_cast<QWidget*>(list->lineEdit()) : list;
}

// A key press and release as the keyboard delivers them, with the
// character the key types (none for 0).
void SendKey(QWidget* target, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

void TypeKey(QWidget* field, std::uint8_t code) {
    const QChar c(code);
    int key = Qt::Key_unknown;
    switch (code) {
        case 8:
            key = Qt::Key_Backspace;
            break;
        case 13:
            key = Qt::Key_Return;
            break;
        case 27:
            key = Qt::Key_Escape;
            break;
        default:
            if (code >= 0x20 && code < 0x7F) {
                key = c.toUpper().unicode();
            }
            break;
    }
    SendKey(field, key, code == 0 ? QString() : QString(c));
}

void LeaveField(QWidget* field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(field, &out);
}

void Pick(QComboBox* list, std::uint8_t key) {
    SendKey(list, key % 2 == 0 ? Qt::Key_Down : Qt::Key_Up, QString());
}

using Action = void (*)(Panels&, std::uint8_t key);

const Action kActions[] = {
    [](Panels& p, std::uint8_t k) { TypeKey(p.frequency.txtFreq, k); },
    [](Panels& p, std::uint8_t k) { TypeKey(EditorOf(p.frequency.cboStep), k); },
    [](Panels& p, std::uint8_t k) { TypeKey(EditorOf(p.monitor.cboSpan), k); },
    [](Panels& p, std::uint8_t k) { TypeKey(EditorOf(p.monitor.cboStep), k); },
    [](Panels& p, std::uint8_t k) { TypeKey(p.monitor.txtStart, k); },
    [](Panels& p, std::uint8_t k) { TypeKey(p.monitor.txtCentre, k); },
    [](Panels& p, std::uint8_t k) { TypeKey(p.monitor.txtEnd, k); },
    [](Panels& p, std::uint8_t) { LeaveField(p.frequency.txtFreq); },
    [](Panels& p, std::uint8_t) { LeaveField(EditorOf(p.frequency.cboStep)); },
    [](Panels& p, std::uint8_t) { LeaveField(EditorOf(p.monitor.cboSpan)); },
    [](Panels& p, std::uint8_t) { LeaveField(EditorOf(p.monitor.cboStep)); },
    [](Panels& p, std::uint8_t) { LeaveField(p.monitor.txtStart); },
    [](Panels& p, std::uint8_t) { LeaveField(p.monitor.txtCentre); },
    [](Panels& p, std::uint8_t) { LeaveField(p.monitor.txtEnd); },
    [](Panels& p, std::uint8_t k) { Pick(p.frequency.cboRX, k); },
    [](Panels& p, std::uint8_t k) { Pick(p.monitor.cboMonitorMode, k); },
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    StartFuzzApplication(argc, argv);
    return 0;
}

// The font and window libraries keep allocations for the life of the
// process; reports of them would hide everything else.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        Panels panels;
        for (std::size_t i = 0; i + 1 < size; i += 2) {
            kActions[data[i] % std::size(kActions)](panels, data[i + 1]);
            // A typed receiver frequency never goes above 3.5 GHz.
            const std::int64_t ticks = panels.frequency.Frequency().Ticks();
            FUZZ_CHECK(ticks >= 0 && ticks <= kLimitTicks);
        }
    }
    FlushPostedEvents();
    return 0;
}
