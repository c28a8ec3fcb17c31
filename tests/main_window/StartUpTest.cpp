#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QTest>

#include "SessionStandIn.h"
#include "WholeFile.h"
#include "WindowHarness.h"
#include "chart/ctlChartSpectrum.h"
#include "main_window/ActivityLamp.h"
#include "main_window/WindowStatusBar.h"
#include "main_window/dialogs/frmSplash.h"
#include "panels/data_mode/ctlDataMode.h"
#include "panels/monitor_mode/ctlMonitorMode.h"
#include "unit_link/SerialPort.h"
#include "unit_link/frmCommSettings.h"
#include "unit_link/frmTavo.h"

namespace {

TEST(StartUp, withoutUnitLeavesTheLinkDownAndThePollTimerOff) {
    // A port held by another program is listed without being probed.
    SimulatedUnit other;
    SerialPort holder;
    ASSERT_EQ(holder.Open(other.DevicePath()).Status, SerialPort::OpenStatus::Opened);
    WindowHarness h;
    h.Start(PortsWith({{2, other.DevicePath()}, {5, "/nonexistent/tty"}}));
    frmDisplay& w = *h.window;

    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.StatusBar().StatusText(), "No serial port selected");
    EXPECT_EQ(w.StatusBar().Lamp(), ActivityLamp::kPlain);
    EXPECT_TRUE(w.StatusBar().ShowsClock());
    EXPECT_FALSE(w.PollTimer().Enabled());
    EXPECT_EQ(w.PollTimer().Interval(), 500);
    EXPECT_EQ(w.PollPeriod(), 1000);
    EXPECT_FALSE(w.Tavo().Connected());
    EXPECT_EQ(w.Tavo().CommPort(), 0);
    QComboBox* list = w.CommSettings().cboComPort;
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), "None");
    EXPECT_EQ(list->itemText(1), "COM 2");
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_FALSE(w.PlaybackStrip().isVisible());
    EXPECT_TRUE(h.messages.Shown.isEmpty());
    // No unit: the default settings file is not read.
    EXPECT_TRUE(other.ReceivedCommands().isEmpty());
}

TEST(StartUp, pollTimerWaitsOffAt250MsUntilStartUpHalvesThePollPeriod) {
    WindowHarness h;
    h.Build(PortTable());
    EXPECT_FALSE(h.window->PollTimer().Enabled());
    EXPECT_EQ(h.window->PollTimer().Interval(), 250);
    EXPECT_EQ(h.window->PollPeriod(), 0);
    h.window->Form_Load();
    EXPECT_FALSE(h.window->PollTimer().Enabled());
    EXPECT_EQ(h.window->PollTimer().Interval(), 500);
}

TEST(StartUp, withTheUnitOnTheThirdPortFoundConnectsAppliesDefaultsAndReadsBack) {
    SimulatedUnit heldA;
    SimulatedUnit heldB;
    SimulatedUnit unit;
    SerialPort holderA;
    SerialPort holderB;
    ASSERT_EQ(holderA.Open(heldA.DevicePath()).Status, SerialPort::OpenStatus::Opened);
    ASSERT_EQ(holderB.Open(heldB.DevicePath()).Status, SerialPort::OpenStatus::Opened);

    WindowHarness h;
    {
        QFile file(h.DefaultSettingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Tavo900v1 Settings\r\nStartSettings 06/05/2026\r\nRBW 3\r\nEndSettings \r\n");
    }
    h.Start(PortsWith({{1, heldA.DevicePath()}, {4, heldB.DevicePath()}, {6, unit.DevicePath()}}));
    frmDisplay& w = *h.window;

    QComboBox* list = w.CommSettings().cboComPort;
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->itemText(3), "COM 6");
    EXPECT_EQ(list->currentIndex(), 3);
    EXPECT_TRUE(w.Tavo().Connected());
    EXPECT_EQ(w.Tavo().CommPort(), 6);

    // The default settings file was sent to the unit and read back from it.
    EXPECT_TRUE(unit.ReceivedCommands().contains("WSBW3"));
    EXPECT_EQ(unit.GetParameters().RBW, 3);
    EXPECT_EQ(w.DataMode().RBW(), 3);
    EXPECT_EQ(w.MonitorMode().fCentre(), FrequencyHz::FromWholeHz(145000000));
    // The chart took the panels' range and the display defaults.
    EXPECT_EQ(w.Chart().ScanStart(), FrequencyHz::FromWholeHz(143400000));
    EXPECT_EQ(w.Chart().ScanStop(), FrequencyHz::FromWholeHz(146600000));
    EXPECT_EQ(w.Chart().DataResolution(), FrequencyHz::FromWholeHz(10000));
    EXPECT_EQ(w.Chart().RXFreq(), FrequencyHz::FromWholeHz(145000000));
    EXPECT_EQ(w.Chart().Palette(), 3);
    EXPECT_EQ(w.Chart().Update(), 1);
    EXPECT_EQ(w.Chart().Timespan(), 5);
    EXPECT_TRUE(w.Chart().MarkerEn());
    EXPECT_EQ(w.Chart().DisplayType(), 0);

    // The read-back starts the poll timer at the dialog's poll rate.
    EXPECT_TRUE(w.PollTimer().Enabled());
    EXPECT_EQ(w.PollTimer().Interval(), 1000);
    EXPECT_EQ(w.StatusBar().StatusText(), "No serial port selected");
    EXPECT_EQ(w.StatusBar().Lamp(), ActivityLamp::kPlain);
}

// The session's Quit, waiting when the start-up first handles events, tells
// the program to end: the default settings file stops before its first line, the read-back still
// follows, the window closes once it is up, and the file keeps its bytes,
// which the window holds only in part.
TEST(StartUp, theSessionsQuitBeforeTheDefaultSettingsKeepsTheFile) {
    SimulatedUnit unit;
    WindowHarness h;
    // The first line after the header goes to the unit.
    QByteArray defaults = "Tavo900v1 Settings\r\n";
    for (int i = 0; i < 5; ++i) {
        defaults += "RXMode NFM\r\nRXMode  AM\r\n";
    }
    defaults += "RBW 3\r\nEndSettings \r\n";
    ASSERT_NO_FATAL_FAILURE(WriteFile(h.DefaultSettingsPath(), defaults));
    h.Build(PortsWith({{1, unit.DevicePath()}}));
    // Read when the start-up first handles events, before the load.
    SessionStandIn session;
    session.EndSession();
    h.window->Form_Load();

    const QStringList commands = unit.ReceivedCommands();
    EXPECT_TRUE(commands.filter("WUMD").isEmpty());
    EXPECT_FALSE(commands.contains("WSBW3"));
    EXPECT_TRUE(commands.endsWith("RSCF"));
    EXPECT_TRUE(h.window->PollTimer().Enabled());
    EXPECT_TRUE(h.window->isVisible());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !h.window->isVisible(); }, 5000));
    EXPECT_EQ(ReadAll(h.DefaultSettingsPath()), defaults);
}

}  // namespace

namespace {

TEST(StartUp, splashScreenIsGoneOnceTheWindowShows) {
    WindowHarness h;
    h.Start(PortTable());
    QCoreApplication::processEvents();
    for (frmSplash* splash : h.window->findChildren<frmSplash*>()) {
        EXPECT_FALSE(splash->isVisible());
    }
    EXPECT_TRUE(h.window->isVisible());
}

TEST(AboutMenu, showsTheLinkStatusAndFirmwareWhileConnected) {
    SimulatedUnit unit;
    WindowHarness h;
    h.Start(PortsWith({{1, unit.DevicePath()}}));
    QString info;
    h.OnModal = [&](QDialog& dialog) { info = dialog.findChild<QLabel*>("lblInfo")->text(); };
    h.window->mnuAbout->trigger();
    EXPECT_TRUE(info.startsWith("Tavo900 connected on COM 1"));
    EXPECT_TRUE(info.contains("Firmware "));
}

}  // namespace
