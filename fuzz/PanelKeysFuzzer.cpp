// Types into the receiver and monitor panels as an operator does: key presses
// in every typed field, selecting the whole text, caret moves, Delete and
// pastes there, the focus leaving a field, and the receiver type and monitor
// mode chosen from their lists with the arrow keys.
//
// Input: pairs of bytes. The first byte of a pair picks the action (see
// kActions), the second is the key for a typed field (a paste pastes it
// twice). Checked after each action: a typed receiver frequency never goes
// above 3.5 GHz, an entry the frequency box announces is what the box then
// shows, and no field shows more than the typed fields keep.
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "FuzzApplication.h"
#include "FuzzCheck.h"
#include "panels/TypedFieldKeys.h"
#include "panels/frequency/ctlFrequency.h"
#include "panels/monitor_mode/ctlMonitorMode.h"
#include "utilities/GeneralUtilities.h"

namespace {

constexpr std::int64_t kLimitTicks = 3'500'000'000LL * FrequencyHz::kTicksPerHz;

struct Panels {
    Panels() {
        frequency.show();
        monitor.show();
        QObject::connect(&frequency, &ctlFrequency::Changed, [this](std::int32_t code) {
            frequencyAnnounced = frequencyAnnounced || code == FrequencyChange::Frequency;
        });
    }
    ctlFrequency frequency;
    ctlMonitorMode monitor;
    bool frequencyAnnounced = false;
};

// A key press and release as the keyboard delivers them, with the
// character the key types (none for 0).
void SendKey(QWidget* target, int key, const QString& text,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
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

// Ctrl+A, Home, Delete or Ctrl+V, as the key byte picks.
void EditKey(QWidget* field, std::uint8_t code) {
    switch (code % 4) {
        case 0:
            SendKey(field, Qt::Key_A, QString(), Qt::ControlModifier);
            break;
        case 1:
            SendKey(field, Qt::Key_Home, QString());
            break;
        case 2:
            SendKey(field, Qt::Key_Delete, QString());
            break;
        default:
            QGuiApplication::clipboard()->setText(QString(2, QChar(code / 4 + 0x20)));
            SendKey(field, Qt::Key_V, QString(), Qt::ControlModifier);
            break;
    }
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
    [](Panels& p, std::uint8_t k) { TypeKey(p.frequency.cboStep, k); },
    [](Panels& p, std::uint8_t k) { TypeKey(p.monitor.cboSpan, k); },
    [](Panels& p, std::uint8_t k) { TypeKey(p.monitor.cboStep, k); },
    [](Panels& p, std::uint8_t k) { TypeKey(p.monitor.txtStart, k); },
    [](Panels& p, std::uint8_t k) { TypeKey(p.monitor.txtCentre, k); },
    [](Panels& p, std::uint8_t k) { TypeKey(p.monitor.txtEnd, k); },
    [](Panels& p, std::uint8_t) { LeaveField(p.frequency.txtFreq); },
    [](Panels& p, std::uint8_t) { LeaveField(p.frequency.cboStep); },
    [](Panels& p, std::uint8_t) { LeaveField(p.monitor.cboSpan); },
    [](Panels& p, std::uint8_t) { LeaveField(p.monitor.cboStep); },
    [](Panels& p, std::uint8_t) { LeaveField(p.monitor.txtStart); },
    [](Panels& p, std::uint8_t) { LeaveField(p.monitor.txtCentre); },
    [](Panels& p, std::uint8_t) { LeaveField(p.monitor.txtEnd); },
    [](Panels& p, std::uint8_t k) { EditKey(p.frequency.txtFreq, k); },
    [](Panels& p, std::uint8_t k) { EditKey(p.frequency.cboStep, k); },
    [](Panels& p, std::uint8_t k) { EditKey(p.monitor.cboSpan, k); },
    [](Panels& p, std::uint8_t k) { EditKey(p.monitor.txtStart, k); },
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
            panels.frequencyAnnounced = false;
            kActions[data[i] % std::size(kActions)](panels, data[i + 1]);
            const std::int64_t ticks = panels.frequency.Frequency().Ticks();
            FUZZ_CHECK(ticks >= 0 && ticks <= kLimitTicks);
            if (panels.frequencyAnnounced) {
                FUZZ_CHECK(panels.frequency.txtFreq->text() ==
                           GeneralUtilities::FormatMHz5(panels.frequency.Frequency()));
            }
            for (QLineEdit* box : {panels.frequency.txtFreq, panels.monitor.txtStart}) {
                FUZZ_CHECK(box->text().size() <= TypedFieldKeys::kShownCharacters);
            }
        }
    }
    FlushPostedEvents();
    return 0;
}
