/*
 * Tests the window's poll cycle, driven by the harness through TickAt at given seconds of the day.
 * Each due cycle sends RIFD and then one check from a rotation of twelve. A check that finds the
 * unit differing from the window triggers the full read-back. Other tests cover the dropped link
 * and reconnecting, midnight, a closed port, the real poll timer and recording. A separate fixture
 * starts the unit in channel mode and advances it to its tenth check.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

#include "ConnectedWindow.h"
#include "WholeFile.h"
#include "chart/ctlChartSpectrum.h"
#include "main_window/ActivityLamp.h"
#include "main_window/WindowStatusBar.h"
#include "main_window/files/WindowFiles.h"
#include "panels/data_mode/ctlDataMode.h"
#include "panels/frequency/ctlFrequency.h"
#include "panels/monitor_mode/ctlMonitorMode.h"
#include "unit_link/frmTavo.h"
#include "utilities/GeneralUtilities.h"

namespace {

using PollLoop = ConnectedWindow;

// A cycle runs at most once per whole second. 100.7 falls in the same second as 100.2, so nothing
// is sent; 101.1 is due and runs check 2, RUST.
TEST_F(PollLoop, cycleRunsOnlyWhenDueAndShowsTheLinkStatus) {
    h.TickAt(100.2);  // the first tick is due
    EXPECT_EQ(TakeCommands(), QStringList({"RIFD", "RURX"}));
    EXPECT_EQ(w().StatusBar().StatusText(), "Tavo900 connected on COM 1");
    EXPECT_EQ(w().StatusBar().Lamp(), ActivityLamp::kSmallDot);

    h.TickAt(100.7);  // before the next whole second
    EXPECT_TRUE(TakeCommands().isEmpty());
    h.TickAt(101.1);
    EXPECT_EQ(TakeCommands(), QStringList({"RIFD", "RUST"}));
    // A due time more than a period ahead (the clock set back) is due at once.
    h.TickAt(90.3);
    EXPECT_EQ(TakeCommands().value(0), "RIFD");
}

TEST_F(PollLoop, rotationMakesChecksOneToTenNoneAtElevenAndOneAtTwelve) {
    // Check 8 reads the sample count, which data mode 1 keeps without asking.
    const QList<QStringList> expected{{"RURX"}, {"RUST"},         {"RUAT"}, {"RUMD"},
                                      {"RSGN"}, {"RSDM"},         {"RSBW"}, {},
                                      {"RUOM"}, {"RSSP", "RSCF"}, {},       {"RURX"}};
    // Ticks one second apart from 200.2 make every cycle due, so cycle n runs check n, and check
    // 12 starts the rotation again with RURX.
    double t = 200.2;
    for (int cycle = 1; cycle <= 12; ++cycle, t += 1.0) {
        h.TickAt(t);
        EXPECT_EQ(TakeCommands(), QStringList{"RIFD"} + expected[cycle - 1]) << "cycle " << cycle;
    }
}

TEST_F(PollLoop, frontPanelChangeIsFoundByItsCheckAndEverythingIsReadBack) {
    // The change is made on the unit alone. Checks 1 to 6 do not read RBW, so the window still
    // shows 2 until check 7 finds the difference.
    unit.UpdateParameters([](SimulatedUnit::Parameters& p) { p.RBW = 4; });
    double t = 300.2;
    for (int cycle = 1; cycle <= 6; ++cycle, t += 1.0) {
        h.TickAt(t);
    }
    EXPECT_EQ(w().DataMode().RBW(), 2);
    TakeCommands();
    h.TickAt(t);  // check 7: RBW
    EXPECT_EQ(TakeCommands(), QStringList({"RIFD", "RSBW"}) + FullReadBack());
    EXPECT_EQ(w().DataMode().RBW(), 4);
}

TEST_F(PollLoop, linkDroppingDuringADownloadReconnectsOnTheNextCycle) {
    // A silent unit drops the link on the first cycle. The port number is kept, so the next cycle
    // can reconnect with RIVE alone.
    unit.SetSilent(true);
    h.TickAt(500.2);
    EXPECT_FALSE(w().Tavo().Connected());
    EXPECT_EQ(w().Tavo().CommPort(), 1);
    // The check that followed the drop read nothing back.
    EXPECT_EQ(unit.ReceivedCommands(), QStringList({"RIFD"}));
    EXPECT_EQ(w().StatusBar().Lamp(), ActivityLamp::kSmallDot);

    unit.SetSilent(false);
    unit.ClearReceivedCommands();
    h.TickAt(501.2);
    EXPECT_EQ(TakeCommands(), QStringList({"RIVE"}));
    EXPECT_TRUE(w().Tavo().Connected());
    EXPECT_EQ(w().StatusBar().StatusText(), "Tavo900 connected on COM 1");
    EXPECT_EQ(w().StatusBar().Lamp(), ActivityLamp::kPlain);
}

// The first cycle after the clock passes midnight still runs the normal RIFD. The full read-back
// comes on the following cycle, once, and the cycle after that is normal again.
TEST_F(PollLoop, firstCycleAfterMidnightWithTheLinkUpReadsEverythingBackOnce) {
    h.TickAt(86398.6);
    h.TickAt(86399.6);
    TakeCommands();
    h.TickAt(0.1);  // due; the due times only go back at the next cycle
    EXPECT_EQ(TakeCommands().value(0), "RIFD");
    h.TickAt(1.1);
    const QStringList commands = TakeCommands();
    ASSERT_GE(commands.size(), FullReadBack().size() + 1);
    EXPECT_EQ(commands.mid(0, FullReadBack().size()), FullReadBack());
    EXPECT_EQ(commands.at(FullReadBack().size()), "RIFD");
    h.TickAt(2.1);
    EXPECT_EQ(TakeCommands().value(0), "RIFD");
}

TEST_F(PollLoop, noPortOpenOnlyShowsThePlainLamp) {
    // Port 0 means no port is open: the tick sends nothing and shows the plain lamp.
    w().Tavo().setCommPort(0);
    unit.ClearReceivedCommands();
    h.TickAt(600.2);
    EXPECT_TRUE(unit.ReceivedCommands().isEmpty());
    EXPECT_EQ(w().StatusBar().Lamp(), ActivityLamp::kPlain);
}

}  // namespace

namespace {

// Runs the window's own timer through the event loop, allowing up to five seconds for a cycle to
// reach the unit.
TEST_F(PollLoop, pollTimerRunsCyclesThroughTheEventLoop) {
    ASSERT_TRUE(w().PollTimer().Enabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return unit.ReceivedCommands().contains("RIFD"); }, 5000));
}

TEST_F(PollLoop, whileRecordingEachCycleAppendsAScanLineAndEachReadBackABlock) {
    const QString path = h.folder.filePath("poll.rec");
    // The harness answers the save prompt that Record raises with this path.
    h.prompts.SaveAnswers << path;
    w().mnuFileRecord->trigger();
    ASSERT_TRUE(w().Files().Recording());

    h.TickAt(800.2);
    const QByteArray afterOne = ReadAll(path);
    EXPECT_EQ(afterOne.count("\r\nData "), 1);
    // While recording, the status bar shows the file path followed by its formatted size.
    EXPECT_EQ(w().StatusBar().StatusText(),
              "Recording to file " + path + GeneralUtilities::FormatFileSize(afterOne.size()));

    // A difference found by a check reads back and appends a settings block.
    unit.UpdateParameters([](SimulatedUnit::Parameters& p) { p.RXStep = 25000; });
    h.TickAt(801.2);  // check 2: receiver step
    const QByteArray afterTwo = ReadAll(path);
    // Two blocks in all: one already present before the ticks, and one from the read-back that
    // follows the step difference. The file ends with that block.
    EXPECT_EQ(afterTwo.count("StartSettings "), 2);
    EXPECT_EQ(afterTwo.count("\r\nData "), 2);
    EXPECT_TRUE(afterTwo.endsWith("EndSettings \r\n"));
}

TEST_F(PollLoop, recordingAcrossMidnightAddsTheNewDaysBlockAfterTheFirstScanOfTheDay) {
    const QString path = h.folder.filePath("midnight.rec");
    h.prompts.SaveAnswers << path;
    w().mnuFileRecord->trigger();
    ASSERT_TRUE(w().Files().Recording());

    // The clock is stopped and set to each time in turn, and Timer1_Timer is called directly, so
    // every cycle runs at exactly the time chosen.
    h.clock.SetRunning(false);
    const QDate day(2026, 5, 6);
    const QList<QDateTime> ticks{QDateTime(day, QTime(23, 59, 58, 600)),
                                 QDateTime(day, QTime(23, 59, 59, 600)),
                                 QDateTime(day.addDays(1), QTime(0, 0, 0, 100)),
                                 QDateTime(day.addDays(1), QTime(0, 0, 1, 100))};
    for (const QDateTime& at : ticks) {
        h.clock.Set(at);
        w().Timer1_Timer();
    }

    QStringList kinds;
    QStringList blockDates;
    for (const QByteArray& line : ReadAll(path).split('\n')) {
        if (line.startsWith("Data ")) {
            kinds << "Data";
        } else if (line.startsWith("StartSettings ")) {
            kinds << "Block";
            // 14 is the length of "StartSettings ", so only the date written after it is kept.
            blockDates << QString::fromLatin1(line.mid(14)).trimmed();
        }
    }
    // The new day's block follows the first data line after midnight, not the midnight crossing
    // itself.
    EXPECT_EQ(kinds, QStringList({"Block", "Data", "Data", "Data", "Block", "Data"}));
    ASSERT_EQ(blockDates.size(), 2);
    EXPECT_NE(blockDates[0], blockDates[1]);
}

}  // namespace

namespace {

// Started in Channel mode: the tenth check reads the channel range once and
// the unit's marker, and compares the marker with the chart's receiver line.
class ChannelModePollLoop : public ::testing::Test {
  protected:
    void SetUp() override {
        // The unit is in channel mode before the window starts, so the window comes up in mode 3.
        // Nine ticks run checks 1 to 9, and the received commands are cleared so each test sees
        // only the tenth.
        unit.UpdateParameters([](SimulatedUnit::Parameters& p) { p.MonitorMode = 3; });
        h.Start(PortsWith({{1, unit.DevicePath()}}));
        ASSERT_EQ(h.window->MonitorMode().MonitorMode(), 3);
        for (double t = 1000.2; t < 1009; t += 1.0) {
            h.TickAt(t);  // checks 1 to 9
        }
        unit.ClearReceivedCommands();
    }

    SimulatedUnit unit;
    WindowHarness h;
};

TEST_F(ChannelModePollLoop, tenthCheckComparesTheRangeAndTheMarker) {
    h.TickAt(1009.2);
    EXPECT_EQ(unit.ReceivedCommands(), QStringList({"RIFD", "RUCS", "RICD"}));
}

TEST_F(ChannelModePollLoop, markerMovedOnTheUnitIsReadBack) {
    // Moving the unit's marker to 145.5 MHz makes it differ from the chart's receiver line. The
    // check then reads everything back, ending with the range and the marker, and the window and
    // chart take the new frequency.
    unit.UpdateParameters(
        [](SimulatedUnit::Parameters& p) { p.Marker = FrequencyHz::FromWholeHz(145500000); });
    h.TickAt(1009.2);
    const QStringList readBack{"RURX", "RUST", "RUAT", "RUMD", "RSGN",
                               "RSDM", "RSBW", "RUOM", "RUCS", "RICD"};
    EXPECT_EQ(unit.ReceivedCommands(), QStringList({"RIFD", "RUCS", "RICD"}) + readBack);
    EXPECT_EQ(h.window->Frequency().Frequency(), FrequencyHz::FromWholeHz(145500000));
    EXPECT_EQ(h.window->Chart().RXFreq(), FrequencyHz::FromWholeHz(145500000));
}

}  // namespace
