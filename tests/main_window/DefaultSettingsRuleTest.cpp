// The default settings file is replaced at exit only while the panels hold
// what the unit answered: the last read of every unit value the file would
// hold was valid.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLocale>
#include <QTest>
#include <functional>
#include <sstream>
#include <vector>

#include "WholeFile.h"
#include "WindowHarness.h"
#include "main_window/files/SettingsText.h"
#include "main_window/files/WindowFiles.h"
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

// The unit lines of a block as the simulated unit holds them, in Spectrum
// mode with the Avg data mode, and in Channel mode.
const QByteArray kSpectrumBlock =
    "StartSettings 05/05/2026\r\n"
    "MonitorMode 1\r\n"
    "Span 3200000\r\n"
    "Centre 145000000\r\n"
    "Receiver MV-220A\r\n"
    "RXMode NFM\r\n"
    "RXStep 12500\r\n"
    "RXAtten False\r\n"
    "RBW 2\r\n"
    "Amp 0\r\n"
    "DataMode 2\r\n"
    "Samples 8\r\n"
    "EndSettings \r\n";
const QByteArray kChannelBlock =
    "StartSettings 05/05/2026\r\n"
    "MonitorMode 3\r\n"
    "Start 144000000\r\n"
    "Step 12500\r\n"
    "End 146000000\r\n"
    "MarkerFrequency 145000000\r\n"
    "Receiver MV-220A\r\n"
    "RXMode NFM\r\n"
    "RXStep 12500\r\n"
    "RXAtten False\r\n"
    "RBW 2\r\n"
    "Amp 0\r\n"
    "DataMode 1\r\n"
    "EndSettings \r\n";

struct UnitLine {
    const char* key;
    // The read that gives its value.
    const char* read;
    bool channel;
    // A value the panels take that the unit does not hold.
    const char* other;
};

void PrintTo(const UnitLine& line, std::ostream* os) {
    *os << line.key;
}

const UnitLine kUnitLines[] = {
    {"MonitorMode", "RUOM", false, "2"},
    {"Span", "RSSP", false, "1600000"},
    {"Centre", "RSCF", false, "430000000"},
    {"Start", "RUCS", true, "144500000"},
    {"Step", "RUCS", true, "25000"},
    {"End", "RUCS", true, "145500000"},
    {"MarkerFrequency", "RICD", true, "145500000"},
    {"Receiver", "RURX", false, "MV-740"},
    {"RXMode", "RUMD", false, " AM"},
    {"RXStep", "RUST", false, "25000"},
    {"RXAtten", "RUAT", false, "True"},
    {"RBW", "RSBW", false, "3"},
    {"Amp", "RSGN", false, "-10"},
    {"DataMode", "RSDM", true, "3"},
    {"Samples", "RSAV", false, "16"},
};

QByteArray BlockOf(const UnitLine& line) {
    return line.channel ? kChannelBlock : kSpectrumBlock;
}

QByteArray WithOtherValue(const UnitLine& line) {
    const QByteArray key = QByteArray(line.key) + ' ';
    QByteArray block = BlockOf(line);
    const qsizetype at = block.indexOf("\r\n" + key) + 2;
    const qsizetype end = block.indexOf("\r\n", at);
    return block.replace(at, end - at, key + line.other);
}

// A window on the unit whose saved file holds the unit's own lines.
class UnitLineRule : public ::testing::Test {
  protected:
    void Start(const UnitLine& line) {
        unit.UpdateParameters([&line](SimulatedUnit::Parameters& p) {
            p.MonitorMode = line.channel ? 3 : 1;
            p.DataMode = line.channel ? 1 : 2;
        });
        saved = "Tavo900v1 Settings\r\n" + BlockOf(line);
        ASSERT_NO_FATAL_FAILURE(WriteFile(h.DefaultSettingsPath(), saved));
        h.Start(PortsWith({{1, unit.DevicePath()}}));
        ASSERT_TRUE(h.window->Tavo().Connected());
    }

    SimulatedUnit unit;
    WindowHarness h;
    QByteArray saved;
};

using ReadFault = SimulatedUnit::ReadFault;

struct FailedRead {
    UnitLine line;
    ReadFault fault;
};

void PrintTo(const FailedRead& c, std::ostream* os) {
    static const char* const kFaults[] = {"Refused", "Unreadable", "NoReply"};
    *os << c.line.key << kFaults[static_cast<int>(c.fault)];
}

std::vector<FailedRead> FailedReads() {
    std::vector<FailedRead> cases;
    for (const UnitLine& line : kUnitLines) {
        for (ReadFault fault : {ReadFault::Refused, ReadFault::Unreadable, ReadFault::NoReply}) {
            cases.push_back({line, fault});
        }
    }
    return cases;
}

class UnitLineReadFails : public UnitLineRule, public ::testing::WithParamInterface<FailedRead> {};

// A read-back in which the value of one line fails to read: the file keeps
// all its lines.
TEST_P(UnitLineReadFails, keepsTheFileByteForByte) {
    const FailedRead& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(c.line));
    unit.ClearReceivedCommands();
    unit.FailNextRead(QLatin1String(c.line.read), c.fault);
    h.window->ReadUnitSettings();
    ASSERT_TRUE(unit.ReceivedCommands().contains(QLatin1String(c.line.read)));
    h.window->close();
    EXPECT_EQ(ReadAll(h.DefaultSettingsPath()), saved);
}

INSTANTIATE_TEST_SUITE_P(Lines, UnitLineReadFails, ::testing::ValuesIn(FailedReads()),
                         [](const auto& info) {
                             std::ostringstream name;
                             PrintTo(info.param, &name);
                             return name.str();
                         });

class UnitLinePlayedBack : public UnitLineRule, public ::testing::WithParamInterface<UnitLine> {
  protected:
    // Plays a history file of this block and two scans.
    void PlayBack(const QByteArray& block) {
        const QByteArray scan = "Data " + QByteArray(320, 'A');
        const QString path = h.folder.filePath("played.rec");
        ASSERT_NO_FATAL_FAILURE(WriteFile(path, "Tavo900v1 History file\r\n" + block + scan +
                                                    " 12:00:01\r\n" + scan + " 12:00:02\r\n"));
        h.prompts.OpenAnswers << path;
        h.window->mnuFilePlayback->trigger();
        ASSERT_TRUE(h.window->Files().PlaybackActive());
    }
};

// The panels show one value that the unit does not hold, every read good:
// the file keeps all its lines.
TEST_P(UnitLinePlayedBack, oneValueTheUnitDoesNotHoldKeepsTheFileByteForByte) {
    ASSERT_NO_FATAL_FAILURE(Start(GetParam()));
    ASSERT_NO_FATAL_FAILURE(PlayBack(WithOtherValue(GetParam())));
    h.window->close();
    EXPECT_EQ(ReadAll(h.DefaultSettingsPath()), saved);
}

// The same block as the unit's, played back: the panels still hold the
// unit's values, and the file takes them.
TEST_P(UnitLinePlayedBack, theUnitsOwnValuesReplaceTheFile) {
    ASSERT_NO_FATAL_FAILURE(Start(GetParam()));
    ASSERT_NO_FATAL_FAILURE(PlayBack(BlockOf(GetParam())));
    h.window->close();
    // The display lines are the window's own, as it started.
    const QByteArray block = BlockOf(GetParam());
    EXPECT_EQ(ReadAll(h.DefaultSettingsPath()),
              "Tavo900v1 Settings\r\nStartSettings " +
                  SettingsText::DateText(QDate(2026, 5, 6), QLocale()).toLatin1() +
                  "\r\nPersistenceOn False\r\nPersistence 5\r\nWaterfallOn False\r\n"
                  "Palette 3\r\nUpdate 1\r\nMarkerOn True\r\nPoll 1000" +
                  block.mid(block.indexOf("\r\nMonitorMode")));
}

INSTANTIATE_TEST_SUITE_P(Lines, UnitLinePlayedBack, ::testing::ValuesIn(kUnitLines),
                         [](const auto& info) { return std::string(info.param.key); });

}  // namespace
