/*
 * Tests that a panel's Changed signal, raised with a change code, makes the window write the new
 * value to the simulated unit, read it back and show what the unit holds. Each ReplyCase sets a
 * panel value and announces it in act, lists the exact commands the unit must receive in order,
 * and checks the panels, chart and status bar in verify. The parameterised test runs every case
 * through one body. The tests after it drive the same path through real widget events, the harness
 * clock, a chart double-click and EnableControls.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

#include "ConnectedWindow.h"
#include "chart/ChartSurface.h"
#include "chart/ctlChartSpectrum.h"
#include "main_window/WindowStatusBar.h"
#include "panels/data_mode/ctlDataMode.h"
#include "panels/frequency/ctlFrequency.h"
#include "panels/monitor_mode/ctlMonitorMode.h"
#include "unit_link/frmTavo.h"
#include "utilities/GeneralUtilities.h"

namespace {

// Converts megahertz to FrequencyHz through FromHz on a double, so MHz(144.4) asks for 144400000
// Hz.
FrequencyHz MHz(double mhz) {
    return FrequencyHz::FromHz(mhz * 1e6);
}

// One operator change: what the panel holds, the change it announces, the
// exchanges with the unit and what the window shows afterwards.
struct ReplyCase {
    // Used as the test's printed parameter name and as the instantiated test suffix.
    const char* name;
    // Runs against the window and the simulated unit, so a case can prime the unit's next answer
    // before it announces the change.
    std::function<void(frmDisplay&, SimulatedUnit&)> act;
    // Compared whole and in order with everything the unit received, so an extra or missing
    // read-back fails the case.
    QStringList commands;
    std::function<void(frmDisplay&)> verify;
};

// Prints only the case name, so gtest failure messages name the case rather than dumping the
// function objects.
void PrintTo(const ReplyCase& c, std::ostream* os) {
    *os << c.name;
}

// Emits the panel's Changed signal directly, skipping its widgets, so a case can announce any
// code, including the plain numbers 3 and 7 used below as other codes.
void Announce(ctlDataMode& panel, std::int32_t code) {
    emit panel.Changed(code);
}
void Announce(ctlFrequency& panel, std::int32_t code) {
    emit panel.Changed(code);
}
void Announce(ctlMonitorMode& panel, std::int32_t code) {
    emit panel.Changed(code);
}

// Returns the first type-4 receiver mode other than 2, or 0 if the list holds none; the mode case
// calls it in act, in its expected command and in verify, so all three name the same mode.
std::int16_t AnotherModeOfType4() {
    for (std::int16_t mode : GeneralUtilities::RXModeList(4).Modes) {
        if (mode != 2) {
            return mode;
        }
    }
    return 0;
}

const QList<ReplyCase>& Cases() {
    // Built once on first call and returned by reference for ValuesIn.
    static const QList<ReplyCase> cases{
        {"rbw",
         [](frmDisplay& w, SimulatedUnit&) {
             // The panel starts at 2, so 3 is a real change: it goes out as WSBW3 and RSBW reads
             // the unit's value back.
             w.DataMode().setRBW(3);
             Announce(w.DataMode(), DataModeChange::RBW);
         },
         {"WSBW3", "RSBW"},
         [](frmDisplay& w) { EXPECT_EQ(w.DataMode().RBW(), 3); }},
        {"rbwRefusedByTheUnit",
         [](frmDisplay& w, SimulatedUnit& unit) {
             // The unit refuses the write, so the read-back returns its old value 2 and the panel
             // is put back to 2 instead of keeping 4.
             unit.RefuseNext();
             w.DataMode().setRBW(4);
             Announce(w.DataMode(), DataModeChange::RBW);
         },
         {"WSBW4", "RSBW"},
         [](frmDisplay& w) { EXPECT_EQ(w.DataMode().RBW(), 2); }},
        {"rbwWriteFailureStaysInTheStatusAfterTheReadBack",
         [](frmDisplay& w, SimulatedUnit& unit) {
             // The unit answers the write with ERR; the read-back still runs, and the status bar
             // keeps the failure text rather than the connected text.
             unit.AnswerNext({"ERR\r\n"});
             w.DataMode().setRBW(4);
             Announce(w.DataMode(), DataModeChange::RBW);
         },
         {"WSBW4", "RSBW"},
         [](frmDisplay& w) {
             EXPECT_EQ(w.DataMode().RBW(), 2);
             EXPECT_EQ(w.StatusBar().StatusText(), "Comms failure with command WSBW4ERR");
         }},
        {"ampMovesTheDbScale",
         [](frmDisplay& w, SimulatedUnit&) {
             // A gain of -20 moves the chart's dB scale so that it starts at -80.
             w.DataMode().setAmp(-20);
             Announce(w.DataMode(), DataModeChange::Amp);
         },
         {"WSGN-20", "RSGN"},
         [](frmDisplay& w) {
             EXPECT_EQ(w.DataMode().Amp(), -20);
             EXPECT_EQ(w.Chart().dBStart(), -80);
         }},
        {"dataModeAvgReadsTheSampleCount",
         [](frmDisplay& w, SimulatedUnit&) {
             // Data mode 2 also reads the sample count with RSAV, which gives the unit's 8.
             w.DataMode().setDataMode(2);
             Announce(w.DataMode(), DataModeChange::DataMode);
         },
         {"WSDM2", "RSDM", "RSAV"},
         [](frmDisplay& w) {
             EXPECT_EQ(w.DataMode().DataMode(), 2);
             EXPECT_EQ(w.DataMode().Samples(), 8);
         }},
        {"samplesInMed",
         [](frmDisplay& w, SimulatedUnit&) {
             // In data mode 4 the sample count is read with RSME, both after the mode change and
             // after the count is written as WSME4.
             w.DataMode().setDataMode(4);
             Announce(w.DataMode(), DataModeChange::DataMode);
             w.DataMode().setSamples(4);
             Announce(w.DataMode(), DataModeChange::Samples);
         },
         {"WSDM4", "RSDM", "RSME", "WSME4", "RSME"},
         [](frmDisplay& w) { EXPECT_EQ(w.DataMode().Samples(), 4); }},
        {"resetSendsNormalThenMax",
         [](frmDisplay& w, SimulatedUnit&) { Announce(w.DataMode(), DataModeChange::Reset); },
         {"WSDM1", "WSDM3", "RSDM"},
         [](frmDisplay& w) { EXPECT_EQ(w.DataMode().DataMode(), 3); }},
        {"resetReadsTheSampleCountWhenTheUnitStaysInAvg",
         [](frmDisplay& w, SimulatedUnit& unit) {
             // The unit sits in data mode 2 and refuses both reset writes, so RSDM returns 2 and,
             // as in mode 2 above, RSAV follows.
             unit.UpdateParameters([](SimulatedUnit::Parameters& p) { p.DataMode = 2; });
             unit.RefuseNext();
             unit.RefuseNext();
             Announce(w.DataMode(), DataModeChange::Reset);
         },
         {"WSDM1", "WSDM3", "RSDM", "RSAV"},
         [](frmDisplay& w) {
             EXPECT_EQ(w.DataMode().DataMode(), 2);
             EXPECT_EQ(w.DataMode().Samples(), 8);
         }},
        {"otherDataModeCodeOnlyShowsTheStatus",
         [](frmDisplay& w, SimulatedUnit&) {
             // Code 3 sends no command, but the stale text is replaced by the connected status.
             w.StatusBar().SetStatusText("stale");
             Announce(w.DataMode(), 3);
         },
         {},
         [](frmDisplay& w) {
             EXPECT_EQ(w.StatusBar().StatusText(), "Tavo900 connected on COM 1");
         }},
        {"frequencyRecentresTheScan",
         [](frmDisplay& w, SimulatedUnit&) {
             // The centre is 145 MHz and the span 3.2 MHz at the start, so a 146 MHz receive
             // frequency recentres the scan to 146 ± 1.6, that is 144.4 to 147.6.
             w.Frequency().setFrequency(MHz(146));
             Announce(w.Frequency(), FrequencyChange::Frequency);
         },
         {"WSCF146", "RSCF"},
         [](frmDisplay& w) {
             EXPECT_EQ(w.MonitorMode().fCentre(), MHz(146));
             EXPECT_EQ(w.Frequency().Frequency(), MHz(146));
             EXPECT_EQ(w.Chart().RXFreq(), MHz(146));
             EXPECT_EQ(w.Chart().ScanStart(), MHz(144.4));
             EXPECT_EQ(w.Chart().ScanStop(), MHz(147.6));
             EXPECT_EQ(w.StatusBar().StatusText(), "Tavo900 connected on COM 1");
         }},
        {"receiverTypePausesAndReadsEverythingBack",
         [](frmDisplay& w, SimulatedUnit&) {
             // A receiver type change is followed by the full read-back of every setting.
             w.Frequency().setRX(5);
             Announce(w.Frequency(), FrequencyChange::ReceiverType);
         },
         QStringList{"WURX5"} + FullReadBack(),
         [](frmDisplay& w) { EXPECT_EQ(w.Frequency().RX(), 5); }},
        {"step",
         [](frmDisplay& w, SimulatedUnit&) {
             // The step is held in hertz but sent in kilohertz: 25000 goes out as WUST25.
             w.Frequency().setStep(25000);
             Announce(w.Frequency(), FrequencyChange::Step);
         },
         {"WUST25", "RUST"},
         [](frmDisplay& w) { EXPECT_EQ(w.Frequency().Step(), 25000); }},
        {"mode",
         [](frmDisplay& w, SimulatedUnit&) {
             w.Frequency().setMode(AnotherModeOfType4());
             Announce(w.Frequency(), FrequencyChange::Mode);
         },
         {QStringLiteral("WUMD%1").arg(AnotherModeOfType4()), "RUMD"},
         [](frmDisplay& w) { EXPECT_EQ(w.Frequency().Mode(), AnotherModeOfType4()); }},
        {"attenuator",
         [](frmDisplay& w, SimulatedUnit&) {
             // A true attenuator is sent as 1.
             w.Frequency().setAtten(true);
             Announce(w.Frequency(), FrequencyChange::Attenuator);
         },
         {"WUAT1", "RUAT"},
         [](frmDisplay& w) { EXPECT_TRUE(w.Frequency().Atten()); }},
        {"channelModeReadsTheRangeOnceAndTheMarkerTwice",
         [](frmDisplay& w, SimulatedUnit&) {
             // Channel mode reads the channel range once (RUCS) and the marker twice (RICD). The
             // range 144–146 MHz becomes the scan, the receive frequency becomes 145 MHz, and
             // fCentre holds 12500 Hz, the same value as the chart's data resolution.
             w.MonitorMode().setMonitorMode(3);
             Announce(w.MonitorMode(), MonitorChange::MonitorMode);
         },
         {"WUOM3", "RUOM", "RUCS", "RICD", "RICD"},
         [](frmDisplay& w) {
             EXPECT_EQ(w.MonitorMode().MonitorMode(), 3);
             EXPECT_EQ(w.MonitorMode().fStart(), MHz(144));
             EXPECT_EQ(w.MonitorMode().fCentre(), FrequencyHz::FromWholeHz(12500));
             EXPECT_EQ(w.MonitorMode().fEnd(), MHz(146));
             EXPECT_EQ(w.Frequency().Frequency(), MHz(145));
             EXPECT_EQ(w.Chart().RXFreq(), MHz(145));
             EXPECT_EQ(w.Chart().ScanStart(), MHz(144));
             EXPECT_EQ(w.Chart().ScanStop(), MHz(146));
             EXPECT_EQ(w.Chart().DataResolution(), FrequencyHz::FromWholeHz(12500));
         }},
        {"spanIsSentInWholeHertz",
         [](frmDisplay& w, SimulatedUnit&) {
             // A 1.6 MHz span goes out as WSSP1.6. Around the 145 MHz centre the scan starts 0.8
             // MHz lower, at 144.2, and the data resolution becomes 5000 Hz.
             w.MonitorMode().setfSpan(MHz(1.6));
             Announce(w.MonitorMode(), MonitorChange::Span);
         },
         {"WSSP1.6", "RSSP"},
         [](frmDisplay& w) {
             EXPECT_EQ(w.MonitorMode().fSpan(), MHz(1.6));
             EXPECT_EQ(w.Chart().ScanStart(), MHz(144.2));
             EXPECT_EQ(w.Chart().DataResolution(), FrequencyHz::FromWholeHz(5000));
         }},
        {"centreEdited",
         [](frmDisplay& w, SimulatedUnit&) {
             // An edited centre is written as the receive frequency. With the 3.2 MHz span the
             // scan starts 1.6 MHz lower, at 148.4.
             w.MonitorMode().setfCentre(MHz(150));
             Announce(w.MonitorMode(), MonitorChange::Range);
         },
         {"WSCF150", "RSCF"},
         [](frmDisplay& w) {
             EXPECT_EQ(w.Frequency().Frequency(), MHz(150));
             EXPECT_EQ(w.Chart().RXFreq(), MHz(150));
             EXPECT_EQ(w.Chart().ScanStart(), MHz(148.4));
         }},
        {"otherMonitorCodeStillGivesTheChartTheRange",
         [](frmDisplay& w, SimulatedUnit&) {
             // Code 7 sends nothing, yet the chart still takes the panel's range: 150 ± 1.6 MHz.
             w.MonitorMode().setfCentre(MHz(150));
             Announce(w.MonitorMode(), 7);
         },
         {},
         [](frmDisplay& w) {
             EXPECT_EQ(w.Chart().ScanStart(), MHz(148.4));
             EXPECT_EQ(w.Chart().ScanStop(), MHz(151.6));
         }},
    };
    return cases;
}

class PanelReplies : public ConnectedWindow, public ::testing::WithParamInterface<ReplyCase> {};

// act runs first and TakeCommands drains what the unit received, so verify sees the window after
// all the replies have been handled.
TEST_P(PanelReplies, sendTheValueAndShowTheUnitsReadBack) {
    const ReplyCase& c = GetParam();
    c.act(w(), unit);
    EXPECT_EQ(TakeCommands(), c.commands);
    c.verify(w());
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelReplies, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

using PanelRepliesWithEvents = ConnectedWindow;

// Down arrow moves the list from RBW 2 to 3 through a real key event. This must write and read
// back like an announced change, leave the unit itself at 3 and replace the stale status.
TEST_F(PanelRepliesWithEvents, rbwPickedWithTheKeyboardIsSentAndReadBack) {
    w().StatusBar().SetStatusText("stale");
    QComboBox* list = w().DataMode().cboRBW;
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(TakeCommands(), QStringList({"WSBW3", "RSBW"}));
    EXPECT_EQ(w().DataMode().RBW(), 3);
    EXPECT_EQ(unit.GetParameters().RBW, 3);
    EXPECT_EQ(w().StatusBar().StatusText(), "Tavo900 connected on COM 1");
}

TEST_F(PanelRepliesWithEvents, receiverTypeChangePausesOneSecond) {
    // With the clock stopped, only the window's own wait can move Now(), so the elapsed time
    // measures the pause and must be at least one second.
    h.clock.SetRunning(false);
    const QDateTime before = h.clock.Now();
    w().Frequency().setRX(5);
    emit w().Frequency().Changed(FrequencyChange::ReceiverType);
    EXPECT_GE(before.msecsTo(h.clock.Now()), 1000);
}

TEST_F(PanelRepliesWithEvents, chartDoubleClickRecentresTheUnitOnTheMarker) {
    ctlChartSpectrum& chart = w().Chart();
    ChartSurface* surface = chart.findChild<ChartSurface*>();
    ASSERT_NE(surface, nullptr);
    // A click three quarters across the plot lands right of the 145 MHz centre, so the marker must
    // lie above it. The commands from the click are drained before the double-click.
    const QPoint point(surface->width() * 3 / 4, surface->height() / 3);
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, point);
    const FrequencyHz marker = chart.MarkerFreq();
    ASSERT_GT(marker, MHz(145));
    TakeCommands();

    QTest::mouseDClick(surface, Qt::LeftButton, Qt::NoModifier, point);
    const QStringList commands = TakeCommands();
    ASSERT_FALSE(commands.isEmpty());
    // The centre is written as the marker in MHz with up to 15 significant digits, and a full
    // read-back follows.
    EXPECT_EQ(commands.first(), "WSCF" + QString::number(marker.MHz(), 'g', 15));
    EXPECT_EQ(commands.mid(1), FullReadBack());
    EXPECT_EQ(w().MonitorMode().fCentre(), marker);
    EXPECT_EQ(w().Frequency().Frequency(), marker);
}

TEST_F(PanelRepliesWithEvents, enableControlsLeavesRecordDisplayAndAboutUsable) {
    // Disabling leaves Record, display settings and About enabled while the other file entries,
    // comms settings and the four panels go off; enabling again turns them back on.
    w().EnableControls(false);
    for (QAction* entry : {w().mnuFileLoadSettings, w().mnuFileSaveSettings, w().mnuFilePlayback,
                           w().mnuFileExit, w().mnuSettingsComms}) {
        EXPECT_FALSE(entry->isEnabled()) << entry->text().toStdString();
    }
    EXPECT_TRUE(w().mnuFileRecord->isEnabled());
    EXPECT_TRUE(w().mnuSettingsDisplay->isEnabled());
    EXPECT_TRUE(w().mnuAbout->isEnabled());
    EXPECT_FALSE(w().Chart().Enabled());
    EXPECT_FALSE(w().Frequency().Enabled());
    EXPECT_FALSE(w().MonitorMode().Enabled());
    EXPECT_FALSE(w().DataMode().Enabled());
    w().EnableControls(true);
    EXPECT_TRUE(w().mnuFileExit->isEnabled());
    EXPECT_TRUE(w().Chart().Enabled());
    EXPECT_TRUE(w().DataMode().Enabled());
}

}  // namespace
