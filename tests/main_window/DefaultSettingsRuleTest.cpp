// The default settings file is replaced at exit only while the panels hold
// what the unit answered: the last read of every unit value the file would
// hold was valid.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QTest>
#include <functional>

#include "WholeFile.h"
#include "WindowHarness.h"
#include "panels/monitor_mode/ctlMonitorMode.h"
#include "unit_link/frmCommSettings.h"
#include "unit_link/frmTavo.h"

namespace {

// What a run with the unit saved earlier.
const QByteArray kEarlierDefaults =
    "Tavo900v1 Settings\r\nStartSettings 05/05/2026\r\nCentre 433.92000\r\nSpan 2.00000\r\n"
    "RBW 3\r\nEndSettings \r\n";

// One 320-level scan as the unit sends it after "RIFD".
QByteArray ScanReply() {
    return QByteArray("IFD \r\n") + QByteArray(320, 'A') + QByteArray(" \r\n");
}

struct Fault {
    const char* name;
    // Before start-up, on the unit.
    std::function<void(SimulatedUnit&)> before;
    // After start-up, on the unit and the window.
    std::function<void(SimulatedUnit&, WindowHarness&)> after;
};

void PrintTo(const Fault& fault, std::ostream* os) {
    *os << fault.name;
}

const Fault kFaults[] = {
    // Each reply carries a NUL inside its value; the poll's first check
    // finds a difference and reads everything back.
    {"UnreadableValues", [](SimulatedUnit&) {},
     [](SimulatedUnit& unit, WindowHarness& h) {
         unit.SetNulInValues(true);
         h.TickAt(43300.2);
     }},
    // The unit is switched off and the operator chooses its port again: the
    // connection attempt and the read-back that follows get no answers.
    {"PortChosenAgainWithoutTheUnit", [](SimulatedUnit&) {},
     [](SimulatedUnit& unit, WindowHarness& h) {
         unit.SetSilent(true);
         h.OnModal = [&](QDialog&) {
             QComboBox* ports = h.window->CommSettings().cboComPort;
             QTest::keyClick(ports, Qt::Key_Up);
             QTest::keyClick(ports, Qt::Key_Down);
         };
         h.window->mnuSettingsComms->trigger();
         ASSERT_EQ(h.window->Tavo().CommPort(), 1);
     }},
    // The unit answers the version query and refuses every read with "?".
    {"EveryReadRefused", [](SimulatedUnit& unit) { unit.SetRefuseReads(true); },
     [](SimulatedUnit&, WindowHarness&) {}},
    // The fifth check's Amp read is answered "0", a NUL and the trailing
    // character: its leading number equals the panel's 0, so nothing is read
    // back, yet the value did not read.
    {"CheckWithUnreadableValue", [](SimulatedUnit&) {},
     [](SimulatedUnit& unit, WindowHarness& h) {
         for (int cycle = 1; cycle < 5; ++cycle) {
             h.TickAt(43300.2 + cycle);
         }
         unit.ClearReceivedCommands();
         unit.AnswerNext({ScanReply()});
         unit.AnswerNext({QByteArray("SGN0\0 \r\n", 8)});
         h.TickAt(43305.2);
         ASSERT_EQ(unit.ReceivedCommands(), (QStringList{"RIFD", "RSGN"}));
         ASSERT_TRUE(h.window->Tavo().Connected());
     }},
    // A poll check's read gets no reply: the link goes down, and nothing is
    // read back, yet the panels were not confirmed.
    {"CheckWithoutReply", [](SimulatedUnit&) {},
     [](SimulatedUnit& unit, WindowHarness& h) {
         unit.AnswerNext({ScanReply()});
         unit.AnswerNext({});
         h.TickAt(43300.2);
         ASSERT_FALSE(h.window->Tavo().Connected());
     }},
    // The same for the second check's read of the receiver step.
    {"StepCheckWithoutReply", [](SimulatedUnit&) {},
     [](SimulatedUnit& unit, WindowHarness& h) {
         h.TickAt(43300.2);
         unit.ClearReceivedCommands();
         unit.AnswerNext({ScanReply()});
         unit.AnswerNext({});
         h.TickAt(43301.2);
         ASSERT_EQ(unit.ReceivedCommands(), (QStringList{"RIFD", "RUST"}));
         ASSERT_FALSE(h.window->Tavo().Connected());
     }},
};

class DefaultSettingsRule : public ::testing::TestWithParam<Fault> {
  protected:
    void SetUp() override {
        QFile file(h.DefaultSettingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kEarlierDefaults);
        file.close();
        GetParam().before(unit);
        h.Start(PortsWith({{1, unit.DevicePath()}}));
        ASSERT_TRUE(h.window->Tavo().Connected());
        GetParam().after(unit, h);
    }

    SimulatedUnit unit;
    WindowHarness h;
};

TEST_P(DefaultSettingsRule, leavesTheFileByteForByte) {
    h.window->close();
    ASSERT_FALSE(h.window->isVisible());
    EXPECT_EQ(ReadAll(h.DefaultSettingsPath()), kEarlierDefaults);
}

TEST_P(DefaultSettingsRule, aGoodReadBackAfterwardsReplacesTheFile) {
    unit.SetNulInValues(false);
    unit.SetSilent(false);
    unit.SetRefuseReads(false);
    h.TickAt(43400.2);  // reconnects a link that went down
    ASSERT_TRUE(h.window->Tavo().Connected());
    h.window->ReadUnitSettings();
    h.window->close();

    const QByteArray settings = ReadAll(h.DefaultSettingsPath());
    EXPECT_NE(settings, kEarlierDefaults);
    EXPECT_TRUE(settings.contains("\r\nReceiver MV-220A\r\n"));
    EXPECT_TRUE(settings.contains("\r\nRBW 3\r\n"));
    EXPECT_TRUE(settings.endsWith("\r\nEndSettings \r\n"));
}

INSTANTIATE_TEST_SUITE_P(Faults, DefaultSettingsRule, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// A unit that falls silent for a moment takes the link down with a read that
// fails; once every value has been read well again, a change made afterwards
// is saved at exit, without a full read-back in between.
TEST(DefaultSettingsRuleAfterATimeOut, laterChangeIsSavedOnceEveryValueReadWellAgain) {
    SimulatedUnit unit;
    WindowHarness h;
    h.Start(PortsWith({{1, unit.DevicePath()}}));
    ASSERT_TRUE(h.window->Tavo().Connected());

    unit.SetSilent(true);
    h.TickAt(43300.2);
    ASSERT_FALSE(h.window->Tavo().Connected());
    unit.SetSilent(false);
    unit.ClearReceivedCommands();
    // The reconnection, then the whole rotation of checks once more.
    for (int cycle = 1; cycle <= 12; ++cycle) {
        h.TickAt(43300.2 + cycle);
    }
    ASSERT_TRUE(h.window->Tavo().Connected());
    // Once, by its check: a full read-back would pass under any rule.
    ASSERT_EQ(unit.ReceivedCommands().count("RURX"), 1);

    h.window->MonitorMode().setfCentre(FrequencyHz::FromWholeHz(430000000));
    emit h.window->MonitorMode().Changed(MonitorChange::Range);
    h.window->close();
    EXPECT_TRUE(ReadAll(h.DefaultSettingsPath()).contains("\r\nCentre 430000000\r\n"));
}

}  // namespace
