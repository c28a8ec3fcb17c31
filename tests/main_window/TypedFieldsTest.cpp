/*
 * Checks that each typed field of the connected window treats every edit the operator makes as a
 * single entry. Keys, clipboard and menu pastes, middle-button pastes of the pointer selection,
 * drops and writes made by the window's own code must all leave the unit alone until Enter, and
 * Enter sends the text the entry built up. Each parameterised case selects a field from the
 * window, puts focus on it with a click, runs its edit, and compares the box text and the recorded
 * commands before and after Enter. The fixture clears the pointer selection after each test, so no
 * case picks up another case's selection.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <functional>
#include <tuple>

#include "ConnectedWindow.h"
#include "PointerSelectionStandIn.h"
#include "main_window/files/WindowFiles.h"
#include "panels/KeyHandler.h"
#include "panels/data_mode/ctlDataMode.h"
#include "panels/frequency/ctlFrequency.h"
#include "panels/monitor_mode/ctlMonitorMode.h"

namespace {

// Clicks the field's line edit at height/2, so only x decides where the caret or the pointer
// lands; x = 4 is near the start of the text and width - 2 is near its end.
void ClickAt(QWidget* field, int x, Qt::MouseButton button = Qt::LeftButton) {
    QLineEdit* box = TextBoxOf(field);
    QTest::mouseClick(box, button, {}, QPoint(x, box->height() / 2));
}
// Key events go to the widget that has focus, so a field must be clicked before Press or Type can
// reach it.
void Press(QKeyCombination key) {
    QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
}
// Typing a carriage return as a character would not produce Key_Return, so it is sent as that key
// to end the entry. Every other character goes through toLatin1, which limits the strings used
// here to Latin-1 text.
void Type(const QString& keys) {
    for (QChar c : keys) {
        if (c == QLatin1Char('\r')) {
            Press(Qt::Key_Return);
        } else {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
    }
}
// Ctrl+V, Shift+Insert and the menu's Paste all read the text set here.
void CopyToClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}
// A middle-button click with this text selected elsewhere on the desktop.
void MiddleClickAt(QWidget* field, int x, const QString& selected) {
    // The selection is set before the press, so the field can read it when the button is released.
    // The press and the release use the same point, so the release happens over the field.
    SetPointerSelectionStandIn(selected);
    QLineEdit* box = TextBoxOf(field);
    const QPoint at(x, box->height() / 2);
    QTest::mousePress(box, Qt::MiddleButton, {}, at);
    QTest::mouseRelease(box, Qt::MiddleButton, {}, at);
}
// Right-clicks the field through its window, as the window system delivers
// it, and picks the menu item whose text begins with `item`.
void PickFromMenu(QWidget* field, const QString& item) {
    // The right click goes to the QWindow rather than to the line edit, so it takes the same
    // delivery path as a real click and opens the context menu. Item texts are matched only by
    // their start, so a mnemonic prefix such as "&Paste" has to be passed as it appears.
    QLineEdit* box = TextBoxOf(field);
    QWidget* window = box->window();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {},
                      box->mapTo(window, QPoint(4, box->height() / 2)));
    // The menu is open only while the click is being handled, so it is found as the active popup.
    // If there is no popup, ASSERT_NE records a failure and returns from this helper.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions()) {
        if (action->text().startsWith(item)) {
            // Clicking the centre of the first matching item triggers that item and closes the
            // menu.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return;
        }
    }
    FAIL() << "no menu item " << item.toStdString();
}
// What a drag from another program brings: it enters the box, moves to the
// end of its text and is dropped there.
void DropAtEnd(QWidget* field, const QString& text) {
    // Point (width - 2, height/2) stands for the end of the text. The mime data lives on the
    // stack, so it outlives all three events that point to it.
    QLineEdit* box = TextBoxOf(field);
    QMimeData dragged;
    dragged.setText(text);
    const QPoint end(box->width() - 2, box->height() / 2);
    QDragEnterEvent enter(end, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QDragMoveEvent move(end, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QDropEvent drop(QPointF(end), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    // The events are sent in the order a real drag delivers them, so the box sees the enter and
    // the move before the drop.
    for (QEvent* event : std::initializer_list<QEvent*>{&enter, &move, &drop}) {
        QApplication::sendEvent(box, event);
    }
}

// The active window, with the clipboard and the pointer selection going to
// its fields too.
class TypedFields : public ActiveConnectedWindow {
  protected:
    // Clearing the pointer selection here means a later test starts with nothing to paste from the
    // middle button.
    void TearDown() override { SetPointerSelectionStandIn(std::nullopt); }
};

// Describes one case: a field, an edit, and the text and command expected at each step. The name
// is used both as the test name and as the printed parameter.
struct FieldCase {
    const char* name;
    // Returns the widget under test, which is either a line edit or a list. TextBoxOf gives the
    // line edit inside either kind.
    std::function<QWidget*(frmDisplay&)> field;
    // Runs after the field has focus and some text may already be typed. It receives the field so
    // it can click, middle-click or open the menu on it.
    std::function<void(QWidget* field)> act;
    const char* typed;    // the field after the act
    const char* shown;    // the field when Enter has ended the entry
    const char* command;  // the first the unit received
};

// gtest calls this to print the parameter, so a failure message shows only the case name.
void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.name;
}

class FieldCases : public TypedFields, public ::testing::WithParamInterface<FieldCase> {};

// The box shows the entry as it is typed, and what the unit received when
// Enter ends it.
TEST_P(FieldCases, showTheEntryAndThenWhatTheUnitReceived) {
    // Clicking at x = 4 gives the field focus, so the keys sent by act reach it.
    QWidget* field = GetParam().field(w());
    ClickAt(field, 4);
    GetParam().act(field);
    EXPECT_EQ(TextBoxOf(field)->text(), GetParam().typed);
    // No command may be sent while the entry is still being typed. Any traffic that happened
    // earlier would show up in this list too.
    EXPECT_TRUE(TakeCommands().isEmpty());
    Press(Qt::Key_Return);
    // The command is checked before the text because the text shown after Enter is the formatted
    // value, for example "7" becomes "7.00000".
    EXPECT_EQ(FirstCommand(), GetParam().command);
    EXPECT_EQ(TextBoxOf(field)->text(), GetParam().shown);
}

QWidget* RXFrequency(frmDisplay& w) {
    return w.Frequency().txtFreq;
}
QWidget* Start(frmDisplay& w) {
    return w.MonitorMode().txtStart;
}
// The lists return the combo box itself, and TextBoxOf reaches the line edit that holds the typed
// text.
QWidget* SpanList(frmDisplay& w) {
    return w.MonitorMode().cboSpan;
}
QWidget* Centre(frmDisplay& w) {
    return w.MonitorMode().txtCentre;
}
QWidget* RXStepList(frmDisplay& w) {
    return w.Frequency().cboStep;
}
QWidget* End(frmDisplay& w) {
    return w.MonitorMode().txtEnd;
}
QWidget* MonitorStepList(frmDisplay& w) {
    return w.MonitorMode().cboStep;
}

// A key or a paste over the whole text begins a new entry on an emptied field.
INSTANTIATE_TEST_SUITE_P(
    OverTheWholeText, FieldCases,
    ::testing::Values(FieldCase{"CtrlAThenKey", RXFrequency,
                                [](QWidget*) {
                                    // "145" is selected as a whole by Ctrl+A, so the 7 replaces it
                                    // and the entry starts again with "7".
                                    Type("145");
                                    Press(Qt::CTRL | Qt::Key_A);
                                    Type("7");
                                },
                                "7", "7.00000", "WSCF7"},
                      FieldCase{"CtrlAThenPaste", RXFrequency,
                                [](QWidget*) {
                                    Type("146");
                                    Press(Qt::CTRL | Qt::Key_A);
                                    // The clipboard is set after the select-all and before the
                                    // paste, so the paste replaces the selected "146" with "8".
                                    CopyToClipboard("8");
                                    Press(Qt::CTRL | Qt::Key_V);
                                },
                                "8", "8.00000", "WSCF8"},
                      FieldCase{"SelectAllFromTheMenuThenKey", RXFrequency,
                                [](QWidget* field) {
                                    Type("145");
                                    // Selecting from the menu must have the same effect as Ctrl+A:
                                    // the next key replaces all of "145".
                                    PickFromMenu(field, "Select All");
                                    Type("9");
                                },
                                "9", "9.00000", "WSCF9"},
                      // Start 2 MHz with the unit's 3.2 MHz span: centre 3.6 MHz.
                      FieldCase{"CtrlADeleteThenKey", Start,
                                [](QWidget*) {
                                    // Delete clears the selected "14" and then "2" is typed. A
                                    // start of 2 MHz plus half of the 3.2 MHz span gives 2 + 1.6 =
                                    // 3.6, so the command carries the centre and not the typed
                                    // start.
                                    Type("14");
                                    Press(Qt::CTRL | Qt::Key_A);
                                    Press(Qt::Key_Delete);
                                    Type("2");
                                },
                                "2", "2.00000", "WSCF3.6"},
                      FieldCase{"CtrlAThenBackspace", RXFrequency,
                                [](QWidget*) {
                                    // Backspace on the whole selection empties the field, so "3"
                                    // becomes a new entry.
                                    Type("14");
                                    Press(Qt::CTRL | Qt::Key_A);
                                    Press(Qt::Key_Backspace);
                                    Type("3");
                                },
                                "3", "3.00000", "WSCF3"}),
    [](const auto& info) { return std::string(info.param.name); });

// Wherever the caret, the pointer or a selection is, keys and pastes land at
// the end of the entry; edits the entry cannot follow do nothing.
INSTANTIATE_TEST_SUITE_P(AtTheEnd, FieldCases,
                         ::testing::Values(FieldCase{"HomeThenKeys", RXFrequency,
                                                     [](QWidget*) {
                                                         // Home moves the caret in front of "4", but "33"
                                                         // still goes after it, which gives "433" rather than
                                                         // "334".
                                                         Type("4");
                                                         Press(Qt::Key_Home);
                                                         Type("33");
                                                     },
                                                     "433", "433.00000", "WSCF433"},
                                           FieldCase{"ClickAtTheStartThenPaste", RXFrequency,
                                                     [](QWidget* field) {
                                                         Type("4");
                                                         // The click at x = 1 puts the pointer and the caret
                                                         // before "4", and Shift+Insert still appends "33".
                                                         ClickAt(field, 1);
                                                         CopyToClipboard("33");
                                                         Press(Qt::SHIFT | Qt::Key_Insert);
                                                     },
                                                     "433", "433.00000", "WSCF433"},
                                           FieldCase{"MiddleButtonAtTheStart", RXFrequency,
                                                     [](QWidget* field) {
                                                         Type("4");
                                                         // A middle release at x = 1 pastes the pointer
                                                         // selection "33" at the end, giving "433".
                                                         MiddleClickAt(field, 1, "33");
                                                     },
                                                     "433", "433.00000", "WSCF433"},
                                           FieldCase{"MiddleButtonIntoAListsText", SpanList,
                                                     [](QWidget* field) {
                                                         // The same rule holds in the span list's box: ".6"
                                                         // goes after "1" even with the caret at Home, giving
                                                         // "1.6".
                                                         Type("1");
                                                         Press(Qt::Key_Home);
                                                         MiddleClickAt(field, 1, ".6");
                                                     },
                                                     "1.6", "1.60000", "WSSP1.6"},
                                           FieldCase{"MenuPasteAtTheStart", RXFrequency,
                                                     [](QWidget* field) {
                                                         Type("4");
                                                         Press(Qt::Key_Home);
                                                         CopyToClipboard("33");
                                                         PickFromMenu(field, "&Paste");
                                                     },
                                                     "433", "433.00000", "WSCF433"},
                                           FieldCase{"DeleteOfPartOfTheText", RXFrequency,
                                                     [](QWidget*) {
                                                         // Shift+Right selects the "4" of "45". Deleting that
                                                         // selection, and then Delete at Home, would both cut
                                                         // into the entry from the front, so both do nothing,
                                                         // and "6" then gives "456".
                                                         Type("45");
                                                         Press(Qt::Key_Home);
                                                         Press(Qt::SHIFT | Qt::Key_Right);
                                                         Press(Qt::Key_Delete);
                                                         Press(Qt::Key_Home);
                                                         Press(Qt::Key_Delete);
                                                         Type("6");
                                                     },
                                                     "456", "456.00000", "WSCF456"},
                                           FieldCase{"CutOrWordDeletionOfPartOfTheText", Start,
                                                     [](QWidget*) {
                                                         // Shift+Left selects the last "3", but cutting it is
                                                         // one of the edits the entry cannot follow, and so
                                                         // is Ctrl+Backspace at End, so the text stays "143".
                                                         // The start of 143 plus half of the 3.2 MHz span
                                                         // sends a centre of 144.6.
                                                         Type("143");
                                                         Press(Qt::SHIFT | Qt::Key_Left);
                                                         Press(Qt::CTRL | Qt::Key_X);
                                                         Press(Qt::Key_End);
                                                         Press(Qt::CTRL | Qt::Key_Backspace);
                                                     },
                                                     "143", "143.00000", "WSCF144.6"},
                                           FieldCase{"BackspaceWithTheCaretAtTheStart", RXFrequency,
                                                     [](QWidget*) {
                                                         // Backspace removes the last digit of the entry
                                                         // wherever the caret is: with the caret at Home,
                                                         // "456" becomes "45".
                                                         Type("456");
                                                         Press(Qt::Key_Home);
                                                         Press(Qt::Key_Backspace);
                                                     },
                                                     "45", "45.00000", "WSCF45"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Keys held with Alt, Super or Ctrl+Shift that the field does not use edit
// nothing, wherever the caret is.
INSTANTIATE_TEST_SUITE_P(HeldKeys, FieldCases,
                         ::testing::Values(FieldCase{"CtrlAThenAltBackspace", RXFrequency,
                                                     [](QWidget*) {
                                                         // Alt+Backspace changes nothing, and the select-all
                                                         // made before it is still in effect, so "7" replaces
                                                         // "145".
                                                         Type("145");
                                                         Press(Qt::CTRL | Qt::Key_A);
                                                         Press(Qt::ALT | Qt::Key_Backspace);
                                                         Type("7");
                                                     },
                                                     "7", "7.00000", "WSCF7"},
                                           FieldCase{"AltBackspaceThreeTimes", RXFrequency,
                                                     [](QWidget*) {
                                                         // Three presses of Alt+Backspace leave "145"
                                                         // unchanged, and "9" is appended to give "1459".
                                                         Type("145");
                                                         for (int i = 0; i < 3; ++i) {
                                                             Press(Qt::ALT | Qt::Key_Backspace);
                                                         }
                                                         Type("9");
                                                     },
                                                     "1459", "1459.00000", "WSCF1459"},
                                           FieldCase{"LeftThenAltBackspace", RXFrequency,
                                                     [](QWidget*) {
                                                         // Moving the caret one place left does not let
                                                         // Alt+Backspace remove a digit. Enter sends "145"
                                                         // unchanged.
                                                         Type("145");
                                                         Press(Qt::Key_Left);
                                                         Press(Qt::ALT | Qt::Key_Backspace);
                                                     },
                                                     "145", "145.00000", "WSCF145"},
                                           FieldCase{"LeftThenCtrlShiftBackspace", RXFrequency,
                                                     [](QWidget*) {
                                                         Type("145");
                                                         Press(Qt::Key_Left);
                                                         Press(Qt::CTRL | Qt::SHIFT |
                                                               Qt::Key_Backspace);
                                                     },
                                                     "145", "145.00000", "WSCF145"},
                                           FieldCase{"LeftThenSuperBackspace", RXFrequency,
                                                     [](QWidget*) {
                                                         Type("145");
                                                         Press(Qt::Key_Left);
                                                         Press(Qt::META | Qt::Key_Backspace);
                                                     },
                                                     "145", "145.00000", "WSCF145"},
                                           FieldCase{"CentreHomeThenAltDelete", Centre,
                                                     [](QWidget*) {
                                                         // Alt+Delete at Home in the centre field leaves
                                                         // "14", and "4" then gives "144".
                                                         Type("14");
                                                         Press(Qt::Key_Home);
                                                         Press(Qt::ALT | Qt::Key_Delete);
                                                         Type("4");
                                                     },
                                                     "144", "144.00000", "WSCF144"},
                                           FieldCase{"SpanListCtrlShiftBackspace", SpanList,
                                                     [](QWidget*) {
                                                         // Ctrl+Shift+Backspace leaves "1" in the span list's
                                                         // box, so ".6" continues the entry to "1.6".
                                                         Type("1");
                                                         Press(Qt::CTRL | Qt::SHIFT |
                                                               Qt::Key_Backspace);
                                                         Type(".6");
                                                     },
                                                     "1.6", "1.60000", "WSSP1.6"},
                                           FieldCase{"RXStepListSuperDelete", RXStepList,
                                                     [](QWidget*) {
                                                         // Super+Delete at Home leaves the step list's "25".
                                                         // The step is shown with three decimals, "25.000",
                                                         // where the frequencies use five.
                                                         Type("25");
                                                         Press(Qt::Key_Home);
                                                         Press(Qt::META | Qt::Key_Delete);
                                                     },
                                                     "25", "25.000", "WUST25"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A write during an entry, a read-back of the unit's changed centre, span
// and step or a settings file loaded from the keyboard's File menu.
struct WriteFromCode {
    // Changes the window's fields from code while an entry is open, either by a direct read, by
    // the clock, or by loading a settings file.
    const char* name;
    std::function<void(WindowHarness& h, SimulatedUnit& unit)> write;
};

void PrintTo(const WriteFromCode& c, std::ostream* os) {
    *os << c.name;
}

// What the writes below show: centre 433.92 MHz, span 5 MHz and a receiver
// step of 25 kHz.
void ChangeOnTheUnit(SimulatedUnit& unit) {
    // The new values are placed in the unit's parameters, where the window's next read-back finds
    // them.
    unit.UpdateParameters([](SimulatedUnit::Parameters& p) {
        p.Centre = FrequencyHz::FromWholeHz(433'920'000);
        p.Span = 5'000'000;
        p.RXStep = 25'000;
    });
}

const WriteFromCode kWritesFromCode[] = {
    {"ReadBack",
     [](WindowHarness& h, SimulatedUnit& unit) {
         ChangeOnTheUnit(unit);
         h.window->ReadUnitSettings();
     }},
    {"MidnightReadBack",
     [](WindowHarness& h, SimulatedUnit& unit) {
         // The ticks fall on each side of the day's end at 86400 seconds, so the read-back that
         // shows the change has to happen across the midnight wrap.
         h.TickAt(86398.6);
         h.TickAt(86399.6);
         ChangeOnTheUnit(unit);
         h.TickAt(0.1);
         h.TickAt(1.1);
     }},
    {"LoadSettings",
     [](WindowHarness& h, SimulatedUnit&) {
         // The file is written into the harness folder with CRLF line ends. It is closed before
         // loading, so its whole content is on disk when the window reads it.
         const QString path = h.folder.filePath(QStringLiteral("loaded.set"));
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         for (const char* line :
              {"Tavo900v1 Settings", "StartSettings 01/01/2026", "MonitorMode 1", "Span 5000000",
               "Centre 433920000", "Receiver MV-220A", "RXStep 25000", "EndSettings "}) {
             file.write(QByteArray(line) + "\r\n");
         }
         file.close();
         // The path is queued as the answer to the window's open prompt, so the load reads this
         // file without any dialog being shown.
         h.prompts.OpenAnswers = {path};
         h.window->Files().mnuFileLoadSettings_Click();
     }},
};

// Describes one field and the digits typed before and after a write. The write itself comes from
// WriteFromCode.
struct EntryAroundAWrite {
    const char* name;
    std::function<QWidget*(frmDisplay&)> field;
    const char* before;   // typed before the write
    const char* written;  // the field after the write
    const char* after;    // typed after it
    const char* command;  // what Enter sends
};

void PrintTo(const EntryAroundAWrite& c, std::ostream* os) {
    *os << c.name;
}

class WritesDuringAnEntry
    : public TypedFields,
      public ::testing::WithParamInterface<std::tuple<EntryAroundAWrite, WriteFromCode>> {};

// The write shows its value and raises nothing; the next key shows the
// entry's own text again, and the number shown before Enter is the number
// Enter sends.
TEST_P(WritesDuringAnEntry, leaveTheNumberShownTheNumberSent) {
    // Each combination pairs one field with one write, so every field is tested against every kind
    // of write.
    const auto& [entry, write] = GetParam();
    QWidget* field = entry.field(w());
    ClickAt(field, 4);
    Type(QString::fromLatin1(entry.before));
    // The text is compared straight after the write, so the box must show the written value at
    // once, even though "14" had been typed.
    write.write(h, unit);
    EXPECT_EQ(TextBoxOf(field)->text(), entry.written);
    // Focus must stay on the field, or the keys typed after the write would go to another widget.
    EXPECT_EQ(QApplication::focusWidget(), field);
    // Discards the read-back traffic the write caused, so the next check sees only what the later
    // key sends.
    TakeCommands();
    Type(QString::fromLatin1(entry.after));
    // The next key brings back the typed text, before plus after. For example, "14" and "7" show
    // "147" again, not "433.92000" followed by "7".
    const QString typed = QString::fromLatin1(entry.before) + QString::fromLatin1(entry.after);
    EXPECT_EQ(TextBoxOf(field)->text(), typed);
    EXPECT_TRUE(TakeCommands().isEmpty());
    Press(Qt::Key_Return);
    EXPECT_EQ(FirstCommand(), entry.command);
}

INSTANTIATE_TEST_SUITE_P(
    EveryTypedField, WritesDuringAnEntry,
    ::testing::Combine(
        ::testing::Values(
            EntryAroundAWrite{"RXFrequency", RXFrequency, "14", "433.92000", "7", "WSCF147"},
            EntryAroundAWrite{"RXStepList", RXStepList, "6", "25.000", "5", "WUST65"},
            EntryAroundAWrite{"SpanList", SpanList, "3", "5.00000", "5", "WSSP35"},
            // Start 143 MHz and end 148 MHz keep the 5 MHz span.
            EntryAroundAWrite{"Start", Start, "14", "431.42000", "3", "WSCF145.5"},
            EntryAroundAWrite{"Centre", Centre, "14", "433.92000", "5", "WSCF145"},
            EntryAroundAWrite{"End", End, "14", "436.42000", "8", "WSCF145.5"},
            // A step of 65 kHz is a span of 320 steps.
            EntryAroundAWrite{"MonitorStepList", MonitorStepList, "6", "15.625", "5", "WSSP20.8"}),
        ::testing::ValuesIn(kWritesFromCode)),
    [](const auto& info) {
        // The test name joins the two names, for example RXFrequencyReadBack.
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

// Enter straight after a write still ends the entry with the typed number.
TEST_F(TypedFields, enterRightAfterAWriteSendsTheTypedNumber) {
    // Enter comes with no further key after the write, while the box still shows "433.92000".
    QWidget* field = w().Frequency().txtFreq;
    ClickAt(field, 4);
    Type("14");
    kWritesFromCode[0].write(h, unit);
    ASSERT_EQ(TextBoxOf(field)->text(), "433.92000");
    TakeCommands();
    Press(Qt::Key_Return);
    // Enter sends the typed "14" and not the displayed written value.
    EXPECT_EQ(FirstCommand(), "WSCF14");
}

TEST_F(TypedFields, cutOfTheWholeTextPutsItOnTheClipboard) {
    QLineEdit* box = w().Frequency().txtFreq;
    ClickAt(box, 4);
    Type("145");
    // The clipboard holds "other" before the cut, so reading "145" afterwards shows that the cut
    // wrote it.
    CopyToClipboard("other");
    Press(Qt::CTRL | Qt::Key_A);
    Press(Qt::CTRL | Qt::Key_X);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "145");
    EXPECT_EQ(box->text(), "");
    Type("7\r");
    EXPECT_EQ(FirstCommand(), "WSCF7");
}

// Only the middle button pastes the pointer selection, and only where it is
// released over the field.
TEST_F(TypedFields, aLeftClickOrAMiddleReleaseOutsideAFieldPastesNothing) {
    // A read-back of Avg with 5 samples puts the data mode where the samples box is used. Both
    // boxes must then ignore the same pointer selection, "9".
    ReadBackAvg(5);
    SetPointerSelectionStandIn(QStringLiteral("9"));
    for (QLineEdit* box : {w().Frequency().txtFreq, w().DataMode().txtSamples}) {
        SCOPED_TRACE(box->objectName().toStdString());
        ClickAt(box, 2);
        TakeCommands();  // the field left before
        Type("4");
        // A left click at the end of the text pastes nothing, even though a pointer selection is
        // set.
        ClickAt(box, box->width() - 2);
        EXPECT_EQ(box->text(), "4");
        const QPoint inside(box->width() - 2, box->height() / 2);
        const QPoint outside(box->width() + 20, box->height() / 2);
        // The press is inside the box and the release is 20 px past its right edge. Because the
        // release happens outside, nothing is pasted and nothing is sent.
        QTest::mousePress(box, Qt::MiddleButton, {}, inside);
        QTest::mouseRelease(box, Qt::MiddleButton, {}, outside);
        EXPECT_EQ(box->text(), "4");
        EXPECT_TRUE(TakeCommands().isEmpty());
    }
}

// In Avg, a letter after a digit commits the digit, and the box takes the
// letter as its own change and sends the count once more; the next digit
// then starts a count afresh.
TEST_F(TypedFields, aCharacterAfterACountSendsItTwiceAndTheNextDigitStartsAfresh) {
    // Tracing "5a7\r": the 5 is sent, then the "a" sends 5 again, and the 7 starts a new count
    // that Enter sends. "5 8\r" does the same with a space. The third key, keys[2], is the count
    // sent last.
    for (const char* keys : {"5a7\r", "5 8\r"}) {
        SCOPED_TRACE(keys);
        ReadBackAvg(3);
        QLineEdit* box = w().DataMode().txtSamples;
        ClickAt(box, box->width() - 2);
        Type(QString::fromLatin1(keys));
        QStringList writes;
        for (const QString& command : TakeCommands()) {
            if (command.startsWith(QLatin1Char('W'))) {
                writes << command;
            }
        }
        // Only the commands that start with 'W' are kept, so reads from the read-back do not
        // change the expected list.
        const QString last = QString(QLatin1Char(keys[2]));
        EXPECT_EQ(writes, QStringList({"WSAV5", "WSAV5", "WSAV" + last}));
        EXPECT_EQ(box->text(), last);
    }
}

// Keys in the samples box that edit the count typed without sending it:
// Backspace takes off its last digit, Delete (which carries the DEL
// character on X11) and a letter held with Super do nothing.
TEST_F(TypedFields, editingKeysInATypedCountSendNothingUntilEnter) {
    // Trace: "17" minus one Backspace gives "1", Super+A and Delete leave it, and "3" gives "13".
    // Enter sends it and then reads it back.
    ReadBackAvg(5);
    QLineEdit* box = w().DataMode().txtSamples;
    ClickAt(box, box->width() - 2);
    Type("17");
    Press(Qt::Key_Backspace);
    Press(Qt::META | Qt::Key_A);
    // Delete is sent together with its DEL character text, as X11 delivers it, so the key reaches
    // the box carrying that character.
    QTest::sendKeyEvent(QTest::Press, box, Qt::Key_Delete, QString(QChar(0x7F)), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, box, Qt::Key_Delete, QString(QChar(0x7F)), Qt::NoModifier);
    EXPECT_EQ(box->text(), "1");
    Type("3");
    EXPECT_EQ(box->text(), "13");
    EXPECT_TRUE(TakeCommands().isEmpty());
    Press(Qt::Key_Return);
    EXPECT_EQ(TakeCommands(), QStringList({"WSAV13", "RSAV"}));
}

// The middle button pastes into the samples box where it is released, here
// before the digit shown, wherever the caret is.
TEST_F(TypedFields, aMiddleButtonPasteLandsInTheCountAtThePointer) {
    // The box shows 2 and the caret is at its end. The release at x = 1 puts "1" in front of it,
    // giving "12", whatever the caret position.
    ReadBackAvg(2);
    QLineEdit* box = w().DataMode().txtSamples;
    ClickAt(box, box->width() - 2);
    MiddleClickAt(box, 1, "1");
    EXPECT_EQ(box->text(), "12");
    Press(Qt::Key_Return);
    EXPECT_EQ(FirstCommand(), "WSAV12");
}

// A middle release over a typed field goes no further than its key handler:
// the line edit's own paste of the pointer selection, which the X11
// platform would make, would put text past the entry.
TEST_F(TypedFields, aMiddleReleaseOverATypedFieldNeverReachesItsLineEdit) {
    // This runs for both a line edit field and a list's box. The handler is found among the
    // field's children and called directly with a middle release.
    for (QWidget* field : {RXFrequency(w()), SpanList(w())}) {
        SCOPED_TRACE(field->objectName().toStdString());
        QLineEdit* box = TextBoxOf(field);
        ClickAt(field, 4);
        Type("4");
        QObject* handler = field->findChild<KeyHandler*>();
        ASSERT_NE(handler, nullptr);
        const QPointF at(4, box->height() / 2);
        QMouseEvent release(QEvent::MouseButtonRelease, at, box->mapToGlobal(at), Qt::MiddleButton,
                            Qt::NoButton, Qt::NoModifier);
        // A return of true means the filter consumed the release, so the line edit never gets a
        // chance to paste the pointer selection.
        EXPECT_TRUE(handler->eventFilter(box, &release));
        Press(Qt::Key_Escape);
    }
}

TEST_F(TypedFields, aDropOntoATypedFieldIsRefused) {
    QLineEdit* box = w().Frequency().txtFreq;
    ClickAt(box, 4);
    Type("4");
    QMimeData dragged;
    dragged.setText(QStringLiteral("33"));
    QDragEnterEvent enter(QPoint(4, box->height() / 2), Qt::CopyAction, &dragged, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    // The box itself refuses drops and does not accept the enter event. The drag therefore brings
    // nothing, and Enter sends only the typed "4".
    EXPECT_FALSE(box->acceptDrops());
    EXPECT_FALSE(enter.isAccepted());
    Type("\r");
    EXPECT_EQ(FirstCommand(), "WSCF4");
}

// A paste far longer than any number still counts as typed: the entry keeps
// its last digits and the clamp, the field only the end of the tex
TEST_F(TypedFields, aHugePasteIsTypedAndTheFieldShowsItsEnd) {
    // A paste of 100,000 sevens counts as typing, so nothing is sent before Enter.
    QLineEdit* box = w().Frequency().txtFreq;
    ClickAt(box, 4);
    CopyToClipboard(QString(100'000, QLatin1Char('7')));
    Press(Qt::CTRL | Qt::Key_V);
    EXPECT_TRUE(TakeCommands().isEmpty());
    // The box shows only the last 32 characters of the pasted text.
    EXPECT_EQ(box->text(), QString(32, QLatin1Char('7')));
    Press(Qt::Key_Return);
    // The number is above what the field allows, so Enter sends the clamped 3500, and the box
    // shows it as "3500.00000".
    EXPECT_EQ(FirstCommand(), "WSCF3500");
    EXPECT_EQ(box->text(), "3500.00000");
}

// Describes one way of editing the sample count, starting from a read-back value. The edited field
// gives the box text before Enter.
struct CountEdit {
    const char* name;
    int shownBefore;
    std::function<void(QLineEdit* box)> edit;
    const char* edited;  // the box after the edit, nothing sent yet
    int sent;            // the count Enter sends, clamped to 2 to 31 (Avg) or 4 (Med)
    int dataMode = 2;    // Avg, or 4 for Med
};

void PrintTo(const CountEdit& c, std::ostream* os) {
    *os << c.name;
}

class CountEdits : public TypedFields, public ::testing::WithParamInterface<CountEdit> {};

// Every way the operator changes the count is one entry: nothing reaches
// the unit until Enter, which sends the count clamped as a typed one.
TEST_P(CountEdits, areSentOnlyByEnterAndClamped) {
    const CountEdit& c = GetParam();
    // The read-back sets the data mode and the count shown, so each case starts from a known box.
    ReadBackCount(c.dataMode, c.shownBefore);
    QLineEdit* box = w().DataMode().txtSamples;
    ASSERT_TRUE(box->isVisible());
    ClickAt(box, box->width() - 2);
    c.edit(box);
    EXPECT_EQ(box->text(), c.edited);
    EXPECT_TRUE(TakeCommands().isEmpty());
    Press(Qt::Key_Return);
    // Med uses the SME commands and Avg uses SAV. Enter writes the count and then reads it back,
    // in that order.
    const QString samples = c.dataMode == 4 ? QStringLiteral("SME") : QStringLiteral("SAV");
    EXPECT_EQ(TakeCommands(),
              QStringList({"W" + samples + QString::number(c.sent), "R" + samples}));
    EXPECT_EQ(box->text(), QString::number(c.sent));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, CountEdits,
    ::testing::Values(CountEdit{"MiddleButton", 5,
                                [](QLineEdit* box) { MiddleClickAt(box, box->width() - 2, "9"); },
                                "59", 31},
                      CountEdit{"MenuPaste", 2,
                                [](QLineEdit* box) {
                                    CopyToClipboard("7");
                                    // The caret is moved to the end without selecting, which is
                                    // where the menu's Paste lands: "2" followed by "7" gives
                                    // "27".
                                    box->end(false);
                                    PickFromMenu(box, "&Paste");
                                },
                                "27", 27},
                      CountEdit{"Drop", 2, [](QLineEdit* box) { DropAtEnd(box, "3"); }, "23", 23},
                      CountEdit{"Delete", 25,
                                [](QLineEdit*) {
                                    // Delete at Home removes the "2" of "25" and leaves "5".
                                    // Nothing is sent until Enter.
                                    Press(Qt::Key_Home);
                                    Press(Qt::Key_Delete);
                                },
                                "5", 5},
                      CountEdit{"CutThenUndo", 25,
                                [](QLineEdit*) {
                                    // Shift+Left selects the "5" of "25" and the cut leaves "2".
                                    // Undo puts "25" back and redo cuts it again, so Enter sends
                                    // 2, the Avg minimum.
                                    Press(Qt::SHIFT | Qt::Key_Left);
                                    Press(Qt::CTRL | Qt::Key_X);
                                    Press(Qt::CTRL | Qt::Key_Z);
                                    Press(Qt::CTRL | Qt::Key_Y);
                                },
                                "2", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Selects the shown count first so the paste replaces it. The box keeps only what fits and drops
// line ends: "15\n" gives "15", "7\r\n" gives "7", "123" gives "12", in Med "24" gives "2", and a
// drop of "4" on Med's full "3" adds nothing.
void PasteOverTheCount(const QString& text) {
    CopyToClipboard(text);
    Press(Qt::CTRL | Qt::Key_A);
    Press(Qt::CTRL | Qt::Key_V);
}

// A paste or a drop longer than the box puts in the characters that fit, two
// in Avg and one in Med, without line ends.
INSTANTIATE_TEST_SUITE_P(
    LongerThanTheBox, CountEdits,
    ::testing::Values(
        CountEdit{"AvgPasteWithALineEnd", 5, [](QLineEdit*) { PasteOverTheCount("15\n"); }, "15",
                  15},
        CountEdit{"AvgPasteWithCRLF", 5, [](QLineEdit*) { PasteOverTheCount("7\r\n"); }, "7", 7},
        CountEdit{"AvgPasteOfThree", 5, [](QLineEdit*) { PasteOverTheCount("123"); }, "12", 12},
        CountEdit{"AvgPasteOfAMegabyte", 5,
                  [](QLineEdit*) { PasteOverTheCount(QString(1 << 20, QLatin1Char('2'))); }, "22",
                  22},
        CountEdit{"AvgDropWithALineEnd", 1,
                  [](QLineEdit* box) { DropAtEnd(box, QStringLiteral("2\r\n")); }, "12", 12},
        CountEdit{"MedPasteWithALineEnd", 3, [](QLineEdit*) { PasteOverTheCount("4\n"); }, "4", 4,
                  4},
        CountEdit{"MedPasteOfTwo", 3, [](QLineEdit*) { PasteOverTheCount("24"); }, "2", 2, 4},
        CountEdit{"MedDropIntoAFullBox", 3,
                  [](QLineEdit* box) { DropAtEnd(box, QStringLiteral("4")); }, "3", 3, 4}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
