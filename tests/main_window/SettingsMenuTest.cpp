/*
 * Tests of the Settings menu on a window connected to the simulated unit. Each test puts its work
 * in h.OnModal, which runs while the menu's modal dialog is open, then triggers the menu item and
 * checks the window, chart and poll timer once the dialog has closed. The comms dialog sets the
 * poll period, the chart's poll and the timer interval. The display dialog passes the chart only
 * what was changed.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "ConnectedWindow.h"
#include "chart/ctlChartSpectrum.h"
#include "main_window/WindowStatusBar.h"
#include "main_window/dialogs/frmDisplaySettings.h"
#include "panels/data_mode/ctlDataMode.h"
#include "unit_link/SerialPort.h"
#include "unit_link/frmCommSettings.h"
#include "unit_link/frmTavo.h"

namespace {

// Moves a list with the keyboard, as the operator does.
void PressKeys(QComboBox* list, Qt::Key key, int times) {
    list->setFocus();
    for (int i = 0; i < times; ++i) {
        QTest::keyClick(list, key);
    }
}

// presses of key move the poll list away from "1s"; period is the expected poll period in ms,
// interval the poll timer's.
struct PollRateCase {
    Qt::Key key;
    int presses;
    int period;
    int interval;
};

// Gives names such as Down2To5000ms, so a case's name holds letters and digits only.
void PrintTo(const PollRateCase& c, std::ostream* os) {
    *os << (c.key == Qt::Key_Down ? "Down" : "Up") << c.presses << "To" << c.period << "ms";
}

class CommsPollRate : public ConnectedWindow, public ::testing::WithParamInterface<PollRateCase> {};

// The same period must reach three places: the window, the chart and the poll timer.
TEST_P(CommsPollRate, setsThePollPeriodTheChartAndTheTimerInterval) {
    const PollRateCase c = GetParam();
    QComboBox* poll = w().CommSettings().cboPoll;
    h.OnModal = [&](QDialog& dialog) {
        EXPECT_EQ(&dialog, static_cast<QDialog*>(&w().CommSettings()));
        // The timer is checked again after the dialog closes, where it must run once more.
        EXPECT_FALSE(w().PollTimer().Enabled());  // no poll cycle while it is open
        PressKeys(poll, c.key, c.presses);
    };
    w().mnuSettingsComms->trigger();
    EXPECT_EQ(w().PollPeriod(), c.period);
    EXPECT_EQ(w().Chart().Poll(), c.period);
    EXPECT_EQ(w().PollTimer().Interval(), c.interval);
    EXPECT_TRUE(w().PollTimer().Enabled());
    EXPECT_EQ(w().StatusBar().StatusText(), "Tavo900 connected on COM 1");
}

// The list starts on "1s".
INSTANTIATE_TEST_SUITE_P(Rates, CommsPollRate,
                         ::testing::Values(PollRateCase{Qt::Key_Down, 2, 5000, 500},
                                           PollRateCase{Qt::Key_Up, 2, 250, 125},
                                           PollRateCase{Qt::Key_Up, 1, 500, 250}),
                         ::testing::PrintToStringParamName());

using CommsMenu = ConnectedWindow;

TEST_F(CommsMenu, firstCommsDialogWithTheLinkUpReadsEverythingBack) {
    // The start-up's own port choice left its bit set.
    h.OnModal = [](QDialog&) {};
    w().mnuSettingsComms->trigger();
    // No key was pressed, so the period stays at 1000 and a second opening sends no commands at
    // all.
    EXPECT_EQ(TakeCommands(), FullReadBack());
    w().mnuSettingsComms->trigger();
    EXPECT_TRUE(TakeCommands().isEmpty());
    EXPECT_EQ(w().PollPeriod(), 1000);
}

TEST(SettingsMenu, stoppedPollTimerStaysStoppedUnlessAPortIsOpened) {
    SimulatedUnit unit;
    // The port is held open here first, so the window's start cannot connect and its poll timer
    // stays off.
    auto holder = std::make_unique<SerialPort>();
    ASSERT_EQ(holder->Open(unit.DevicePath()).Status, SerialPort::OpenStatus::Opened);
    WindowHarness h;
    h.Start(PortsWith({{1, unit.DevicePath()}}));
    frmDisplay& w = *h.window;
    ASSERT_FALSE(w.PollTimer().Enabled());

    QComboBox* poll = w.CommSettings().cboPoll;
    h.OnModal = [&](QDialog&) { PressKeys(poll, Qt::Key_Down, 1); };
    w.mnuSettingsComms->trigger();
    EXPECT_FALSE(w.PollTimer().Enabled());
    // One step down from "1s" gives 2000, which is stored although no port is open.
    EXPECT_EQ(w.PollPeriod(), 2000);

    // The port is free now; choosing it connects and reads the unit back.
    holder.reset();
    QComboBox* ports = w.CommSettings().cboComPort;
    // One step down the port list chooses COM 1, which the holder has now released.
    h.OnModal = [&](QDialog&) { PressKeys(ports, Qt::Key_Down, 1); };
    w.mnuSettingsComms->trigger();
    EXPECT_TRUE(w.Tavo().Connected());
    EXPECT_TRUE(w.PollTimer().Enabled());
    // The expected interval here is 2000, the period itself.
    EXPECT_EQ(w.PollTimer().Interval(), 2000);
    EXPECT_EQ(w.StatusBar().StatusText(), "Tavo900 connected on COM 1");
    // The value can only have come from the unit, so it shows that the connection read the unit
    // back.
    EXPECT_EQ(w.DataMode().RBW(), 2);
}

class DisplayMenu : public ConnectedWindow {
  protected:
    template <typename T>
    T* Control(const char* name) {
        // Gives nullptr when the dialog has no child of type T with that name.
        return w().DisplaySettings().findChild<T*>(QString::fromLatin1(name));
    }
};

TEST_F(DisplayMenu, untouchedDialogPassesNothingToTheChart) {
    // Values unlike the dialog's are set first, so anything the dialog passed would show.
    w().Chart().setPalette(1);
    w().Chart().setTimespan(77);
    w().Chart().setUpdate(2);
    h.OnModal = [](QDialog&) {};
    w().mnuSettingsDisplay->trigger();
    EXPECT_EQ(w().Chart().Palette(), 1);
    EXPECT_EQ(w().Chart().Timespan(), 77);
    EXPECT_EQ(w().Chart().Update(), 2);
    EXPECT_TRUE(w().PollTimer().Enabled());
}

TEST_F(DisplayMenu, lifeWithPeakFollowingPassesPeakAndTimespan) {
    h.OnModal = [&](QDialog&) {
        EXPECT_FALSE(w().PollTimer().Enabled());
        QComboBox* persistence = Control<QComboBox>("cboPersistence");
        persistence->setCurrentIndex(persistence->findText("life"));
        QTest::mouseClick(Control<QCheckBox>("chkPersistence"), Qt::LeftButton);
    };
    w().mnuSettingsDisplay->trigger();
    EXPECT_TRUE(w().Chart().Peak());
    // With "life" persistence chosen, -1 is the timespan the chart receives.
    EXPECT_EQ(w().Chart().Timespan(), -1);
    EXPECT_TRUE(w().PollTimer().Enabled());
}

TEST_F(DisplayMenu, updateRateAlonePassesTheWaterfallFlagToo) {
    // Starts at 1, so a change to 0 shows that the waterfall flag went with the update rate.
    w().Chart().setDisplayType(1);
    h.OnModal = [&](QDialog&) {
        QComboBox* update = Control<QComboBox>("cboUpdate");
        update->setCurrentIndex(update->findText("30s"));
    };
    w().mnuSettingsDisplay->trigger();
    EXPECT_EQ(w().Chart().DisplayType(), 0);
    EXPECT_EQ(w().Chart().Update(), 30);
}

TEST_F(DisplayMenu, paletteAndMarkerChangesReachTheChart) {
    h.OnModal = [&](QDialog&) {
        Control<QComboBox>("cboPalette")->setCurrentIndex(2);
        QTest::mouseClick(Control<QCheckBox>("chkMarker"), Qt::LeftButton);
    };
    w().mnuSettingsDisplay->trigger();
    EXPECT_EQ(w().Chart().Palette(), 2);
    // The marker starts on, so one click turns it off.
    EXPECT_FALSE(w().Chart().MarkerEn());
}

}  // namespace
