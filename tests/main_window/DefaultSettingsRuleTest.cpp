// Each unit line of the default settings file is replaced at exit only while
// the panels hold what the unit's last read of it gave and that read was
// valid; the lines of a failed read keep the file's text.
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

// The same file with every unit line the simulated unit's. Lines the file
// lacked go in after their nearest neighbour before them in a block.
const QByteArray kEveryLineTaken =
    "Tavo900v1 Settings\r\nStartSettings 05/05/2026\r\nMonitorMode 1\r\n"
    "Centre 145000000\r\nReceiver MV-220A\r\nRXMode NFM\r\nRXStep 12500\r\n"
    "RXAtten False\r\nSpan 3200000\r\nRBW 2\r\nAmp 0\r\nDataMode 1\r\nEndSettings \r\n";

QByteArray Without(QByteArray file, const QByteArray& lines) {
    return file.replace(lines, "");
}

const QByteArray kReceiverLines =
    "Receiver MV-220A\r\nRXMode NFM\r\nRXStep 12500\r\nRXAtten False\r\n";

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
    // The file at exit.
    QByteArray saved;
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
     },
     kEarlierDefaults},
    // The unit is switched off and the operator chooses its port again: the
    // read-back's first read, of the receiver type, gets no answer and takes
    // the link down, and the panels show the failures of the reads after it,
    // which are not made. Only the lines whose panels still hold what the
    // unit last read well go in.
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
         ASSERT_FALSE(h.window->Tavo().Connected());
     },
     QByteArray(kEarlierDefaults).replace("RBW 3\r\n", "RBW 2\r\nDataMode 1\r\n")},
    // The unit answers the version query and refuses every read with "?".
    {"EveryReadRefused", [](SimulatedUnit& unit) { unit.SetRefuseReads(true); },
     [](SimulatedUnit&, WindowHarness&) {}, kEarlierDefaults},
    // The fifth check's Amp read is answered "0", a NUL and the trailing
    // character: its leading number equals the panel's 0, so nothing is read
    // back, yet the value did not read: the file gets no Amp line.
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
     },
     Without(kEveryLineTaken, "Amp 0\r\n")},
    // A poll check's read of the receiver type gets no reply: the link goes
    // down and nothing is read back. The receiver lines go in only with
    // their type, so none of them does.
    {"CheckWithoutReply", [](SimulatedUnit&) {},
     [](SimulatedUnit& unit, WindowHarness& h) {
         unit.AnswerNext({ScanReply()});
         unit.AnswerNext({});
         h.TickAt(43300.2);
         ASSERT_FALSE(h.window->Tavo().Connected());
     },
     Without(kEveryLineTaken, kReceiverLines)},
    // The same for the second check's read of the receiver step: the file
    // has no receiver type to keep it with.
    {"StepCheckWithoutReply", [](SimulatedUnit&) {},
     [](SimulatedUnit& unit, WindowHarness& h) {
         h.TickAt(43300.2);
         unit.ClearReceivedCommands();
         unit.AnswerNext({ScanReply()});
         unit.AnswerNext({});
         h.TickAt(43301.2);
         ASSERT_EQ(unit.ReceivedCommands(), (QStringList{"RIFD", "RUST"}));
         ASSERT_FALSE(h.window->Tavo().Connected());
     },
     Without(kEveryLineTaken, kReceiverLines)},
};

class DefaultSettingsRule : public ::testing::TestWithParam<Fault> {
  protected:
    // The file is written after the start-up, which would otherwise send its
    // values to the unit.
    void SetUp() override {
        GetParam().before(unit);
        h.Start(PortsWith({{1, unit.DevicePath()}}));
        ASSERT_TRUE(h.window->Tavo().Connected());
        ASSERT_NO_FATAL_FAILURE(WriteFile(h.DefaultSettingsPath(), kEarlierDefaults));
        GetParam().after(unit, h);
    }

    SimulatedUnit unit;
    WindowHarness h;
};

TEST_P(DefaultSettingsRule, keepsTheLinesOfTheFailedReads) {
    h.window->close();
    ASSERT_FALSE(h.window->isVisible());
    EXPECT_EQ(ReadAll(h.DefaultSettingsPath()), GetParam().saved);
}

TEST_P(DefaultSettingsRule, aGoodReadBackAfterwardsReplacesTheFile) {
    unit.SetNulInValues(false);
    unit.SetSilent(false);
    unit.SetRefuseReads(false);
    h.TickAt(43400.2);  // reconnects a link that went down
    ASSERT_TRUE(h.window->Tavo().Connected());
    h.window->ReadUnitSettings();
    h.window->close();

    EXPECT_EQ(ReadAll(h.DefaultSettingsPath()), kEveryLineTaken);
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

// The line of a value whose read fails keeps the file's text; a line whose
// read went well takes the unit's value. The file is changed on disk after
// the start-up, which would otherwise have sent its values to the unit.
TEST_P(UnitLineReadFails, keepsThatLineAndTakesTheOthers) {
    const FailedRead& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(c.line));
    const bool rbw = QByteArray(c.line.key) == "RBW";
    const QByteArray other = QByteArray(c.line.key) + ' ' + c.line.other;
    const QByteArray second = rbw ? "Amp -10" : "RBW 3";
    const QByteArray unitSecond = rbw ? "Amp 0" : "RBW 2";
    QByteArray file = "Tavo900v1 Settings\r\n" + WithOtherValue(c.line);
    file.replace("\r\n" + unitSecond + "\r\n", "\r\n" + second + "\r\n");
    ASSERT_NO_FATAL_FAILURE(WriteFile(h.DefaultSettingsPath(), file));

    unit.ClearReceivedCommands();
    unit.FailNextRead(QLatin1String(c.line.read), c.fault);
    h.window->ReadUnitSettings();
    ASSERT_TRUE(unit.ReceivedCommands().contains(QLatin1String(c.line.read)));
    h.window->close();
    const QByteArray saved = ReadAll(h.DefaultSettingsPath());
    EXPECT_TRUE(saved.contains("\r\n" + other + "\r\n")) << saved.constData();
    // A read without a reply takes the link down, and the reads after it
    // are not made.
    if (c.fault != ReadFault::NoReply) {
        EXPECT_EQ(saved,
                  QByteArray(file).replace("\r\n" + second + "\r\n", "\r\n" + unitSecond + "\r\n"));
    }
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
// unit's values, and the file, changed on disk meanwhile, takes them.
TEST_P(UnitLinePlayedBack, theUnitsOwnValuesReplaceTheFile) {
    ASSERT_NO_FATAL_FAILURE(Start(GetParam()));
    ASSERT_NO_FATAL_FAILURE(
        WriteFile(h.DefaultSettingsPath(), "Tavo900v1 Settings\r\n" + WithOtherValue(GetParam())));
    ASSERT_NO_FATAL_FAILURE(PlayBack(BlockOf(GetParam())));
    h.window->close();
    EXPECT_EQ(ReadAll(h.DefaultSettingsPath()), saved);
}

INSTANTIATE_TEST_SUITE_P(Lines, UnitLinePlayedBack, ::testing::ValuesIn(kUnitLines),
                         [](const auto& info) { return std::string(info.param.key); });

}  // namespace
