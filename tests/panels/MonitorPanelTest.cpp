/*
 * Tests ctlMonitorMode's mode list, span and step lists, and start, centre and end boxes. In
 * Spectrum mode (1) a span write also sets the step, rounded half to even, and a step write sets
 * the span to 320 steps. The range is centre minus and plus half the span. In Channel mode (3) the
 * three boxes hold their own values, and the span and step lists are locked. Typed entries commit
 * on Enter and raise MonitorChange codes, while setters only derive values and raise nothing.
 * Focus moves and disabling the panel end entries as in the frequency panel.
 */
#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <limits>

#include "PanelTestSupport.h"
#include "panels/KeyHandler.h"
#include "panels/monitor_mode/ctlMonitorMode.h"

using namespace PanelTest;

namespace {

// Builds an exact whole-hertz value, for step and span expectations that must not pass through
// floating point.
FrequencyHz Hz(std::int64_t v) {
    return FrequencyHz::FromWholeHz(v);
}
FrequencyHz MHz(double v) {
    return FrequencyHz::FromHz(v * 1e6);
}

class MonitorPanel : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        panel = new ctlMonitorMode;
        elsewhere = new QLineEdit;
        layout->addWidget(panel);
        layout->addWidget(elsewhere);
        ShowActive(&window);
        changed = std::make_unique<QSignalSpy>(panel, &ctlMonitorMode::Changed);
    }

    // Spectrum mode about 100 MHz with a 10 MHz span, written from code.
    void SetSpectrumRange() {
        panel->setMonitorMode(1);
        panel->setfCentre(MHz(100));
        panel->setfSpan(MHz(10));
    }

    // Takes the first argument of each recorded emission, in order, as a MonitorChange code.
    QList<int> Codes() const {
        QList<int> codes;
        for (const QList<QVariant>& args : *changed) {
            codes << args.at(0).toInt();
        }
        return codes;
    }

    // Checks start, centre and end together, so each test states the whole range.
    void ExpectRange(FrequencyHz start, FrequencyHz centre, FrequencyHz end) const {
        EXPECT_EQ(panel->fStart(), start);
        EXPECT_EQ(panel->fCentre(), centre);
        EXPECT_EQ(panel->fEnd(), end);
    }

    QWidget window;
    ctlMonitorMode* panel = nullptr;
    QLineEdit* elsewhere = nullptr;
    std::unique_ptr<QSignalSpy> changed;
};

// The panel starts in mode 1, yet the span and step lists stay locked until mode 1 is written
// again.
TEST_F(MonitorPanel, createdInSpectrumModeShowingZerosWithListsLocked) {
    EXPECT_EQ(panel->MonitorMode(), 1);
    EXPECT_TRUE(panel->Enabled());
    EXPECT_EQ(panel->cboMonitorMode->currentText(), "Spectrum");
    EXPECT_EQ(panel->lblStart->text(), "Start");
    EXPECT_EQ(panel->lblCentre->text(), "Centre");
    EXPECT_EQ(panel->lblEnd->text(), "End");
    EXPECT_EQ(panel->cboSpan->currentText(), "0.00000");
    EXPECT_EQ(panel->cboStep->currentText(), "0.000");
    EXPECT_EQ(panel->txtStart->text(), "0.00000");
    EXPECT_EQ(panel->txtCentre->text(), "0.00000");
    EXPECT_EQ(panel->txtEnd->text(), "0.00000");
    EXPECT_FALSE(panel->cboSpan->isEnabled());
    EXPECT_FALSE(panel->cboStep->isEnabled());
    EXPECT_TRUE(panel->txtCentre->isEnabled());
    panel->setMonitorMode(1);
    EXPECT_TRUE(panel->cboSpan->isEnabled());
    EXPECT_TRUE(changed->isEmpty());
}

// Describes a span list row and the step and range expected with a 100 MHz centre.
struct SpanRow {
    int row;
    std::int64_t stepHz;
    double startMHz;
    double endMHz;
};

void PrintTo(const SpanRow& r, std::ostream* os) {
    *os << "Row" << r.row;
}

class SpanRows : public MonitorPanel, public ::testing::WithParamInterface<SpanRow> {};

// The step is the span divided by 320. Row 0 (10 MHz) gives 31 250 Hz and a range of 95 to 105
// MHz. The list then shows the span in MHz with five decimals.
TEST_P(SpanRows, pickedSpanDerivesStepStartAndEnd) {
    const SpanRow& r = GetParam();
    panel->setMonitorMode(1);
    panel->setfCentre(MHz(100));
    PickRow(panel->cboSpan, r.row);
    EXPECT_EQ(Codes(), QList<int>{MonitorChange::Span});
    EXPECT_EQ(panel->fStep(), Hz(r.stepHz));
    ExpectRange(MHz(r.startMHz), MHz(100), MHz(r.endMHz));
    EXPECT_EQ(panel->cboSpan->currentText(),
              QString::number(panel->fSpan().Hz() / 1e6, 'f', 5));  // not the row's form
    EXPECT_EQ(panel->txtStart->text(), QString::number(r.startMHz, 'f', 5));
}

// Row 4 is 160 000 Hz, giving a step of 500 Hz and a half span of 80 000 Hz. That makes a range of
// 99.92 to 100.08 MHz.
INSTANTIATE_TEST_SUITE_P(Rows, SpanRows,
                         ::testing::Values(SpanRow{0, 31250, 95, 105},       // 10.000.000
                                           SpanRow{3, 3125, 99.5, 100.5},    // 1.000.000
                                           SpanRow{4, 500, 99.92, 100.08}),  // 160.000
                         ::testing::PrintToStringParamName());

struct StepRow {
    int row;
    std::int64_t spanHz;
};

void PrintTo(const StepRow& r, std::ostream* os) {
    *os << "Row" << r.row;
}

class StepRows : public MonitorPanel, public ::testing::WithParamInterface<StepRow> {};

// The span is 320 steps. Row 3 (9 kHz) gives 2 880 000 Hz, so the range is centre ± 1 440 000 Hz.
// Unlike the span list, the step list keeps the row's own text.
TEST_P(StepRows, pickedStepSetsSpanOf320Steps) {
    const StepRow& r = GetParam();
    panel->setMonitorMode(1);
    panel->setfCentre(MHz(100));
    PickRow(panel->cboStep, r.row);
    EXPECT_EQ(Codes(), QList<int>{MonitorChange::Step});
    EXPECT_EQ(panel->fSpan(), Hz(r.spanHz));
    ExpectRange(MHz(100) - Hz(r.spanHz / 2), MHz(100), MHz(100) + Hz(r.spanHz / 2));
    EXPECT_EQ(panel->cboStep->currentText(), panel->cboStep->itemText(r.row));
}

INSTANTIATE_TEST_SUITE_P(Rows, StepRows,
                         ::testing::Values(StepRow{0, 160'000},      // 0.500
                                           StepRow{3, 2'880'000},    // 9.000
                                           StepRow{8, 10'000'000}),  // 31.250
                         ::testing::PrintToStringParamName());

// Describes a span written in whole hertz and the step that 1/320 of it must round to.
struct SpanRounding {
    std::int64_t spanHz;
    std::int64_t stepHz;
};

void PrintTo(const SpanRounding& r, std::ostream* os) {
    *os << "Span" << r.spanHz << "Hz";
}

class SpanRoundings : public MonitorPanel, public ::testing::WithParamInterface<SpanRounding> {};

// The span keeps the value written and is not recomputed from the rounded step. For example, a
// span of 800 Hz keeps 800 even though the step is 2.
TEST_P(SpanRoundings, stepIsSpanOver320HalvesToEvenAndSpanIsKept) {
    panel->setMonitorMode(1);
    panel->setfSpan(Hz(GetParam().spanHz));
    EXPECT_EQ(panel->fStep(), Hz(GetParam().stepHz));
    EXPECT_EQ(panel->fSpan(), Hz(GetParam().spanHz));
    EXPECT_TRUE(changed->isEmpty());
}

// Each tie rounds to the even neighbour: 480/320 = 1.5 gives 2, 800/320 = 2.5 gives 2, and
// 1120/320 = 3.5 gives 4. 1 000 001/320 = 3125.003 gives 3125.
INSTANTIATE_TEST_SUITE_P(Ties, SpanRoundings,
                         ::testing::Values(SpanRounding{480, 2},    // 1.5
                                           SpanRounding{800, 2},    // 2.5
                                           SpanRounding{1'120, 4},  // 3.5
                                           SpanRounding{1'000'001, 3125}),
                         ::testing::PrintToStringParamName());

TEST_F(MonitorPanel, typedSpanTiesRoundToEvenSteps) {
    SetSpectrumRange();
    ClickInto(panel->cboSpan);
    // "0.00048" MHz is 480 Hz, so the step is 2 and the half span of 240 Hz sets the range.
    Type(panel->cboSpan, "0.00048\r");
    EXPECT_EQ(panel->fSpan(), Hz(480));
    EXPECT_EQ(panel->fStep(), Hz(2));
    ExpectRange(MHz(100) - Hz(240), MHz(100), MHz(100) + Hz(240));
    Type(panel->cboSpan, "0.0008\r");
    EXPECT_EQ(panel->fStep(), Hz(2));
    EXPECT_EQ(Codes(), (QList<int>{MonitorChange::Span, MonitorChange::Span}));
}

// Half of a 3-tick span is 1.5 ticks, which rounds to the even 2. Start and end therefore sit 2
// ticks from the centre.
TEST_F(MonitorPanel, oddSpanIsHalvedToTheEvenTenThousandth) {
    panel->setMonitorMode(1);
    panel->setfCentre(MHz(100));
    panel->setfSpan(FrequencyHz::FromTicks(3));  // half is 1.5 ticks
    EXPECT_EQ(panel->fStart(), MHz(100) - FrequencyHz::FromTicks(2));
    EXPECT_EQ(panel->fEnd(), MHz(100) + FrequencyHz::FromTicks(2));
}

// 2000 MHz is refused: the held 10 MHz stays and is shown again, yet Span is raised. 1999.999 MHz
// is taken as 1 999 999 000 Hz.
TEST_F(MonitorPanel, spanOfTwoGigahertzIsRefusedButAnnounced) {
    SetSpectrumRange();
    ClickInto(panel->cboSpan);
    Type(panel->cboSpan, "2000\r");
    EXPECT_EQ(panel->fSpan(), MHz(10));
    EXPECT_EQ(panel->cboSpan->currentText(), "10.00000");
    Type(panel->cboSpan, "1999.999\r");
    EXPECT_EQ(panel->fSpan(), Hz(1'999'999'000));
    EXPECT_EQ(Codes(), (QList<int>{MonitorChange::Span, MonitorChange::Span}));
}

// The step is typed in kHz: 12.5 gives 12 500 Hz, so the span is 320 × 12 500 = 4 MHz and the
// range is 98 to 102 MHz. The value 100 is refused, and the list shows "12.500" again.
TEST_F(MonitorPanel, typedStepIsKilohertzBelow100kHz) {
    SetSpectrumRange();
    ClickInto(panel->cboStep);
    Type(panel->cboStep, "12.5\r");
    EXPECT_EQ(panel->fStep(), Hz(12'500));
    EXPECT_EQ(panel->fSpan(), Hz(4'000'000));
    ExpectRange(MHz(98), MHz(100), MHz(102));
    Type(panel->cboStep, "100\r");  // not taken
    EXPECT_EQ(panel->fStep(), Hz(12'500));
    EXPECT_EQ(panel->cboStep->currentText(), "12.500");
    EXPECT_EQ(Codes(), (QList<int>{MonitorChange::Step, MonitorChange::Step}));
}

// Each typed box keeps the 10 MHz span and moves the other two ends. A start of 90 gives 95 and
// 100, an end of 110 gives 100 and 105, and a centre of 433.92 gives ±5 MHz around it.
TEST_F(MonitorPanel, typedStartEndAndCentreMoveTheRangeKeepingTheSpan) {
    SetSpectrumRange();
    ClickInto(panel->txtStart);
    Type(panel->txtStart, "90\r");
    ExpectRange(MHz(90), MHz(95), MHz(100));
    EXPECT_EQ(panel->txtCentre->text(), "95.00000");
    EXPECT_EQ(panel->txtEnd->text(), "100.00000");

    ClickInto(panel->txtEnd);
    Type(panel->txtEnd, "110\r");
    ExpectRange(MHz(100), MHz(105), MHz(110));

    ClickInto(panel->txtCentre);
    Type(panel->txtCentre, "433.92\r");
    ExpectRange(MHz(428.92), MHz(433.92), MHz(438.92));

    EXPECT_EQ(panel->fSpan(), MHz(10));
    EXPECT_EQ(Codes(),
              (QList<int>{MonitorChange::Range, MonitorChange::Range, MonitorChange::Range}));
}

// Leaving with "12" typed shows the held start again and still raises one Range code, leaving the
// range unchanged.
TEST_F(MonitorPanel, leavingABoxMidEntryRestoresItAndAnnouncesRange) {
    SetSpectrumRange();
    ClickInto(panel->txtStart);
    Type(panel->txtStart, "12");
    EXPECT_EQ(panel->txtStart->text(), "12");
    ClickInto(elsewhere);
    EXPECT_EQ(panel->txtStart->text(), "95.00000");
    ExpectRange(MHz(95), MHz(100), MHz(105));
    EXPECT_EQ(Codes(), QList<int>{MonitorChange::Range});
}

// Leaving the span list mid-entry keeps 10 MHz, shows "10.00000" again, and raises Span once.
TEST_F(MonitorPanel, leavingTheSpanListMidEntryAnnouncesTheHeldSpanOnce) {
    SetSpectrumRange();
    ClickInto(panel->cboSpan);
    Type(panel->cboSpan, "3");
    EXPECT_EQ(panel->cboSpan->currentText(), "3");
    ClickInto(elsewhere);
    EXPECT_EQ(Codes(), QList<int>{MonitorChange::Span});
    EXPECT_EQ(panel->fSpan(), MHz(10));
    EXPECT_EQ(panel->cboSpan->currentText(), "10.00000");
    ExpectRange(MHz(95), MHz(100), MHz(105));
}

// The step list shows "6.250", the text of one of its rows: passing through
// it is no pick.
TEST_F(MonitorPanel, passingThroughTheStepListShowingARowsTextRaisesNothing) {
    // Passing through the list without typing raises nothing, even though its text matches a row.
    // Typing "6.25" and leaving raises Step, although the step stays 6 250 Hz.
    SetSpectrumRange();
    panel->setfStep(Hz(6'250));
    ClickInto(panel->cboStep);
    ClickInto(elsewhere);
    EXPECT_TRUE(changed->isEmpty());
    ClickInto(panel->cboStep);
    Type(panel->cboStep, "6.25");
    ClickInto(elsewhere);
    EXPECT_EQ(Codes(), QList<int>{MonitorChange::Step});
    EXPECT_EQ(panel->fStep(), Hz(6'250));
}

// Opening the drop-down raises nothing. The pick of row 1 (5 MHz) raises Span once and sets the
// range to 97.5 to 102.5 MHz, and leaving adds no second code.
TEST_F(MonitorPanel, openingTheSpanDropDownMidEntryAnnouncesNothingAndAPickOnce) {
    SetSpectrumRange();
    ClickInto(panel->cboSpan);
    Type(panel->cboSpan, "3");
    OpenDropDown(panel->cboSpan, Opening::ArrowClick);
    EXPECT_TRUE(changed->isEmpty());
    ClickRow(panel->cboSpan, 1);  // "5.000.000"
    ClickInto(elsewhere);
    EXPECT_EQ(Codes(), QList<int>{MonitorChange::Span});
    EXPECT_EQ(panel->fSpan(), MHz(5));
    ExpectRange(MHz(97.5), MHz(100), MHz(102.5));
}

// The list is opened with Alt+Down and closed with Escape, and neither ends the entry. "1" and "2"
// then make 12 kHz.
TEST_F(MonitorPanel, anEntryGoesOnAfterTheStepDropDownIsOpenedAndClosedByKey) {
    SetSpectrumRange();
    ClickInto(panel->cboStep);
    Type(panel->cboStep, "1");
    OpenDropDown(panel->cboStep, Opening::AltDown);
    QTest::keyClick(panel->cboStep->view(), Qt::Key_Escape);
    EXPECT_TRUE(changed->isEmpty());
    Type(panel->cboStep, "2\r");
    EXPECT_EQ(panel->fStep(), Hz(12'000));
    EXPECT_EQ(Codes(), QList<int>{MonitorChange::Step});
}

// Describes one setter call made during a span entry, whether it ends the entry, and the span text
// expected right after the call.
struct WriteDuringEntry {
    const char* name;
    std::function<void(ctlMonitorMode*)> write;
    bool endsEntry;
    const char* spanShown;
};

void PrintTo(const WriteDuringEntry& c, std::ostream* os) {
    *os << c.name;
}

class WritesDuringASpanEntry : public MonitorPanel,
                               public ::testing::WithParamInterface<WriteDuringEntry> {};

// A read-back writes values while the operator types (in Spectrum mode it
// writes the span, the centre and then the start, end and step the window
// derives): the list shows the written span, and the keys before and after
// make one entry, which the list shows again from the next key on. A
// read-back that switches to Channel mode disables the focused span list; recording
// disables the whole panel. Neither announces the abandoned entry, and
// typing into another field afterwards starts a fresh entry.
TEST_P(WritesDuringASpanEntry, announceNothingAndEndTheEntryOnlyWhenTheListGoes) {
    // The typed "3" is the entry that each write must keep or end. Kept entries continue to "30",
    // which is 30 MHz.
    SetSpectrumRange();
    ClickInto(panel->cboSpan);
    Type(panel->cboSpan, "3");
    GetParam().write(panel);
    EXPECT_TRUE(changed->isEmpty());
    EXPECT_EQ(panel->cboSpan->currentText(), GetParam().spanShown);
    if (!GetParam().endsEntry) {
        Type(panel->cboSpan, "0");
        EXPECT_EQ(panel->cboSpan->currentText(), "30");  // the number Enter sends
        Type(panel->cboSpan, "\r");
        EXPECT_EQ(panel->fSpan(), MHz(30));
        EXPECT_EQ(Codes(), QList<int>{MonitorChange::Span});
        return;
    }
    // An ended entry leaves the held 10 MHz span.
    EXPECT_EQ(panel->fSpan(), MHz(10));
    if (!panel->Enabled()) {
        panel->setEnabled(true);
    }
    ClickInto(panel->txtStart);
    Type(panel->txtStart, "431\r");
    EXPECT_EQ(panel->fStart(), MHz(431));
    // In mode 3 the start box raises Channel rather than Range, so the expected code follows the
    // mode the write left.
    const int box = panel->MonitorMode() == 3 ? MonitorChange::Channel : MonitorChange::Range;
    EXPECT_EQ(Codes(), QList<int>{box});
}

// The Step write of 6 250 Hz makes the span 320 × 6 250 = 2 MHz, so the list shows "2.00000". The
// Span write shows its own 20 MHz. Both still let the entry go on.
INSTANTIATE_TEST_SUITE_P(
    Writes, WritesDuringASpanEntry,
    ::testing::Values(
        WriteDuringEntry{"ChannelMode", [](ctlMonitorMode* p) { p->setMonitorMode(3); }, true,
                         "10.00000"},
        WriteDuringEntry{"Disabled", [](ctlMonitorMode* p) { p->setEnabled(false); }, true,
                         "10.00000"},
        WriteDuringEntry{"StepMode", [](ctlMonitorMode* p) { p->setMonitorMode(2); }, false, "3"},
        WriteDuringEntry{"Centre", [](ctlMonitorMode* p) { p->setfCentre(MHz(200)); }, false, "3"},
        WriteDuringEntry{"Start", [](ctlMonitorMode* p) { p->setfStart(MHz(95)); }, false, "3"},
        WriteDuringEntry{"End", [](ctlMonitorMode* p) { p->setfEnd(MHz(105)); }, false, "3"},
        WriteDuringEntry{"Span", [](ctlMonitorMode* p) { p->setfSpan(MHz(20)); }, false,
                         "20.00000"},
        WriteDuringEntry{"Step", [](ctlMonitorMode* p) { p->setfStep(Hz(6'250)); }, false,
                         "2.00000"}),
    [](const auto& info) { return std::string(info.param.name); });

// The operator types, turns to another window, and a read-back that
// switches to Channel mode or recording disables the field: the entry ends
// unannounced and the field shows its held value again. The field does not
// hold the focus then, so no leave routine shows it.
TEST_F(MonitorPanel, aWriteThatEndsAnEntryShowsTheFieldsHeldValue) {
    SetSpectrumRange();
    QWidget other;
    for (QWidget* field : std::initializer_list<QWidget*>{
             panel->cboSpan, panel->cboStep, panel->txtStart, panel->txtCentre, panel->txtEnd}) {
        SCOPED_TRACE(field->objectName().toStdString());
        QLineEdit* box = TextBoxOf(field);
        // The held text is captured before typing, to be compared once the disable has ended the
        // entry.
        const QString held = box->text();
        // Reactivates the panel's window, because the previous round left the other window active.
        ShowActive(&window);
        ClickInto(field);
        Type(field, "12");
        ASSERT_EQ(box->text(), "12");
        ShowActive(&other);
        panel->setEnabled(false);
        EXPECT_EQ(box->text(), held);
        panel->setEnabled(true);
    }
    EXPECT_TRUE(changed->isEmpty());
    // None of the dropped entries changed the range.
    ExpectRange(MHz(95), MHz(100), MHz(105));
}

// In Channel mode the centre box is a step shown in kHz ("25.000"). Writing the end does not move
// the start or the centre.
TEST_F(MonitorPanel, channelModeBoxesHoldTheirOwnValues) {
    panel->setMonitorMode(3);
    panel->setfStart(MHz(430));
    panel->setfCentre(Hz(25'000));
    panel->setfEnd(MHz(440));
    EXPECT_EQ(panel->lblStart->text(), "Ch. Start");
    EXPECT_EQ(panel->lblCentre->text(), "Ch. Step");
    EXPECT_EQ(panel->lblEnd->text(), "Ch. End");
    EXPECT_EQ(panel->txtCentre->text(), "25.000");
    EXPECT_FALSE(panel->cboSpan->isEnabled());
    EXPECT_FALSE(panel->cboStep->isEnabled());

    ClickInto(panel->txtCentre);
    Type(panel->txtCentre, "12.5\r");
    EXPECT_EQ(panel->fCentre(), Hz(12'500));
    EXPECT_EQ(panel->txtCentre->text(), "12.500");
    ClickInto(panel->txtEnd);
    Type(panel->txtEnd, "450\r");
    ExpectRange(MHz(430), Hz(12'500), MHz(450));
    EXPECT_EQ(Codes(), (QList<int>{MonitorChange::Channel, MonitorChange::Channel}));
}

// In Channel mode, span and step writes only update their own lists and derive no range.
TEST_F(MonitorPanel, channelModeSpanAndStepWritesOnlyShowThemselves) {
    panel->setMonitorMode(3);
    panel->setfStart(MHz(430));
    panel->setfCentre(Hz(25'000));
    panel->setfEnd(MHz(440));
    panel->setfSpan(MHz(2));
    panel->setfStep(Hz(6'250));
    ExpectRange(MHz(430), Hz(25'000), MHz(440));
    EXPECT_EQ(panel->cboSpan->currentText(), "2.00000");
    EXPECT_EQ(panel->cboStep->currentText(), "6.250");
    EXPECT_EQ(panel->fSpan(), MHz(2));
    EXPECT_TRUE(changed->isEmpty());
}

// Start and end writes keep the 10 MHz span: a start of 50 gives 55 and 60, and an end of 50 gives
// 40 and 45. A step of 6 250 Hz gives a 2 MHz span around the centre of 45, so the range is 44 to
// 46.
TEST_F(MonitorPanel, rangeWritesDeriveSilentlyOutsideChannelMode) {
    SetSpectrumRange();
    panel->setfStart(MHz(50));
    ExpectRange(MHz(50), MHz(55), MHz(60));
    panel->setfEnd(MHz(50));
    ExpectRange(MHz(40), MHz(45), MHz(50));
    panel->setfStep(FrequencyHz::FromHz(6'250.5));  // rounds to 6250
    EXPECT_EQ(panel->fStep(), Hz(6'250));
    EXPECT_EQ(panel->fSpan(), Hz(2'000'000));
    ExpectRange(MHz(44), MHz(45), MHz(46));
    EXPECT_TRUE(changed->isEmpty());
}

// A 10 MHz step gives a 3.2 GHz span, which is more than 32 bits hold, so the span is not
// truncated. A 5 GHz step is clamped to 2 147 483 647 Hz.
TEST_F(MonitorPanel, largeStepWrittenGivesItsTrueSpan) {
    panel->setMonitorMode(1);
    panel->setfStep(Hz(10'000'000));
    EXPECT_EQ(panel->fSpan(), Hz(3'200'000'000));
    panel->setfStep(Hz(5'000'000'000));  // beyond the step's 32 bits
    EXPECT_EQ(panel->fStep(), Hz(2'147'483'647));
}

// Writing the span already held leaves the list's edit text untouched, so "typed" stays.
TEST_F(MonitorPanel, spanWriteOfTheHeldValueShowsNothingAnew) {
    SetSpectrumRange();
    panel->cboSpan->setEditText("typed");
    panel->setfSpan(MHz(10));
    EXPECT_EQ(panel->cboSpan->currentText(), "typed");
}

// Picking the held mode again still raises MonitorMode. Row 2 selects mode 3 (row plus one), which
// switches the labels to Channel mode and locks the span list.
TEST_F(MonitorPanel, pickingAModeRaisesCodeZeroEvenWhenUnchanged) {
    panel->setMonitorMode(1);
    PickRow(panel->cboMonitorMode, 0);
    PickRow(panel->cboMonitorMode, 2);
    EXPECT_EQ(Codes(), (QList<int>{MonitorChange::MonitorMode, MonitorChange::MonitorMode}));
    EXPECT_EQ(panel->MonitorMode(), 3);
    EXPECT_EQ(panel->lblCentre->text(), "Ch. Step");
    EXPECT_FALSE(panel->cboSpan->isEnabled());
}

// Mode 0 clears the row, restores the Spectrum labels and enables the span list. The out-of-range
// writes 4 and -1 are ignored.
TEST_F(MonitorPanel, modeWritesOfNoneAndOutOfRange) {
    panel->setMonitorMode(3);
    panel->setMonitorMode(0);
    EXPECT_EQ(panel->MonitorMode(), 0);
    EXPECT_EQ(panel->cboMonitorMode->currentIndex(), -1);
    EXPECT_EQ(panel->lblStart->text(), "Start");
    EXPECT_TRUE(panel->cboSpan->isEnabled());
    panel->setMonitorMode(4);
    panel->setMonitorMode(-1);
    EXPECT_EQ(panel->MonitorMode(), 0);
    EXPECT_TRUE(changed->isEmpty());
}

// Re-enabling in Channel mode keeps span and step locked, while mode 2 frees the step list. A mode
// write made while the panel is disabled does not enable the step list.
TEST_F(MonitorPanel, enabledWriteKeepsSpanAndStepLockedInChannelMode) {
    panel->setMonitorMode(3);
    panel->setEnabled(false);
    for (QWidget* w :
         {static_cast<QWidget*>(panel->cboMonitorMode), static_cast<QWidget*>(panel->txtStart),
          static_cast<QWidget*>(panel->txtCentre), static_cast<QWidget*>(panel->txtEnd)}) {
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    }
    panel->setEnabled(true);
    EXPECT_TRUE(panel->txtEnd->isEnabled());
    EXPECT_FALSE(panel->cboSpan->isEnabled());
    EXPECT_FALSE(panel->cboStep->isEnabled());
    panel->setMonitorMode(2);
    EXPECT_TRUE(panel->cboStep->isEnabled());
    panel->setEnabled(false);
    panel->setMonitorMode(1);
    EXPECT_FALSE(panel->cboStep->isEnabled());
    EXPECT_FALSE(panel->Enabled());
}

}  // namespace

namespace {

// Values this far out only come from damaged settings files; the range must
// saturate instead of overflowing.
TEST_F(MonitorPanel, extremeWrittenValuesSaturate) {
    // The centre is written at the lowest tick count and the span at the highest. Start, centre
    // minus half span, must then stop at the bottom limit instead of wrapping, and the end
    // likewise stops at the top.
    const auto top = FrequencyHz::FromTicks(std::numeric_limits<std::int64_t>::max());
    const auto bottom = FrequencyHz::FromTicks(std::numeric_limits<std::int64_t>::min());
    panel->setMonitorMode(1);
    panel->setfCentre(bottom);
    panel->setfSpan(top);
    EXPECT_EQ(panel->fStart(), bottom);
    panel->setfCentre(top);
    EXPECT_EQ(panel->fEnd(), top);
    panel->setfEnd(bottom);
    EXPECT_EQ(panel->fStart(), bottom);
    EXPECT_EQ(changed->count(), 0);
}

}  // namespace
