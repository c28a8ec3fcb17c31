// Types into the receiver and monitor panels as an operator does: key presses
// in every typed field, selecting the whole text, caret moves, Delete and
// pastes there, the focus leaving a field, and the receiver type and monitor
// mode chosen from their lists with the arrow keys.
//
// Input: pairs of bytes. The first byte of a pair picks the action (see
// kActions) and, above the actions, the modifiers held with a key (see
// kModifierSets); the second is the key for a typed field (a paste pastes it
// twice). Checked after each action: a typed receiver frequency never goes
// above 3.5 GHz, an entry the frequency box announces is what the box then
// shows, no field shows more than the typed fields keep, and a key held with
// Alt, Meta or Ctrl+Shift changes no field's text.
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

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

// None, each modifier alone and each pair of them.
const Qt::KeyboardModifiers kModifierSets[] = {
    Qt::NoModifier,
    Qt::ShiftModifier,
    Qt::ControlModifier,
    Qt::AltModifier,
    Qt::MetaModifier,
    Qt::ShiftModifier | Qt::ControlModifier,
    Qt::ShiftModifier | Qt::AltModifier,
    Qt::ShiftModifier | Qt::MetaModifier,
    Qt::ControlModifier | Qt::AltModifier,
    Qt::ControlModifier | Qt::MetaModifier,
    Qt::AltModifier | Qt::MetaModifier,
};

// Keys held so are no keys of a typed field's entry, and no edits either.
bool EditsNothing(Qt::KeyboardModifiers modifiers) {
    return modifiers.testAnyFlags(Qt::AltModifier | Qt::MetaModifier) ||
           modifiers.testFlags(Qt::ControlModifier | Qt::ShiftModifier);
}

void TypeKey(QWidget* field, std::uint8_t code, Qt::KeyboardModifiers modifiers) {
    const QChar c(code);
    int key = Qt::Key_unknown;
    switch (code) {
        case 0:
            key = Qt::Key_Insert;
            break;
        case 8:
            key = Qt::Key_Backspace;
            break;
        case 13:
            key = Qt::Key_Return;
            break;
        case 27:
            key = Qt::Key_Escape;
            break;
        case 127:
            key = Qt::Key_Delete;
            break;
        default:
            if (code >= 0x20 && code < 0x7F) {
                key = c.toUpper().unicode();
            }
            break;
    }
    SendKey(field, key, code == 0 ? QString() : QString(c), modifiers);
}

// Ctrl+A, Home, Delete or Ctrl+V, as the key byte picks.
void EditKey(QWidget* field, std::uint8_t code, Qt::KeyboardModifiers modifiers) {
    switch (code % 4) {
        case 0:
            SendKey(field, Qt::Key_A, QString(), Qt::ControlModifier | modifiers);
            break;
        case 1:
            SendKey(field, Qt::Key_Home, QString(), modifiers);
            break;
        case 2:
            SendKey(field, Qt::Key_Delete, QString(), modifiers);
            break;
        default:
            QGuiApplication::clipboard()->setText(QString(2, QChar(code / 4 + 0x20)));
            SendKey(field, Qt::Key_V, QString(), Qt::ControlModifier | modifiers);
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

QWidget* RXFrequency(Panels& p) {
    return p.frequency.txtFreq;
}
QWidget* RXStep(Panels& p) {
    return p.frequency.cboStep;
}
QWidget* Span(Panels& p) {
    return p.monitor.cboSpan;
}
QWidget* Step(Panels& p) {
    return p.monitor.cboStep;
}
QWidget* Start(Panels& p) {
    return p.monitor.txtStart;
}
QWidget* Centre(Panels& p) {
    return p.monitor.txtCentre;
}
QWidget* End(Panels& p) {
    return p.monitor.txtEnd;
}

using Field = QWidget* (*)(Panels&);
const Field kFields[] = {RXFrequency, RXStep, Span, Step, Start, Centre, End};

struct Action {
    enum Kind { Type, Edit, Leave, PickRX, PickMonitorMode } kind;
    Field field;
};

const Action kActions[] = {
    {Action::Type, RXFrequency}, {Action::Type, RXStep},
    {Action::Type, Span},        {Action::Type, Step},
    {Action::Type, Start},       {Action::Type, Centre},
    {Action::Type, End},         {Action::Leave, RXFrequency},
    {Action::Leave, RXStep},     {Action::Leave, Span},
    {Action::Leave, Step},       {Action::Leave, Start},
    {Action::Leave, Centre},     {Action::Leave, End},
    {Action::Edit, RXFrequency}, {Action::Edit, RXStep},
    {Action::Edit, Span},        {Action::Edit, Start},
    {Action::PickRX, nullptr},   {Action::PickMonitorMode, nullptr},
};

// Runs one action; true when it was a key held with modifiers that edit
// nothing.
bool Run(Panels& p, const Action& action, std::uint8_t key, Qt::KeyboardModifiers modifiers) {
    switch (action.kind) {
        case Action::Type:
            TypeKey(action.field(p), key, modifiers);
            return EditsNothing(modifiers);
        case Action::Edit:
            EditKey(action.field(p), key, modifiers);
            return EditsNothing(modifiers);
        case Action::Leave:
            LeaveField(action.field(p));
            return false;
        case Action::PickRX:
            Pick(p.frequency.cboRX, key);
            return false;
        case Action::PickMonitorMode:
            Pick(p.monitor.cboMonitorMode, key);
            return false;
    }
    return false;
}

std::vector<QString> Texts(Panels& p) {
    std::vector<QString> texts;
    for (Field field : kFields) {
        texts.push_back(TextBoxOf(field(p))->text());
    }
    return texts;
}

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
            const Action& action = kActions[data[i] % std::size(kActions)];
            const Qt::KeyboardModifiers modifiers =
                kModifierSets[(data[i] / std::size(kActions)) % std::size(kModifierSets)];
            const std::vector<QString> before = Texts(panels);
            if (Run(panels, action, data[i + 1], modifiers)) {
                FUZZ_CHECK(Texts(panels) == before);
            }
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
