// What the exit writes into the default settings file, line by line into the
// file as it stands: the display and poll-rate lines that the run changed,
// and each unit line whose value the panels hold as the unit last read it
// well, a mode line only together with the lines of its mode.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <functional>
#include <optional>

#include "WholeFile.h"
#include "WindowHarness.h"
#include "main_window/dialogs/frmDisplaySettings.h"
#include "main_window/files/SettingsText.h"
#include "main_window/files/WindowFiles.h"
#include "panels/data_mode/ctlDataMode.h"
#include "panels/frequency/ctlFrequency.h"
#include "panels/monitor_mode/ctlMonitorMode.h"
#include "unit_link/frmCommSettings.h"
#include "unit_link/frmTavo.h"

namespace {

// What a run with the simulated unit saved earlier, but with the marker off.
const QByteArray kSaved =
    "Tavo900v1 Settings\r\n"
    "StartSettings 05/05/2026\r\n"
    "PersistenceOn False\r\n"
    "Persistence 5\r\n"
    "WaterfallOn False\r\n"
    "Palette 3\r\n"
    "Update 1\r\n"
    "MarkerOn False\r\n"
    "Poll 1000\r\n"
    "MonitorMode 1\r\n"
    "Span 3200000\r\n"
    "Centre 145000000\r\n"
    "Receiver MV-220A\r\n"
    "RXMode NFM\r\n"
    "RXStep 12500\r\n"
    "RXAtten False\r\n"
    "RBW 2\r\n"
    "Amp 0\r\n"
    "DataMode 1\r\n"
    "EndSettings \r\n";

QByteArray Replaced(QByteArray file, const QByteArray& from, const QByteArray& to) {
    return file.replace("\r\n" + from + "\r\n", "\r\n" + to + "\r\n");
}

// The start of today's block, as the test clock's date is written.
QByteArray Today() {
    return "StartSettings " + SettingsText::DateText(QDate(2026, 5, 6), QLocale()).toLatin1();
}

// A history file recorded with the unit at 430 MHz: its block and two scans.
QByteArray HistoryAt430MHz() {
    const QByteArray scan = "Data " + QByteArray(320, 'A');
    return "Tavo900v1 History file\r\n"
           "StartSettings 05/05/2026\r\n"
           "Poll 1000\r\n"
           "MonitorMode 1\r\n"
           "Span 3200000\r\n"
           "Centre 430000000\r\n"
           "Receiver MV-220A\r\n"
           "RXMode NFM\r\n"
           "RXStep 12500\r\n"
           "RXAtten False\r\n"
           "RBW 2\r\n"
           "Amp 0\r\n"
           "DataMode 1\r\n"
           "EndSettings \r\n" +
           scan + " 12:00:01\r\n" + scan + " 12:00:02\r\n";
}

// Settings > Display, with the dialog's controls set by `change`.
void ChangeDisplay(WindowHarness& h, const std::function<void(frmDisplaySettings&)>& change) {
    h.OnModal = [&h, &change](QDialog&) { change(h.window->DisplaySettings()); };
    h.window->mnuSettingsDisplay->trigger();
    h.OnModal = nullptr;
}

template <typename T>
T* Control(frmDisplaySettings& dialog, const char* name) {
    T* control = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

void ShowWaterfall(frmDisplaySettings& dialog) {
    QTest::mouseClick(Control<QCheckBox>(dialog, "chkWaterfall"), Qt::LeftButton);
}

void ChoosePalette(int index, frmDisplaySettings& dialog) {
    Control<QComboBox>(dialog, "cboPalette")->setCurrentIndex(index);
}

// Settings > Communications, the poll rate one row down (1 s to 2 s).
void SlowerPoll(WindowHarness& h) {
    h.OnModal = [&h](QDialog&) {
        QComboBox* poll = h.window->CommSettings().cboPoll;
        poll->setFocus();
        QTest::keyClick(poll, Qt::Key_Down);
    };
    h.window->mnuSettingsComms->trigger();
    h.OnModal = nullptr;
    ASSERT_EQ(h.window->CommSettings().Poll(), 2000);
}

// As a logout or SIGTERM closes the program.
void CloseBySystem(WindowHarness& h) {
    h.window->Closing().CloseBySystem();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !h.window->isVisible(); }, 30000));
}

// RX Frequency typed as the operator types it, ended with Enter; the window
// sends it and reads the unit's value back.
void TypeFrequency(WindowHarness& h, const char* megahertz) {
    QLineEdit* field = h.window->Frequency().txtFreq;
    field->setFocus();
    QTest::keyClicks(field, QLatin1String(megahertz));
    QTest::keyClick(field, Qt::Key_Return);
}

// A row of a panel's list chosen as the operator chooses it.
void Choose(QComboBox* list, int row) {
    list->setCurrentIndex(row);
    emit list->activated(row);
}

// The unit switched off: its line goes away, and the poll finds it gone. The
// poll first runs up to the check of the monitor mode, so that the cycle
// that finds the unit gone is the one whose check would read the span and
// the centre.
void SwitchOff(SimulatedUnit& unit, WindowHarness& h) {
    double t = 43300.2;
    do {
        unit.ClearReceivedCommands();
        h.TickAt(t++);
        ASSERT_LT(t, 43320.2);
    } while (!unit.ReceivedCommands().contains(QStringLiteral("RUOM")));
    unit.HangUp();
    h.TickAt(t++);
    ASSERT_FALSE(h.window->Tavo().Connected());
    h.TickAt(t++);
}

// The unit, silent at start-up, answers again and is chosen in Settings >
// Communications; the window reads it back.
void ChooseTheUnit(SimulatedUnit& unit, WindowHarness& h) {
    unit.SetSilent(false);
    h.OnModal = [&h](QDialog&) {
        QComboBox* ports = h.window->CommSettings().cboComPort;
        ports->setFocus();
        QTest::keyClick(ports, Qt::Key_Down);
    };
    h.window->mnuSettingsComms->trigger();
    h.OnModal = nullptr;
    ASSERT_TRUE(h.window->Tavo().Connected());
}

// A file whose display lines and poll rate are not the built-in ones and
// whose centre is not the unit's.
QByteArray SavedWithOwnDisplay() {
    QByteArray file = Replaced(kSaved, "PersistenceOn False", "PersistenceOn True");
    file = Replaced(file, "WaterfallOn False", "WaterfallOn True");
    file = Replaced(file, "Poll 1000", "Poll 250");
    return Replaced(file, "Centre 145000000", "Centre 433920000");
}

enum class Unit {
    None,
    Answering,
    // On its port, but silent until the run lets it answer.
    SilentAtStart,
};

struct ExitCase {
    const char* name;
    Unit unit;
    // The file before the start; none when empty.
    std::optional<QByteArray> before;
    // The run, up to and including its close.
    std::function<void(SimulatedUnit&, WindowHarness&)> run;
    // The file afterwards; none when null.
    std::function<QByteArray()> after;
};

void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.name;
}

void Close(SimulatedUnit&, WindowHarness& h) {
    h.window->close();
}

const ExitCase kExitCases[] = {
    // The marker stays off as saved: the run did not change it.
    {"NoUnitDisplayChanged", Unit::None, kSaved,
     [](SimulatedUnit&, WindowHarness& h) {
         ChangeDisplay(h, [](frmDisplaySettings& d) {
             ShowWaterfall(d);
             ChoosePalette(0, d);
         });
         h.window->close();
     },
     [] {
         return Replaced(Replaced(kSaved, "WaterfallOn False", "WaterfallOn True"), "Palette 3",
                         "Palette 0");
     }},
    {"NoUnitPollRateChanged", Unit::None, kSaved,
     [](SimulatedUnit&, WindowHarness& h) {
         SlowerPoll(h);
         h.window->close();
     },
     [] { return Replaced(kSaved, "Poll 1000", "Poll 2000"); }},
    {"NoUnitNothingChanged", Unit::None, kSaved, Close, [] { return kSaved; }},
    {"NoUnitChangeTakenBack", Unit::None, kSaved,
     [](SimulatedUnit&, WindowHarness& h) {
         ChangeDisplay(h, [](frmDisplaySettings& d) { ChoosePalette(0, d); });
         ChangeDisplay(h, [](frmDisplaySettings& d) { ChoosePalette(3, d); });
         h.window->close();
     },
     [] { return kSaved; }},
    {"NoUnitNoFileNothingChanged", Unit::None, std::nullopt, Close, nullptr},
    {"NoUnitNoFileDisplayChanged", Unit::None, std::nullopt,
     [](SimulatedUnit&, WindowHarness& h) {
         ChangeDisplay(h, ShowWaterfall);
         h.window->close();
     },
     [] {
         return "Tavo900v1 Settings\r\n" + Today() + "\r\nWaterfallOn True\r\nEndSettings \r\n";
     }},
    // Each missing line goes in after the nearest one before it.
    {"NoUnitFileWithoutTheChangedLines", Unit::None,
     "Tavo900v1 Settings\r\nStartSettings 05/05/2026\r\nWaterfallOn False\r\nMarkerOn False\r\n"
     "Centre 433920000\r\nEndSettings \r\n",
     [](SimulatedUnit&, WindowHarness& h) {
         ChangeDisplay(h, [](frmDisplaySettings& d) { ChoosePalette(0, d); });
         SlowerPoll(h);
         ChangeDisplay(h, [](frmDisplaySettings& d) {
             Control<QComboBox>(d, "cboPersistence")->setCurrentIndex(1);
         });
         h.window->close();
     },
     [] {
         return QByteArray(
             "Tavo900v1 Settings\r\nStartSettings 05/05/2026\r\nPersistence 10\r\n"
             "WaterfallOn False\r\nPalette 0\r\nMarkerOn False\r\nPoll 2000\r\n"
             "Centre 433920000\r\nEndSettings \r\n");
     }},
    // None of the keys before the changed line's: it goes in after the
    // file's first line, inside the block.
    {"NoUnitFileWithoutTheKeysBefore", Unit::None,
     "Tavo900v1 Settings\r\nCentre 433920000\r\nEndSettings \r\n",
     [](SimulatedUnit&, WindowHarness& h) {
         ChangeDisplay(h, [](frmDisplaySettings& d) {
             QTest::mouseClick(Control<QCheckBox>(d, "chkPersistence"), Qt::LeftButton);
         });
         h.window->close();
     },
     [] {
         return QByteArray(
             "Tavo900v1 Settings\r\nPersistenceOn True\r\nCentre 433920000\r\nEndSettings \r\n");
     }},
    // Not a settings file at all: the readers drop its first line, so the
    // change goes in after it; every other byte stays.
    {"NoUnitFileNotASettingsFile", Unit::None, QByteArray("\x01\x02no line end"),
     [](SimulatedUnit&, WindowHarness& h) {
         ChangeDisplay(h, ShowWaterfall);
         h.window->close();
     },
     [] { return QByteArray("\x01\x02no line end\r\nWaterfallOn True\r\n"); }},
    // Lines of a key written twice, and lone line ends, as a hand may edit.
    {"NoUnitFileEditedByHand", Unit::None,
     "Tavo900v1 Settings\nStartSettings 05/05/2026\rPalette 1\r\nCentre 433920000\nPalette 2",
     [](SimulatedUnit&, WindowHarness& h) {
         ChangeDisplay(h, [](frmDisplaySettings& d) { ChoosePalette(0, d); });
         h.window->close();
     },
     [] {
         return QByteArray(
             "Tavo900v1 Settings\nStartSettings 05/05/2026\rPalette 0\r\nCentre 433920000\n"
             "Palette 0");
     }},
    // With the unit: its own lines again, and the display change.
    {"UnitValuesHeld", Unit::Answering, kSaved,
     [](SimulatedUnit&, WindowHarness& h) {
         ChangeDisplay(h, [](frmDisplaySettings& d) { ChoosePalette(0, d); });
         h.window->close();
     },
     [] { return Replaced(kSaved, "Palette 3", "Palette 0"); }},
    // The operator's change, which the unit took and confirmed, outlives the
    // unit being switched off before the close.
    {"ChangeConfirmedThenUnitGone", Unit::Answering, kSaved,
     [](SimulatedUnit& unit, WindowHarness& h) {
         TypeFrequency(h, "430");
         ASSERT_EQ(h.window->Tavo().LastValidReads().TavoCentre,
                   FrequencyHz::FromWholeHz(430000000));
         ASSERT_NO_FATAL_FAILURE(SwitchOff(unit, h));
         h.window->close();
     },
     [] { return Replaced(kSaved, "Centre 145000000", "Centre 430000000"); }},
    {"UnitGoneBeforeAnyChange", Unit::Answering, kSaved,
     [](SimulatedUnit& unit, WindowHarness& h) {
         ASSERT_NO_FATAL_FAILURE(SwitchOff(unit, h));
         h.window->close();
     },
     [] { return kSaved; }},
    // The file was not applied at start-up: its display lines and poll rate
    // stay, and the unit's own values take its unit lines.
    {"UnitChosenAfterStartUp", Unit::SilentAtStart, SavedWithOwnDisplay(),
     [](SimulatedUnit& unit, WindowHarness& h) {
         ASSERT_NO_FATAL_FAILURE(ChooseTheUnit(unit, h));
         h.window->close();
     },
     [] { return Replaced(SavedWithOwnDisplay(), "Centre 433920000", "Centre 145000000"); }},
    {"UnitChosenAfterStartUpAndDisplayChanged", Unit::SilentAtStart, SavedWithOwnDisplay(),
     [](SimulatedUnit& unit, WindowHarness& h) {
         ASSERT_NO_FATAL_FAILURE(ChooseTheUnit(unit, h));
         ChangeDisplay(h, [](frmDisplaySettings& d) { ChoosePalette(0, d); });
         h.window->close();
     },
     [] {
         return Replaced(Replaced(SavedWithOwnDisplay(), "Centre 433920000", "Centre 145000000"),
                         "Palette 3", "Palette 0");
     }},
    // The unit refuses the new centre; the read-back shows its own.
    {"ValueRefused", Unit::Answering, kSaved,
     [](SimulatedUnit& unit, WindowHarness& h) {
         unit.RefuseNext();
         TypeFrequency(h, "430");
         ASSERT_EQ(h.window->MonitorMode().fCentre(), FrequencyHz::FromWholeHz(145000000));
         h.window->close();
     },
     [] { return kSaved; }},
    // Two changes confirmed; then the centre reads garbled: the file keeps
    // its centre and takes the other change.
    {"ReadGarbledAfterConfirmedChanges", Unit::Answering, kSaved,
     [](SimulatedUnit& unit, WindowHarness& h) {
         TypeFrequency(h, "430");
         Choose(h.window->DataMode().cboRBW, 2);
         ASSERT_EQ(h.window->Tavo().LastValidReads().TavoRBW, 3);
         unit.FailNextRead(QStringLiteral("RSCF"), SimulatedUnit::ReadFault::Unreadable);
         h.window->ReadUnitSettings();
         ASSERT_FALSE(h.window->Tavo().LastReadValid(frmTavo::UnitValue::TavoCentre));
         h.window->close();
     },
     [] { return Replaced(kSaved, "RBW 2", "RBW 3"); }},
    // Channel mode confirmed with its range: the range lines of the
    // Spectrum mode go.
    {"MonitorModeChangedAndConfirmed", Unit::Answering, kSaved,
     [](SimulatedUnit&, WindowHarness& h) {
         Choose(h.window->MonitorMode().cboMonitorMode, 2);
         ASSERT_EQ(h.window->Tavo().LastValidReads().TavoMonitorMode, 3);
         h.window->close();
     },
     [] {
         return Replaced(kSaved, "MonitorMode 1\r\nSpan 3200000\r\nCentre 145000000",
                         "MonitorMode 3\r\nStart 144000000\r\nStep 12500\r\nEnd 146000000\r\n"
                         "MarkerFrequency 145000000");
     }},
    // The new mode read well, its range not: the file keeps the old mode
    // with its own range rather than mixing the two.
    {"MonitorModeChangedRangeUnread", Unit::Answering, kSaved,
     [](SimulatedUnit& unit, WindowHarness& h) {
         unit.FailNextRead(QStringLiteral("RUCS"), SimulatedUnit::ReadFault::Unreadable);
         Choose(h.window->MonitorMode().cboMonitorMode, 2);
         ASSERT_EQ(h.window->Tavo().LastValidReads().TavoMonitorMode, 3);
         ASSERT_FALSE(h.window->Tavo().LastReadValid(frmTavo::UnitValue::TavoChData));
         h.window->close();
     },
     [] { return kSaved; }},
    // A receiver type without mode, step and attenuator: their lines go.
    {"ReceiverTypeChangedAndConfirmed", Unit::Answering, kSaved,
     [](SimulatedUnit&, WindowHarness& h) {
         Choose(h.window->Frequency().cboRX, 0);
         ASSERT_EQ(h.window->Tavo().LastValidReads().RXType, 1);
         h.window->close();
     },
     [] {
         return Replaced(kSaved, "Receiver MV-220A\r\nRXMode NFM\r\nRXStep 12500\r\nRXAtten False",
                         "Receiver Other (10M)");
     }},
    // No file before, every value confirmed: the whole block.
    {"UnitNoFileBefore", Unit::Answering, std::nullopt, Close,
     [] {
         return Replaced(kSaved, "MarkerOn False", "MarkerOn True")
             .replace("StartSettings 05/05/2026", Today());
     }},
    // No file before and one value unread: the lines the unit confirmed.
    {"UnitNoFileBeforeOneValueUnread", Unit::Answering, std::nullopt,
     [](SimulatedUnit& unit, WindowHarness& h) {
         unit.FailNextRead(QStringLiteral("RSGN"), SimulatedUnit::ReadFault::Refused);
         h.window->ReadUnitSettings();
         h.window->close();
     },
     [] {
         const QByteArray whole = Replaced(kSaved, "MarkerOn False", "MarkerOn True");
         return "Tavo900v1 Settings\r\n" + Today() + "\r\n" +
                whole.mid(whole.indexOf("MonitorMode")).replace("Amp 0\r\n", "");
     }},
    // The unit at 145 MHz; the panels show a recording made at 430 MHz.
    {"ExitDuringPlayback", Unit::Answering, kSaved,
     [](SimulatedUnit&, WindowHarness& h) {
         WriteFile(h.folder.filePath("430.rec"), HistoryAt430MHz());
         h.prompts.OpenAnswers << h.folder.filePath("430.rec");
         h.window->mnuFilePlayback->trigger();
         ASSERT_TRUE(h.window->Files().PlaybackActive());
         ASSERT_EQ(h.window->MonitorMode().fCentre(), FrequencyHz::FromWholeHz(430000000));
         CloseBySystem(h);
     },
     [] { return kSaved; }},
    // The unit refuses 3600 MHz; the load is cut before its end reads the
    // unit back, and the panel still shows what was sent.
    {"ExitAfterACutLoadSettings", Unit::Answering, kSaved,
     [](SimulatedUnit& unit, WindowHarness& h) {
         WriteFile(h.folder.filePath("far.set"),
                   "Tavo900v1 Settings\r\nStartSettings 05/05/2026\r\nCentre 3600000000\r\n"
                   "RBW 3\r\nEndSettings \r\n");
         h.prompts.OpenAnswers << h.folder.filePath("far.set");
         unit.ClearReceivedCommands();
         h.hookedClock.OnPause = [&h] { h.window->Closing().CloseBySystem(); };
         h.window->mnuFileLoadSettings->trigger();
         h.hookedClock.OnPause = nullptr;
         ASSERT_EQ(unit.ReceivedCommands(), QStringList{"WSCF3600"});
         ASSERT_EQ(h.window->MonitorMode().fCentre(), FrequencyHz::FromWholeHz(3600000000));
         CloseBySystem(h);
     },
     [] { return kSaved; }},
    // The Amp read is refused at a read-back: the unit lines stay as saved,
    // the display change goes in.
    {"UnitReadRefusedAndDisplayChanged", Unit::Answering, kSaved,
     [](SimulatedUnit& unit, WindowHarness& h) {
         ChangeDisplay(h, [](frmDisplaySettings& d) { ChoosePalette(0, d); });
         unit.FailNextRead("RSGN", SimulatedUnit::ReadFault::Refused);
         h.window->ReadUnitSettings();
         ASSERT_FALSE(h.window->Tavo().LastReadValid(frmTavo::UnitValue::TavoAmp));
         h.window->close();
     },
     [] { return Replaced(kSaved, "Palette 3", "Palette 0"); }},
};

class DefaultSettingsExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(DefaultSettingsExit, writesTheFileLineByLine) {
    const ExitCase& c = GetParam();
    SimulatedUnit unit;
    WindowHarness h;
    // A file left byte for byte is not written at all: a replacement would
    // be a new file under the name.
    const auto inode = [&h] {
        struct stat status {};
        ::stat(QFile::encodeName(h.DefaultSettingsPath()).constData(), &status);
        return status.st_ino;
    };
    if (c.before) {
        ASSERT_NO_FATAL_FAILURE(WriteFile(h.DefaultSettingsPath(), *c.before));
    }
    const ino_t before = inode();
    if (c.unit == Unit::SilentAtStart) {
        unit.SetSilent(true);
    }
    h.Start(c.unit == Unit::None ? PortTable() : PortsWith({{1, unit.DevicePath()}}));
    ASSERT_EQ(h.window->Tavo().Connected(), c.unit == Unit::Answering);
    ASSERT_NO_FATAL_FAILURE(c.run(unit, h));
    ASSERT_FALSE(h.window->isVisible());

    if (c.after == nullptr) {
        EXPECT_FALSE(QFile::exists(h.DefaultSettingsPath()));
    } else {
        EXPECT_EQ(ReadAll(h.DefaultSettingsPath()), c.after());
        if (c.before == c.after()) {
            EXPECT_EQ(inode(), before);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, DefaultSettingsExit, ::testing::ValuesIn(kExitCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
