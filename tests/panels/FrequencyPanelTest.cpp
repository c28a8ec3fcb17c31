/*
 * Tests the receiver panel ctlFrequency by driving it the way an operator would, with keys,
 * clicks, pastes and drops, and by calling its setters the way the main window does. Each test
 * builds a window holding the panel and a spare line edit that can take the focus. A spy records
 * every Changed signal, and Codes() turns those records into FrequencyChange codes in the order
 * they were raised. Typed entries in the frequency box and in the step list start at the first key
 * and commit on Enter or a unit key. The tests check which focus moves and setter writes end an
 * entry, and which of these announce it.
 */
#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "PanelTestSupport.h"
#include "panels/KeyHandler.h"
#include "panels/frequency/ctlFrequency.h"
#include "utilities/GeneralUtilities.h"

using namespace PanelTest;

namespace {

// Converts megahertz to a FrequencyHz through FromHz. For example, MHz(145.5) is 145 500 000 Hz.
// Expected frequencies in this file are written with it.
FrequencyHz MHz(double v) {
    return FrequencyHz::FromHz(v * 1e6);
}

// The panel in a window with one more field to move the focus to.
class FrequencyPanel : public ::testing::Test {
  protected:
    // The layout parents the panel and the spare box to the window, so the window deletes them.
    // The spy is created after ShowActive, so nothing raised while the window is built and shown
    // is recorded.
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        panel = new ctlFrequency;
        elsewhere = new QLineEdit;
        layout->addWidget(panel);
        layout->addWidget(elsewhere);
        ShowActive(&window);
        changed = std::make_unique<QSignalSpy>(panel, &ctlFrequency::Changed);
    }

    // Takes the first argument of each recorded emission, in order. Tests can then check both
    // which codes were raised and how many times.
    QList<int> Codes() const {
        QList<int> codes;
        for (const QList<QVariant>& args : *changed) {
            codes << args.at(0).toInt();
        }
        return codes;
    }

    QWidget window;
    ctlFrequency* panel = nullptr;
    QLineEdit* elsewhere = nullptr;
    // Declared after the window, so it is destroyed before the window and the panel it watches.
    std::unique_ptr<QSignalSpy> changed;
};

// Type 0 shows "None", even though row 0 holds a real type. Row indexes are therefore type minus
// one; setRX(11) selects row 10. The frequency box starts with its own text, although Frequency()
// is zero.
TEST_F(FrequencyPanel, createdWithNoTypeAndOnlyTypeListAndFrequencyShown) {
    EXPECT_EQ(panel->RX(), 0);
    EXPECT_EQ(panel->Mode(), 0);
    EXPECT_EQ(panel->Step(), 0);
    EXPECT_EQ(panel->Frequency(), FrequencyHz());
    EXPECT_TRUE(panel->Enabled());
    EXPECT_EQ(panel->cboRX->count(), GeneralUtilities::kReceiverTypeCount);
    EXPECT_EQ(panel->cboRX->itemText(0), "Other (10M)");
    EXPECT_EQ(panel->cboRX->itemText(10), "Tavo-ZX");
    EXPECT_EQ(panel->cboRX->currentText(), "None");
    EXPECT_EQ(panel->txtFreq->text(), "0123.45678");
    EXPECT_EQ(panel->cboStep->currentText(), "10.000");
    EXPECT_EQ(panel->cboMode->count(), 0);
    // With no type, the step, mode and attenuator controls and their labels stay hidden.
    for (QWidget* w :
         {static_cast<QWidget*>(panel->cboStep), static_cast<QWidget*>(panel->cboMode),
          static_cast<QWidget*>(panel->chkAtten), static_cast<QWidget*>(panel->lblStep),
          static_cast<QWidget*>(panel->lblMode), static_cast<QWidget*>(panel->lblAtten)}) {
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    }
    EXPECT_EQ(panel->lblRX->text(), "Receiver");
    EXPECT_EQ(panel->lblFreq->text(), "RX Frequency");
}

// Nothing is announced until Enter. The commit then re-shows the held value with five decimals, so
// 145.5 becomes "145.50000".
TEST_F(FrequencyPanel, typedFrequencyCommitsOnEnterAndDiscardsTheKey) {
    ClickInto(panel->txtFreq);
    Type(panel->txtFreq, "145.5");
    EXPECT_EQ(panel->txtFreq->text(), "145.5");  // emptied at the first key
    EXPECT_TRUE(changed->isEmpty());
    Type(panel->txtFreq, "\r");
    EXPECT_EQ(Codes(), QList<int>{FrequencyChange::Frequency});
    EXPECT_EQ(panel->Frequency(), MHz(145.5));
    EXPECT_EQ(panel->txtFreq->text(), "145.50000");
}

TEST_F(FrequencyPanel, unitKeyCommitsWithoutShowingTheKey) {
    ClickInto(panel->txtFreq);
    Type(panel->txtFreq, "7050k");
    EXPECT_EQ(panel->Frequency(), MHz(7.05));
    EXPECT_EQ(panel->txtFreq->text(), "7.05000");
    EXPECT_EQ(Codes(), QList<int>{FrequencyChange::Frequency});
}

// Enter with no entry commits nothing, and the box is left empty. The next key still starts a
// fresh entry: "5" then Enter gives 5 MHz.
TEST_F(FrequencyPanel, enterWithNothingTypedCommitsNothingAndNextKeyStartsAfresh) {
    panel->setFrequency(MHz(100));
    ClickInto(panel->txtFreq);
    Type(panel->txtFreq, "\r");
    EXPECT_TRUE(changed->isEmpty());
    EXPECT_EQ(panel->txtFreq->text(), "");
    Type(panel->txtFreq, "5");
    EXPECT_EQ(panel->txtFreq->text(), "5");
    Type(panel->txtFreq, "\r");
    EXPECT_EQ(panel->Frequency(), MHz(5));
}

// Leaving with "12" typed drops the digits and shows the held 100 MHz again. It still raises one
// Frequency code.
TEST_F(FrequencyPanel, leavingAnUnfinishedEntryRestoresTheValueAndAnnouncesIt) {
    panel->setFrequency(MHz(100));
    ClickInto(panel->txtFreq);
    Type(panel->txtFreq, "12");
    ClickInto(elsewhere);
    EXPECT_EQ(Codes(), QList<int>{FrequencyChange::Frequency});
    EXPECT_EQ(panel->Frequency(), MHz(100));
    EXPECT_EQ(panel->txtFreq->text(), "100.00000");
    // Leaving again with nothing typed says nothing.
    ClickInto(panel->txtFreq);
    // A second leave with no entry adds no code, so the count stays at 1.
    ClickInto(elsewhere);
    EXPECT_EQ(changed->size(), 1);
}

// A write during an entry only changes what the box shows. The typed "14" is kept, so the next key
// "5" brings back "145", and Enter commits that value.
TEST_F(FrequencyPanel, frequencyWrittenDuringAnEntryIsShownSilentlyAndTheEntryGoesOn) {
    ClickInto(panel->txtFreq);
    Type(panel->txtFreq, "14");
    panel->setFrequency(MHz(100));
    EXPECT_EQ(panel->txtFreq->text(), "100.00000");
    EXPECT_TRUE(changed->isEmpty());
    Type(panel->txtFreq, "5");
    EXPECT_EQ(panel->txtFreq->text(), "145");  // the number Enter sends
    Type(panel->txtFreq, "\r");
    EXPECT_EQ(panel->Frequency(), MHz(145));
    EXPECT_EQ(panel->txtFreq->text(), "145.00000");
    EXPECT_EQ(Codes(), QList<int>{FrequencyChange::Frequency});
}

// Alt+F and Ctrl+Return neither end the entry nor type into it. Ctrl+A selects the typed text and
// Ctrl+C copies it, so the clipboard holds "14".
TEST_F(FrequencyPanel, shortcutsDuringAnEntryNeitherEndNorTypeIt) {
    panel->setFrequency(MHz(100));
    ClickInto(panel->txtFreq);
    Type(panel->txtFreq, "14");
    QTest::keyClick(panel->txtFreq, Qt::Key_F, Qt::AltModifier);
    QTest::keyClick(panel->txtFreq, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(panel->txtFreq, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(panel->txtFreq, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(changed->isEmpty());
    EXPECT_EQ(panel->txtFreq->text(), "14");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "14");
    // After Ctrl+A the text is selected. End moves the cursor past it, so "5" is appended to "14"
    // rather than replacing it.
    QTest::keyClick(panel->txtFreq, Qt::Key_End);
    Type(panel->txtFreq, "5\r");
    EXPECT_EQ(panel->Frequency(), MHz(145));
    EXPECT_EQ(Codes(), QList<int>{FrequencyChange::Frequency});
}

// Describes one paste case. A committedMHz of 0 means the paste leaves the entry open, to be ended
// by Enter.
struct PastedEntry {
    const char* name;
    const char* typedBefore;
    const char* pasted;
    QKeyCombination paste;
    const char* shown;    // the box after the paste
    double committedMHz;  // 0: nothing committed yet
};

// Gives gtest the case name to print when this parameter appears in failure messages.
void PrintTo(const PastedEntry& c, std::ostream* os) {
    *os << c.name;
}

class PastedEntries : public FrequencyPanel, public ::testing::WithParamInterface<PastedEntry> {};

// A paste goes into the entry key by key, as if typed: the box shows what
// the entry holds, and the key that completes the entry ends the paste.
TEST_P(PastedEntries, areTypedIntoTheEntry) {
    const PastedEntry& c = GetParam();
    // Starting from a held 100 MHz makes any committed value visibly different from the held one.
    panel->setFrequency(MHz(100));
    ClickInto(panel->txtFreq);
    Type(panel->txtFreq, c.typedBefore);
    QGuiApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
    QTest::keyClick(panel->txtFreq, c.paste.key(), c.paste.keyboardModifiers());
    EXPECT_EQ(panel->txtFreq->text(), c.shown);
    // When nothing was committed, Enter must commit exactly the shown text read as megahertz. For
    // example, "145.5" gives 145 500 000 Hz.
    if (c.committedMHz == 0) {
        EXPECT_TRUE(changed->isEmpty());
        Type(panel->txtFreq, "\r");
        EXPECT_EQ(panel->Frequency().Hz(), QString::fromLatin1(c.shown).toDouble() * 1e6);
    } else {
        EXPECT_EQ(panel->Frequency(), MHz(c.committedMHz));
    }
    EXPECT_EQ(Codes(), QList<int>{FrequencyChange::Frequency});
}

// In "12.5 MHz" the M commits 12.5 MHz, and the box shows the formatted value. In "33\n7" after a
// typed "4", the line end commits 433. The trailing 7 starts no new entry, so the box shows
// "433.00000".
INSTANTIATE_TEST_SUITE_P(
    Pastes, PastedEntries,
    ::testing::Values(
        PastedEntry{"CtrlVIntoAnEntry", "1", "45.5", Qt::CTRL | Qt::Key_V, "145.5", 0},
        PastedEntry{"ShiftInsertStartsAnEntry", "", "430", Qt::SHIFT | Qt::Key_Insert, "430", 0},
        PastedEntry{"UnitEndsThePaste", "", "12.5 MHz", Qt::CTRL | Qt::Key_V, "12.50000", 12.5},
        PastedEntry{"LineEndEndsThePaste", "4", "33\n7", Qt::CTRL | Qt::Key_V, "433.00000", 433}),
    [](const auto& info) { return std::string(info.param.name); });

// The box's own menu pastes as the keyboard does, in the frequency box and in
// the step list's text alike; a drop is refused rather than shown unsent.
TEST_F(FrequencyPanel, mousePastesAreTypedAndDropsRefused) {
    // Type 5 has a step list, so cboStep is shown and can take clicks.
    panel->setRX(5);
    for (QWidget* field :
         {static_cast<QWidget*>(panel->txtFreq), static_cast<QWidget*>(panel->cboStep)}) {
        SCOPED_TRACE(field->objectName().toStdString());
        changed->clear();
        // cboStep is a combo box, not a line edit, so the cast gives null. Its inner line edit is
        // then used for the right click and the drop.
        auto* box = qobject_cast<QLineEdit*>(field);
        if (box == nullptr) {
            box = panel->cboStep->lineEdit();
        }
        ClickInto(field);
        Type(field, "4");
        QGuiApplication::clipboard()->setText(QStringLiteral("33k"));
        // Through the window, as the window system delivers it: the widget
        // then makes its context-menu event of the right click.
        QTest::mouseClick(window.windowHandle(), Qt::RightButton, {},
                          box->mapTo(&window, QPoint(4, box->height() / 2)));
        // The right click must leave the line edit's context menu as the active popup. The paste
        // action is found by the start of its text, and the last match is kept.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* paste = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith(QStringLiteral("&Paste"))) {
                paste = action;
            }
        }
        ASSERT_NE(paste, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
        // The typed "4" plus the pasted "33k" make 433 kHz. For the frequency box that is 433 000
        // Hz. For the step, also kept in Hz, it is 433 000 as well.
        EXPECT_EQ(Codes().size(), 1);
        EXPECT_EQ(field == panel->txtFreq ? panel->Frequency().Hz() : panel->Step(), 433000);

        QMimeData dropped;
        dropped.setText(QStringLiteral("7"));
        // A drag-enter with text is sent straight to the line edit. It must stay unaccepted, so no
        // drop can follow it.
        QDragEnterEvent enter(QPoint(4, box->height() / 2), Qt::CopyAction, &dropped,
                              Qt::LeftButton, {});
        QApplication::sendEvent(box, &enter);
        EXPECT_FALSE(enter.isAccepted());
    }
}

// The step is typed in kHz and held in Hz: 12.5 kHz gives 12 500 Hz, shown with three decimals as
// "12.500".
TEST_F(FrequencyPanel, typedStepIsRoundedAndCommittedInKilohertz) {
    panel->setRX(5);
    ClickInto(panel->cboStep);
    Type(panel->cboStep, "12.5\r");
    EXPECT_EQ(panel->Step(), 12500);
    EXPECT_EQ(panel->cboStep->currentText(), "12.500");
    Type(panel->cboStep, "0.0005\r");
    EXPECT_EQ(panel->Step(), 0);  // 0.5 Hz rounds to even
    EXPECT_EQ(Codes(), (QList<int>{FrequencyChange::Step, FrequencyChange::Step}));
}

// 2500M is 2.5 GHz, which the step refuses. The held 5000 Hz stays and is shown as "5.000", yet a
// Step code is still raised.
TEST_F(FrequencyPanel, typedStepOfTwoGigahertzKeepsOldStepButIsAnnounced) {
    panel->setRX(5);
    panel->setStep(5000);
    ClickInto(panel->cboStep);
    Type(panel->cboStep, "2500M");
    EXPECT_EQ(panel->Step(), 5000);
    EXPECT_EQ(panel->cboStep->currentText(), "5.000");
    EXPECT_EQ(Codes(), QList<int>{FrequencyChange::Step});
}

// The click goes into the combo's inner line edit rather than the combo. The keys go to whatever
// widget then holds the focus, and must still reach the step entry.
TEST_F(FrequencyPanel, keysReachTheStepListWhereverTheOperatorClicksIntoIt) {
    panel->setRX(5);
    ClickInto(panel->cboStep->lineEdit());
    Type(QApplication::focusWidget(), "25\r");
    EXPECT_EQ(panel->Step(), 25000);
    EXPECT_EQ(Codes(), QList<int>{FrequencyChange::Step});
}

// Moving the focus from the frequency box to the step list ends the frequency entry. The 9 is
// dropped, 100 MHz is kept, and one Frequency code is raised. The step entry that follows is
// separate: 5 kHz.
TEST_F(FrequencyPanel, anEntryEndsWhenTheFocusMovesToAnotherTypedField) {
    panel->setRX(5);
    panel->setFrequency(MHz(100));
    ClickInto(panel->txtFreq);
    Type(panel->txtFreq, "9");
    ClickInto(panel->cboStep);
    EXPECT_EQ(Codes(), QList<int>{FrequencyChange::Frequency});
    Type(panel->cboStep, "5\r");
    EXPECT_EQ(Codes(), (QList<int>{FrequencyChange::Frequency, FrequencyChange::Step}));
    EXPECT_EQ(panel->Step(), 5000);
    EXPECT_EQ(panel->Frequency(), MHz(100));
}

// Runs each drop-down test once for each Opening value, by mouse and by key.
class StepDropDown : public FrequencyPanel, public ::testing::WithParamInterface<Opening> {};

// Opening the popup takes the focus away from the combo, which must not end the entry. After
// Escape, "2" joins the earlier "1", making 12 kHz, which is 12 000 Hz.
TEST_P(StepDropDown, openingItKeepsTheEntryGoing) {
    panel->setRX(5);
    panel->setStep(5000);
    ClickInto(panel->cboStep);
    Type(panel->cboStep, "1");
    FocusOutReasons focusOuts(panel->cboStep);
    OpenDropDown(panel->cboStep, GetParam());
    // What the desktop sends when a drop-down opens.
    EXPECT_EQ(focusOuts.reasons,
              (QList<Qt::FocusReason>{Qt::PopupFocusReason, Qt::OtherFocusReason}));
    EXPECT_TRUE(changed->isEmpty());
    QTest::keyClick(panel->cboStep->view(), Qt::Key_Escape);
    ASSERT_TRUE(panel->cboStep->hasFocus());
    Type(panel->cboStep, "2\r");
    EXPECT_EQ(panel->Step(), 12000);
    EXPECT_EQ(Codes(), QList<int>{FrequencyChange::Step});
}

// Picking row 5 commits 25 kHz and ends the entry. Leaving afterwards therefore adds no second
// Step code.
TEST_P(StepDropDown, aRowPickedThereIsAnnouncedOnceAndEndsTheEntry) {
    panel->setRX(5);
    panel->setStep(5000);
    ClickInto(panel->cboStep);
    Type(panel->cboStep, "1");
    OpenDropDown(panel->cboStep, GetParam());
    ClickRow(panel->cboStep, 5);  // "25.000"
    EXPECT_EQ(panel->Step(), 25000);
    EXPECT_EQ(panel->cboStep->currentText(), "25.000");
    ClickInto(elsewhere);
    EXPECT_EQ(Codes(), QList<int>{FrequencyChange::Step});
}

INSTANTIATE_TEST_SUITE_P(ByMouseAndByKey, StepDropDown,
                         ::testing::Values(Opening::ArrowClick, Opening::AltDown),
                         ::testing::PrintToStringParamName());

// Describes one setter call made during a step entry, whether it ends the entry, and the list text
// expected right after the call.
struct WriteDuringEntry {
    const char* name;
    std::function<void(ctlFrequency*)> write;
    bool endsEntry;
    const char* stepShown;  // the list after the write
};

void PrintTo(const WriteDuringEntry& c, std::ostream* os) {
    *os << c.name;
}

class WritesDuringAStepEntry : public FrequencyPanel,
                               public ::testing::WithParamInterface<WriteDuringEntry> {};

// A write of a value leaves the entry going: the keys before and after it
// make one step, which the list shows again from the next key on. Disabling the panel, or a type
// without a step list, ends it unannounced, and the next field starts afresh.
TEST_P(WritesDuringAStepEntry, announceNothingAndEndTheEntryOnlyWhenTheListGoes) {
    // Type 5 and a 5 kHz step give a held value to compare against. The typed "3" is the entry
    // that each write must either keep or end.
    panel->setRX(5);
    panel->setStep(5000);
    ClickInto(panel->cboStep);
    Type(panel->cboStep, "3");
    GetParam().write(panel);
    EXPECT_TRUE(changed->isEmpty());
    EXPECT_EQ(panel->Step(), 5000);
    EXPECT_EQ(panel->cboStep->currentText(), GetParam().stepShown);
    if (!GetParam().endsEntry) {
        Type(panel->cboStep, "2");
        EXPECT_EQ(panel->cboStep->currentText(), "32");  // the number Enter sends
        Type(panel->cboStep, "\r");
        EXPECT_EQ(panel->Step(), 32000);
        EXPECT_EQ(Codes(), QList<int>{FrequencyChange::Step});
        return;
    }
    // Re-enabling lets the frequency box take the focus. The entry that was ended must leave no
    // trace: "431" commits alone, with only a Frequency code.
    if (!panel->Enabled()) {
        panel->setEnabled(true);
    }
    ClickInto(panel->txtFreq);
    Type(panel->txtFreq, "431\r");
    EXPECT_EQ(panel->Frequency(), MHz(431));
    EXPECT_EQ(Codes(), QList<int>{FrequencyChange::Frequency});
}

// Type 1 has no step list, while type 6 has one. Writing the held 5000 Hz step shows "5.000" until
// the next key, yet the entry still goes on to "32". The other writes that keep the entry leave
// "3" shown.
INSTANTIATE_TEST_SUITE_P(
    Writes, WritesDuringAStepEntry,
    ::testing::Values(
        WriteDuringEntry{"Disabled", [](ctlFrequency* p) { p->setEnabled(false); }, true, "5.000"},
        WriteDuringEntry{"TypeWithoutStep", [](ctlFrequency* p) { p->setRX(1); }, true, "5.000"},
        WriteDuringEntry{"StepListDisabled", [](ctlFrequency* p) { p->setStepEn(false); }, true,
                         "5.000"},
        WriteDuringEntry{"Atten", [](ctlFrequency* p) { p->setAtten(true); }, false, "3"},
        WriteDuringEntry{"Frequency", [](ctlFrequency* p) { p->setFrequency(MHz(7)); }, false, "3"},
        WriteDuringEntry{"Step", [](ctlFrequency* p) { p->setStep(5000); }, false, "5.000"},
        WriteDuringEntry{"TypeWithStep", [](ctlFrequency* p) { p->setRX(6); }, false, "3"}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike leaving by focus, disabling the panel mid-entry restores "100.00000" without raising any
// code.
TEST_F(FrequencyPanel, disablingTheFrequencyBoxMidEntryAnnouncesNothing) {
    panel->setFrequency(MHz(100));
    ClickInto(panel->txtFreq);
    Type(panel->txtFreq, "12");
    panel->setEnabled(false);
    EXPECT_TRUE(changed->isEmpty());
    EXPECT_EQ(panel->txtFreq->text(), "100.00000");
    EXPECT_EQ(panel->Frequency(), MHz(100));
}

// Uses plain function pointers for the field getter and the write, so that captureless lambdas can
// convert to them.
struct EndingWrite {
    const char* name;
    QWidget* (*field)(ctlFrequency*);
    void (*write)(ctlFrequency*);
    const char* shown;
};

void PrintTo(const EndingWrite& c, std::ostream* os) {
    *os << c.name;
}

class EndingWrites : public FrequencyPanel, public ::testing::WithParamInterface<EndingWrite> {};

// The operator types, turns to another window, and recording disables the
// panel or a read-back brings a type without a step list: the entry ends
// unannounced and its field shows the held value again. The field does not
// hold the focus then, so no leave routine shows it.
TEST_P(EndingWrites, showTheHeldValueInTheFieldOfTheEntry) {
    // The step and frequency are written first, so each field has a known held text to come back
    // to.
    panel->setRX(5);
    panel->setStep(5000);
    panel->setFrequency(MHz(100));
    QWidget* field = GetParam().field(panel);
    ClickInto(field);
    Type(field, "12");
    // Activating another top-level window takes the focus away from the panel's window. Restoring
    // the field's text must then come from the write itself.
    QWidget other;
    ShowActive(&other);
    GetParam().write(panel);
    EXPECT_EQ(TextBoxOf(field)->text(), GetParam().shown);
    EXPECT_TRUE(changed->isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Writes, EndingWrites,
    ::testing::Values(
        EndingWrite{"FrequencyDisabled", [](ctlFrequency* p) -> QWidget* { return p->txtFreq; },
                    [](ctlFrequency* p) { p->setEnabled(false); }, "100.00000"},
        EndingWrite{"StepDisabled", [](ctlFrequency* p) -> QWidget* { return p->cboStep; },
                    [](ctlFrequency* p) { p->setEnabled(false); }, "5.000"},
        EndingWrite{"StepHidden", [](ctlFrequency* p) -> QWidget* { return p->cboStep; },
                    [](ctlFrequency* p) { p->setRX(1); }, "5.000"}),
    [](const auto& info) { return std::string(info.param.name); });

// Writing type 11 selects row 10 and rebuilds the mode list for that type, with no mode selected,
// which is index -1. It also shows the mode, step and attenuator controls.
TEST_F(FrequencyPanel, rxWriteRebuildsModeListAndShowsTypeControls) {
    panel->setRX(11);
    EXPECT_EQ(panel->RX(), 11);
    EXPECT_EQ(panel->cboRX->currentIndex(), 10);
    QStringList modes;
    for (int i = 0; i < panel->cboMode->count(); ++i) {
        modes << panel->cboMode->itemText(i);
    }
    EXPECT_EQ(modes, (QStringList{"WFM", "NFM", "SFM", "WAM", " AM"}));
    EXPECT_EQ(panel->cboMode->currentIndex(), -1);
    EXPECT_TRUE(panel->cboMode->isVisible());
    EXPECT_TRUE(panel->cboStep->isVisible());
    EXPECT_TRUE(panel->chkAtten->isVisible());

    panel->setRX(9);  // no attenuator
    EXPECT_TRUE(panel->cboMode->isVisible());
    EXPECT_FALSE(panel->chkAtten->isVisible());
    EXPECT_FALSE(panel->lblAtten->isVisible());
    EXPECT_TRUE(changed->isEmpty());
}

// Type 2 hides the step and mode lists but keeps the held step and mode values.
TEST_F(FrequencyPanel, rxWritesOfNoneLowTypesAndOutOfRange) {
    panel->setRX(5);
    panel->setStep(9000);
    panel->setMode(7);

    panel->setRX(2);
    EXPECT_FALSE(panel->cboStep->isVisible());
    EXPECT_FALSE(panel->cboMode->isVisible());
    EXPECT_EQ(panel->Step(), 9000);
    EXPECT_EQ(panel->Mode(), 7);

    // Type 0 means none: no row is selected, the mode list is empty and the attenuator is hidden.
    panel->setRX(0);
    EXPECT_EQ(panel->RX(), 0);
    EXPECT_EQ(panel->cboRX->currentIndex(), -1);
    EXPECT_EQ(panel->cboMode->count(), 0);
    EXPECT_FALSE(panel->chkAtten->isVisible());

    // The out-of-range writes 12 and -1 are ignored, so the earlier type 4 on row 3 stays.
    panel->setRX(4);
    panel->setRX(12);
    panel->setRX(-1);
    EXPECT_EQ(panel->RX(), 4);
    EXPECT_EQ(panel->cboRX->currentIndex(), 3);
    EXPECT_TRUE(changed->isEmpty());
}

// Mode codes are not row indexes: under type 4, code 7 shows "LSB". A code the type does not
// offer, such as 3, is ignored.
TEST_F(FrequencyPanel, modeWriteSelectsOfferedModesOnly) {
    panel->setRX(4);  // WFM NFM AM LSB USB CW
    panel->setMode(7);
    EXPECT_EQ(panel->Mode(), 7);
    EXPECT_EQ(panel->cboMode->currentText(), "LSB");
    panel->setMode(3);  // SFM is not offered
    EXPECT_EQ(panel->Mode(), 7);
    EXPECT_EQ(panel->cboMode->currentText(), "LSB");
    EXPECT_TRUE(changed->isEmpty());
}

// Picking the held type or the held step raises nothing, yet picking the held mode again raises
// Mode. Row 4 ("USB") is mode 8, row 7 is a step of 100 000 Hz, and row 6 is type 7.
TEST_F(FrequencyPanel, pickingRowsRaisesTheirCodesAndSameTypeOrStepRaisesNothing) {
    panel->setRX(4);
    panel->setStep(5000);
    panel->setMode(5);

    PickRow(panel->cboRX, 3);    // the type already held
    PickRow(panel->cboStep, 2);  // "5.000", the step already held
    EXPECT_TRUE(changed->isEmpty());

    PickRow(panel->cboMode, 2);  // " AM" again
    PickRow(panel->cboMode, 4);  // "USB"
    PickRow(panel->cboStep, 7);  // "100.000"
    PickRow(panel->cboRX, 6);    // "MV-740"
    EXPECT_EQ(Codes(), (QList<int>{FrequencyChange::Mode, FrequencyChange::Mode,
                                   FrequencyChange::Step, FrequencyChange::ReceiverType}));
    EXPECT_EQ(panel->Mode(), 8);
    EXPECT_EQ(panel->Step(), 100000);
    EXPECT_EQ(panel->RX(), 7);
    // The type's controls follow only when the type is written back.
    EXPECT_EQ(panel->cboMode->count(), 6);
}

// Typing a type name into the editable receiver list, whether ended by Enter or by leaving, never
// selects that type.
TEST_F(FrequencyPanel, typedReceiverNameHasNoEffect) {
    ClickInto(panel->cboRX);
    panel->cboRX->clearEditText();
    Type(panel->cboRX, "MV-410\r");
    EXPECT_EQ(panel->RX(), 0);
    ClickInto(elsewhere);  // leaving with a row's name in the box picks nothing either
    EXPECT_EQ(panel->RX(), 0);
    EXPECT_EQ(panel->cboRX->currentIndex(), -1);
    EXPECT_TRUE(changed->isEmpty());
}

// Type 3 shows the attenuator. The click lands in the middle of the check indicator, at half the
// PM_IndicatorWidth metric, so it toggles the box and raises Attenuator.
TEST_F(FrequencyPanel, attenWriteIsSilentAndClickRaisesItsCode) {
    panel->setRX(3);
    panel->setAtten(true);
    EXPECT_TRUE(panel->chkAtten->isChecked());
    EXPECT_TRUE(panel->Atten());
    EXPECT_TRUE(changed->isEmpty());
    const int box = panel->chkAtten->style()->pixelMetric(QStyle::PM_IndicatorWidth);
    QTest::mouseClick(panel->chkAtten, Qt::LeftButton, {},
                      QPoint(box / 2, panel->chkAtten->height() / 2));
    EXPECT_FALSE(panel->Atten());
    EXPECT_EQ(Codes(), QList<int>{FrequencyChange::Attenuator});
}

// The panel's setEnabled(false) locks its input controls while the panel widget itself stays
// enabled. The per-control writes afterwards lock only their own control.
TEST_F(FrequencyPanel, enabledWriteLocksTheInputControlsButNotThePanel) {
    panel->setEnabled(false);
    EXPECT_FALSE(panel->Enabled());
    EXPECT_TRUE(panel->isEnabled());
    for (QWidget* w :
         {static_cast<QWidget*>(panel->cboRX), static_cast<QWidget*>(panel->cboStep),
          static_cast<QWidget*>(panel->cboMode), static_cast<QWidget*>(panel->chkAtten),
          static_cast<QWidget*>(panel->txtFreq)}) {
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    }
    panel->setEnabled(true);
    EXPECT_TRUE(panel->txtFreq->isEnabled());

    panel->setStepEn(false);
    panel->setModeEn(false);
    panel->setAttenEn(false);
    EXPECT_FALSE(panel->cboStep->isEnabled());
    EXPECT_FALSE(panel->cboMode->isEnabled());
    EXPECT_FALSE(panel->chkAtten->isEnabled());
    EXPECT_TRUE(panel->txtFreq->isEnabled());
}

// SetFocus moves the focus to picFocus. Clicking back into the box and out again raises nothing,
// which shows the earlier "7" was dropped rather than kept as an entry.
TEST_F(FrequencyPanel, takingTheFocusAsAWholeDropsAnEntryUnannounced) {
    ClickInto(panel->txtFreq);
    Type(panel->txtFreq, "7");
    changed->clear();
    panel->SetFocus();
    EXPECT_TRUE(panel->picFocus->hasFocus());
    changed->clear();
    ClickInto(panel->txtFreq);
    ClickInto(elsewhere);
    EXPECT_TRUE(changed->isEmpty());
}

}  // namespace
