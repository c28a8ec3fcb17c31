/*
 * Drives a ctlDataMode panel through real key, mouse, clipboard and drag events and records every
 * Changed code with a QSignalSpy. The panel holds an RBW, an amplitude, a data mode and a sample
 * count. Writes through the set methods raise no Changed signal, while user picks and commits each
 * raise one. The count box is shown only in Avg and Med. There, edits are held to the mode's
 * length and clamped to its range (Avg 2 to 31, Med 2 to 4) when committed by Enter, by leaving
 * the box or by a spin step, and also when the mode is picked. A line edit beside the panel takes
 * the focus so that leaving the box can be tested.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdlib>
#include <functional>

#include "PanelTestSupport.h"
#include "panels/data_mode/UpDown.h"
#include "panels/data_mode/ctlDataMode.h"

using namespace PanelTest;

namespace {

// Data mode values are one above these rows: row 0 is Normal (1), Avg is 2, Max is 3 and Med is 4.
constexpr int Avg = 1;  // rows of the data-mode list
constexpr int Max = 2;
constexpr int Med = 3;

class DataModePanel : public ::testing::Test {
  protected:
    void SetUp() override {
        // The layout is parented to window, which then owns the panel and the line edit.
        auto* layout = new QVBoxLayout(&window);
        panel = new ctlDataMode;
        elsewhere = new QLineEdit;
        layout->addWidget(panel);
        layout->addWidget(elsewhere);
        ShowActive(&window);
        // Created after the panel is shown, so only changes made by the test itself are recorded.
        changed = std::make_unique<QSignalSpy>(panel, &ctlDataMode::Changed);
    }

    // The code carried by each Changed signal, in the order the signals were raised.
    QList<int> Codes() const {
        QList<int> codes;
        for (const QList<QVariant>& args : *changed) {
            codes << args.at(0).toInt();
        }
        return codes;
    }

    // Puts the panel in a mode with a count shown, from code.
    void Show(std::int16_t mode, std::int16_t samples) {
        panel->setDataMode(mode);
        panel->setSamples(samples);
    }

    QWidget window;
    ctlDataMode* panel = nullptr;
    QLineEdit* elsewhere = nullptr;
    std::unique_ptr<QSignalSpy> changed;
};

TEST_F(DataModePanel, createdInNormalWithFirstRowsAndCountThreeHidden) {
    // RBW values are one above their rows, so RBW 1 shows row 0, which reads 4 kHz.
    EXPECT_EQ(panel->RBW(), 1);
    EXPECT_EQ(panel->Amp(), 0);
    EXPECT_EQ(panel->DataMode(), 1);
    EXPECT_EQ(panel->Samples(), 3);
    EXPECT_TRUE(panel->Enabled());
    EXPECT_EQ(panel->cboRBW->currentText(), "4 kHz");
    EXPECT_EQ(panel->cboRBW->itemData(3).toInt(), 128000);
    EXPECT_EQ(panel->cboAmp->itemText(3), "-30 dB");
    EXPECT_EQ(panel->cboAmp->itemData(3).toInt(), -30);
    EXPECT_EQ(panel->cboDataMode->itemText(3), "Med");
    EXPECT_EQ(panel->txtSamples->text(), "3");
    EXPECT_FALSE(panel->txtSamples->isVisible());
    EXPECT_FALSE(panel->udSamples->isVisible());
    EXPECT_FALSE(panel->lblSamples->isVisible());
    EXPECT_FALSE(panel->cmdReset->isVisible());
    EXPECT_EQ(panel->cmdReset->toolTip(), "Reset levels to zero");
}

TEST_F(DataModePanel, pickingAvgAnnouncesModeBeforeTheCountIsClamped) {
    Show(1, 1);
    std::int16_t samplesAtModeCode = 0;
    bool boxShownAtModeCode = true;
    // Runs during the emit, to see the panel's state at the moment the mode code is raised.
    QObject::connect(panel, &ctlDataMode::Changed, [&](std::int32_t code) {
        if (code == DataModeChange::DataMode) {
            EXPECT_EQ(panel->DataMode(), 2);
            samplesAtModeCode = panel->Samples();
            boxShownAtModeCode = panel->txtSamples->isVisible();
        }
    });
    PickRow(panel->cboDataMode, Avg);
    EXPECT_EQ(Codes(), (QList<int>{DataModeChange::DataMode, DataModeChange::Samples}));
    // At the mode code the count is still 1 and hidden; the clamp to Avg's minimum of 2 follows
    // with its own code.
    EXPECT_EQ(samplesAtModeCode, 1);
    EXPECT_FALSE(boxShownAtModeCode);
    EXPECT_EQ(panel->txtSamples->text(), "2");
    EXPECT_EQ(panel->Samples(), 2);
    EXPECT_TRUE(panel->txtSamples->isVisible());
    EXPECT_TRUE(panel->udSamples->isVisible());
    EXPECT_TRUE(panel->lblSamples->isVisible());
}

TEST_F(DataModePanel, pickingMedClampsToFourAndAllowsOneTypedCharacter) {
    Show(2, 12);
    PickRow(panel->cboDataMode, Med);
    EXPECT_EQ(Codes(), (QList<int>{DataModeChange::DataMode, DataModeChange::Samples}));
    EXPECT_EQ(panel->txtSamples->text(), "4");
    EXPECT_EQ(panel->Samples(), 4);
    changed->clear();
    ClickInto(panel->txtSamples);
    // Med's box holds one character, so the 3 is refused.
    Type(panel->txtSamples, "23");
    EXPECT_EQ(panel->txtSamples->text(), "2");
    Type(panel->txtSamples, "\r");
    EXPECT_EQ(panel->Samples(), 2);
    EXPECT_EQ(Codes(), QList<int>{DataModeChange::Samples});
}

TEST_F(DataModePanel, pickingMaxShowsResetAndNormalHidesIt) {
    Show(2, 5);
    PickRow(panel->cboDataMode, Max);
    // Max shows no count, so the count is neither clamped nor announced.
    EXPECT_EQ(Codes(), QList<int>{DataModeChange::DataMode});
    EXPECT_TRUE(panel->cmdReset->isVisible());
    EXPECT_FALSE(panel->txtSamples->isVisible());
    EXPECT_EQ(panel->Samples(), 5);
    PickRow(panel->cboDataMode, 0);
    EXPECT_FALSE(panel->cmdReset->isVisible());
}

// The data mode's name in the panel's list.
const char* ModeName(int mode) {
    // Indexed by the data mode value; index 0 is never reached because of the range check.
    static const char* const kNames[] = {"", "Normal", "Avg", "Max", "Med"};
    return mode >= 1 && mode <= 4 ? kNames[mode] : "Other";
}

struct TypedCount {
    std::int16_t mode;
    const char* keys;  // typed into the box, then the focus leaves
    const char* shown;
    std::int16_t samples;
    int codes;
};

void PrintTo(const TypedCount& c, std::ostream* os) {
    *os << ModeName(c.mode) << KeysName(c.keys);
}

class TypedCounts : public DataModePanel, public ::testing::WithParamInterface<TypedCount> {};

TEST_P(TypedCounts, commitClampsToTheModesRange) {
    const TypedCount& c = GetParam();
    // Every case starts from a held count of 5.
    Show(c.mode, 5);
    ClickInto(panel->txtSamples);
    Type(panel->txtSamples, c.keys);
    // Moving the focus to the other line edit commits what was typed.
    ClickInto(elsewhere);
    EXPECT_EQ(panel->txtSamples->text(), c.shown);
    EXPECT_EQ(panel->Samples(), c.samples);
    EXPECT_EQ(changed->size(), c.codes);
    // However many codes a case raises, every one of them is for the count.
    for (int code : Codes()) {
        EXPECT_EQ(code, DataModeChange::Samples);
    }
}

// With Avg's range of 2 to 31, 45 becomes 31 and 0 becomes 2. A backspace leaves an empty box,
// which reads as 0 and so also becomes 2. In Med, 9 becomes 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedCounts,
    ::testing::Values(TypedCount{2, "45\r", "31", 31, 1},  // above Avg's maximum
                      TypedCount{2, "0", "2", 2, 1},       // committed on leaving
                      TypedCount{2, "\b", "2", 2, 1},      // not a number counts as 0
                      TypedCount{2, "\r", "5", 5, 1},      // Enter alone commits again
                      TypedCount{2, "17", "17", 17, 1}, TypedCount{4, "9\r", "4", 4, 1},
                      // A letter that does not fit is refused, not read again.
                      TypedCount{2, "12a", "12", 12, 1},
                      // The letter commits 5; the box then takes it as its own
                      // change, read again at once; the next digit starts afresh.
                      TypedCount{2, "5a", "5a", 5, 2}, TypedCount{2, "5a7\r", "7", 7, 3},
                      TypedCount{2, "5 8\r", "8", 8, 3}),
    ::testing::PrintToStringParamName());

struct PastedCount {
    std::int16_t mode;
    std::int16_t shown;  // written from code before the paste
    const char* text;
    bool replacing;  // the whole box selected with Ctrl+A, or the text added at its end
    QKeyCombination paste;
    const char* result;      // the box after the paste
    std::int16_t committed;  // the count Enter then commits
};

void PrintTo(const PastedCount& c, std::ostream* os) {
    *os << ModeName(c.mode) << "Showing" << c.shown << (c.replacing ? "CtrlAThen" : "EndThen")
        << (c.paste == (Qt::CTRL | Qt::Key_V) ? "CtrlV" : "ShiftInsert") << c.text;
}

class PastedCounts : public DataModePanel, public ::testing::WithParamInterface<PastedCount> {};

// A paste is an edit of the count, held to the mode's length and committed
// as typed digits are.
TEST_P(PastedCounts, areHeldToTheModesLengthAndCommittedByEnter) {
    const PastedCount& c = GetParam();
    // The shown count is written from code, so it may be longer than the mode allows.
    Show(c.mode, c.shown);
    QGuiApplication::clipboard()->setText(QString::fromLatin1(c.text));
    ClickInto(panel->txtSamples);
    if (c.replacing) {
        QTest::keyClick(panel->txtSamples, Qt::Key_A, Qt::ControlModifier);
    } else {
        // Puts the cursor after the last character without selecting, so the paste appends.
        panel->txtSamples->end(false);
    }
    QTest::keyClick(panel->txtSamples, c.paste.key(), c.paste.keyboardModifiers());
    EXPECT_EQ(panel->txtSamples->text(), c.result);
    // A paste only edits the box: the held count and the spy stay as they were.
    EXPECT_EQ(panel->Samples(), c.shown);
    EXPECT_TRUE(changed->isEmpty());
    Type(panel->txtSamples, "\r");
    EXPECT_EQ(panel->Samples(), c.committed);
    // After the commit the box shows the clamped count, not what was pasted.
    EXPECT_EQ(panel->txtSamples->text(), QString::number(c.committed));
    EXPECT_EQ(Codes(), QList<int>{DataModeChange::Samples});
}

constexpr QKeyCombination CtrlV = Qt::CTRL | Qt::Key_V;
constexpr QKeyCombination ShiftInsert = Qt::SHIFT | Qt::Key_Insert;

// In Med only the first digit of 123 fits, and that 1 commits as 2, Med's minimum. In Avg,
// appending 1 to 3 makes 31, and a pasted 0 commits as 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, PastedCounts,
    ::testing::Values(PastedCount{4, 2, "3", true, CtrlV, "3", 3},
                      PastedCount{2, 2, "5", true, CtrlV, "5", 5},
                      // Of a longer paste the box takes what fits.
                      PastedCount{4, 3, "123", true, CtrlV, "1", 2},
                      PastedCount{4, 3, "123", true, ShiftInsert, "1", 2},
                      PastedCount{2, 3, "123", true, CtrlV, "12", 12},
                      PastedCount{2, 3, "12", true, CtrlV, "12", 12},
                      PastedCount{2, 3, "1", false, ShiftInsert, "31", 31},
                      PastedCount{2, 3, "0", true, CtrlV, "0", 2},
                      // A longer count written from code stays, and grows no further.
                      PastedCount{4, 12, "5", false, ShiftInsert, "12", 4}),
    ::testing::PrintToStringParamName());

TEST_F(DataModePanel, shortcutsCommitNothingAndAnAltLetterTypesNothing) {
    Show(2, 5);
    ClickInto(panel->txtSamples);
    QTest::keyClick(panel->txtSamples, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(panel->txtSamples, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(panel->txtSamples, Qt::Key_X, Qt::AltModifier);
    // Ctrl+A selects and Ctrl+C copies the 5, while Alt+X and Ctrl+Return change nothing; none of
    // these keys commits.
    QTest::keyClick(panel->txtSamples, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(changed->isEmpty());
    EXPECT_EQ(panel->txtSamples->text(), "5");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "5");
}

TEST_F(DataModePanel, cutAndUndoAreEditsCommittedLikeTypedDigits) {
    Show(2, 25);
    ClickInto(panel->txtSamples);
    // Selects the 5 of 25, so the cut leaves 2.
    panel->txtSamples->setSelection(1, 1);
    QTest::keyClick(panel->txtSamples, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(panel->txtSamples->text(), "2");
    EXPECT_TRUE(changed->isEmpty());
    // Undo brings 25 back, still uncommitted until the focus leaves.
    QTest::keyClick(panel->txtSamples, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(panel->txtSamples->text(), "25");
    ClickInto(elsewhere);
    EXPECT_EQ(panel->Samples(), 25);
    EXPECT_EQ(Codes(), QList<int>{DataModeChange::Samples});
}

TEST_F(DataModePanel, droppedCountsAreHeldToTheModesLengthAndCommittedOnLeaving) {
    Show(2, 3);
    // A point near the right edge, so dropped text lands after the shown 3.
    const QPointF end(panel->txtSamples->width() - 2, panel->txtSamples->height() / 2);
    for (const char* text : {"123", "1"}) {
        QMimeData dragged;
        dragged.setText(QString::fromLatin1(text));
        // What a drag brings: it enters the box, moves over it and is dropped.
        QDragEnterEvent enter(end.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton,
                              Qt::NoModifier);
        QDragMoveEvent move(end.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton,
                            Qt::NoModifier);
        QDropEvent drop(end, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        // Sent straight to the box, in the order a real drag delivers them.
        for (QEvent* event : std::initializer_list<QEvent*>{&enter, &move, &drop}) {
            QApplication::sendEvent(panel->txtSamples, event);
        }
    }
    // After both drops the box holds 31, Avg's two-character length, and nothing is committed yet.
    EXPECT_EQ(panel->txtSamples->text(), "31");
    EXPECT_EQ(panel->Samples(), 3);
    EXPECT_TRUE(changed->isEmpty());
    // The focus is put on the box so that clicking elsewhere is a leaving that commits.
    panel->txtSamples->setFocus();
    ClickInto(elsewhere);
    EXPECT_EQ(panel->Samples(), 31);
    EXPECT_EQ(Codes(), QList<int>{DataModeChange::Samples});
}

struct WriteDuringEntry {
    const char* name;
    std::function<void(ctlDataMode*)> write;
};

void PrintTo(const WriteDuringEntry& c, std::ostream* os) {
    *os << c.name;
}

class WritesDuringACountEntry : public DataModePanel,
                                public ::testing::WithParamInterface<WriteDuringEntry> {};

// Recording disables the box, a read-back in Normal hides it: the count being
// typed is dropped unannounced, and the box shows the held count again.
TEST_P(WritesDuringACountEntry, dropTheCountWithoutAnnouncingIt) {
    Show(2, 5);
    ClickInto(panel->txtSamples);
    Type(panel->txtSamples, "4");
    // Each parameter writes to the panel from code while the typed 4 is still uncommitted.
    GetParam().write(panel);
    EXPECT_TRUE(changed->isEmpty());
    EXPECT_EQ(panel->Samples(), 5);
    // Enabled and back in Avg, so the box is shown and usable again.
    panel->setEnabled(true);
    panel->setDataMode(2);
    EXPECT_EQ(panel->txtSamples->text(), "5");
    ClickInto(panel->txtSamples);
    // One code only: the dropped 4 is never announced later.
    Type(panel->txtSamples, "7\r");
    EXPECT_EQ(panel->Samples(), 7);
    EXPECT_EQ(Codes(), QList<int>{DataModeChange::Samples});
}

// A write to RBW drops the typed count as well.
INSTANTIATE_TEST_SUITE_P(
    Writes, WritesDuringACountEntry,
    ::testing::Values(WriteDuringEntry{"Disabled", [](ctlDataMode* p) { p->setEnabled(false); }},
                      WriteDuringEntry{"Normal", [](ctlDataMode* p) { p->setDataMode(1); }},
                      WriteDuringEntry{"RBW", [](ctlDataMode* p) { p->setRBW(2); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataModePanel, digitsReplaceTheShownCountWithoutAnnouncingUntilCommit) {
    Show(2, 12);
    ClickInto(panel->txtSamples);
    Type(panel->txtSamples, "7");
    EXPECT_EQ(panel->txtSamples->text(), "7");
    EXPECT_EQ(panel->Samples(), 12);
    EXPECT_TRUE(changed->isEmpty());
}

TEST_F(DataModePanel, spinControlStepsTheBoxWithinTheModesRange) {
    Show(4, 3);
    // In Med, 3 steps up to 4, Med's maximum; a second step up changes nothing and raises no code.
    QToolButton* up = panel->udSamples->UpButton();
    QToolButton* down = panel->udSamples->DownButton();
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(panel->txtSamples->text(), "4");
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(panel->txtSamples->text(), "4");
    EXPECT_EQ(Codes(), QList<int>{DataModeChange::Samples});
    EXPECT_EQ(panel->Samples(), 4);
    // Three steps down from 4 stop at Med's minimum of 2.
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(down, Qt::LeftButton);
    }
    EXPECT_EQ(panel->txtSamples->text(), "2");
    EXPECT_EQ(panel->Samples(), 2);

    panel->setDataMode(2);
    // A written count is not clamped, so Avg can start from 30.
    panel->setSamples(30);
    changed->clear();
    // Two steps up reach 31, Avg's maximum, with only one code, because the step taken at the top
    // announces nothing.
    QTest::mouseClick(up, Qt::LeftButton);
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(panel->Samples(), 31);
    EXPECT_EQ(Codes(), QList<int>{DataModeChange::Samples});
}

struct AmpWrite {
    std::int16_t value;
    const char* row;
    std::int16_t reads;
};

void PrintTo(const AmpWrite& a, std::ostream* os) {
    *os << (a.value < 0 ? "Minus" : "Plus") << std::abs(a.value);
}

class AmpWrites : public DataModePanel, public ::testing::WithParamInterface<AmpWrite> {};

TEST_P(AmpWrites, selectNearestRowHalvesToEvenAndKeepTheValue) {
    // Starts from the -10 dB row, so an ignored write leaves that row shown.
    panel->setAmp(-10);
    panel->setAmp(GetParam().value);
    EXPECT_EQ(panel->cboAmp->currentText(), GetParam().row);
    // Amp returns the written value, not the value of the row shown.
    EXPECT_EQ(panel->Amp(), GetParam().reads);
    EXPECT_TRUE(changed->isEmpty());
}

// A value between rows goes to the nearest row, and a halfway value to the even multiple of ten:
// -15 to -20, -5 to 0, -25 to -20. The values 5 and -40 are ignored and keep -10.
INSTANTIATE_TEST_SUITE_P(Values, AmpWrites,
                         ::testing::Values(AmpWrite{-15, "-20 dB", -15}, AmpWrite{-5, "0 dB", -5},
                                           AmpWrite{-25, "-20 dB", -25},
                                           AmpWrite{-30, "-30 dB", -30},
                                           AmpWrite{5, "-10 dB", -10},  // ignored
                                           AmpWrite{-40, "-10 dB", -10}),
                         ::testing::PrintToStringParamName());

TEST_F(DataModePanel, writesTakeTheirRangeRulesSilently) {
    // From Med, a data mode of 0 or 5 falls back to Normal.
    panel->setDataMode(3);
    panel->setDataMode(0);
    EXPECT_EQ(panel->DataMode(), 1);
    EXPECT_EQ(panel->cboDataMode->currentText(), "Normal");
    panel->setDataMode(3);
    panel->setDataMode(5);
    EXPECT_EQ(panel->DataMode(), 1);

    // Written counts are kept as given, even a negative one.
    panel->setSamples(-1);
    EXPECT_EQ(panel->txtSamples->text(), "-1");
    EXPECT_EQ(panel->Samples(), -1);

    panel->setRBW(3);
    EXPECT_EQ(panel->cboRBW->currentText(), "64 kHz");
    // RBW 0 selects no row, and writing 5 afterwards still leaves the value at 0.
    panel->setRBW(0);
    EXPECT_EQ(panel->RBW(), 0);
    EXPECT_EQ(panel->cboRBW->currentIndex(), -1);
    panel->setRBW(5);
    EXPECT_EQ(panel->RBW(), 0);

    panel->setDataMode(4);  // a count of -1 is clamped on entering Med
    EXPECT_EQ(panel->txtSamples->text(), "2");
    EXPECT_EQ(panel->Samples(), 2);
    panel->setSamples(12);  // written counts are not clamped
    EXPECT_EQ(panel->txtSamples->text(), "12");
    EXPECT_TRUE(changed->isEmpty());
}

TEST_F(DataModePanel, pickingTheHeldRbwOrAmpRowRaisesItsCodeAgain) {
    panel->setRBW(2);
    panel->setAmp(-20);
    // Rows 1 and 2 hold the values just written, yet picking them again still raises codes.
    PickRow(panel->cboRBW, 1);
    PickRow(panel->cboAmp, 2);
    PickRow(panel->cboRBW, 3);
    PickRow(panel->cboAmp, 3);
    EXPECT_EQ(Codes(), (QList<int>{DataModeChange::RBW, DataModeChange::Amp, DataModeChange::RBW,
                                   DataModeChange::Amp}));
    // Row 3 of the RBW list is value 4, and row 3 of the Amp list is -30.
    EXPECT_EQ(panel->RBW(), 4);
    EXPECT_EQ(panel->Amp(), -30);
}

TEST_F(DataModePanel, resetWorksWhileThePanelIsDisabled) {
    // Max, so the reset button is shown.
    panel->setDataMode(3);
    panel->setEnabled(false);
    EXPECT_FALSE(panel->Enabled());
    for (QWidget* w :
         {static_cast<QWidget*>(panel->cboRBW), static_cast<QWidget*>(panel->cboAmp),
          static_cast<QWidget*>(panel->cboDataMode), static_cast<QWidget*>(panel->txtSamples),
          static_cast<QWidget*>(panel->udSamples)}) {
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    }
    // Disabling the panel leaves the reset button enabled.
    EXPECT_TRUE(panel->cmdReset->isEnabled());
    QTest::mouseClick(panel->cmdReset, Qt::LeftButton);
    EXPECT_EQ(Codes(), QList<int>{DataModeChange::Reset});
}

}  // namespace
