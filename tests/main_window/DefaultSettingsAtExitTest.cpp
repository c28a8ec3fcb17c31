// What the exit writes into the default settings file: the whole block only
// while the panels hold the unit's own values; otherwise the file keeps its
// unit lines and every line the run did not change, and takes the display
// and poll-rate lines that the operator changed.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLocale>
#include <QTest>
#include <functional>
#include <optional>

#include "WholeFile.h"
#include "WindowHarness.h"
#include "main_window/dialogs/frmDisplaySettings.h"
#include "main_window/files/SettingsText.h"
#include "main_window/files/WindowFiles.h"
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

struct ExitCase {
    const char* name;
    bool unit;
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
    {"NoUnitDisplayChanged", false, kSaved,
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
    {"NoUnitPollRateChanged", false, kSaved,
     [](SimulatedUnit&, WindowHarness& h) {
         SlowerPoll(h);
         h.window->close();
     },
     [] { return Replaced(kSaved, "Poll 1000", "Poll 2000"); }},
    {"NoUnitNothingChanged", false, kSaved, Close, [] { return kSaved; }},
    {"NoUnitChangeTakenBack", false, kSaved,
     [](SimulatedUnit&, WindowHarness& h) {
         ChangeDisplay(h, [](frmDisplaySettings& d) { ChoosePalette(0, d); });
         ChangeDisplay(h, [](frmDisplaySettings& d) { ChoosePalette(3, d); });
         h.window->close();
     },
     [] { return kSaved; }},
    {"NoUnitNoFileNothingChanged", false, std::nullopt, Close, nullptr},
    {"NoUnitNoFileDisplayChanged", false, std::nullopt,
     [](SimulatedUnit&, WindowHarness& h) {
         ChangeDisplay(h, ShowWaterfall);
         h.window->close();
     },
     [] {
         return "Tavo900v1 Settings\r\n" + Today() + "\r\nWaterfallOn True\r\nEndSettings \r\n";
     }},
    // Each missing line goes in after the nearest one before it.
    {"NoUnitFileWithoutTheChangedLines", false,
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
    // Not a settings file at all: the readers drop its first line, so the
    // change goes in after it; every other byte stays.
    {"NoUnitFileNotASettingsFile", false, QByteArray("\x01\x02no line end"),
     [](SimulatedUnit&, WindowHarness& h) {
         ChangeDisplay(h, ShowWaterfall);
         h.window->close();
     },
     [] { return QByteArray("\x01\x02no line end\r\nWaterfallOn True\r\n"); }},
    // Lines of a key written twice, and lone line ends, as a hand may edit.
    {"NoUnitFileEditedByHand", false,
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
    // With the unit: the whole block, the display change in it.
    {"UnitValuesHeld", true, kSaved,
     [](SimulatedUnit&, WindowHarness& h) {
         ChangeDisplay(h, [](frmDisplaySettings& d) { ChoosePalette(0, d); });
         h.window->close();
     },
     [] {
         return Replaced(kSaved, "Palette 3", "Palette 0")
             .replace("StartSettings 05/05/2026", Today());
     }},
    // The unit at 145 MHz; the panels show a recording made at 430 MHz.
    {"ExitDuringPlayback", true, kSaved,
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
    {"ExitAfterACutLoadSettings", true, kSaved,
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
    {"UnitReadRefusedAndDisplayChanged", true, kSaved,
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
    if (c.before) {
        ASSERT_NO_FATAL_FAILURE(WriteFile(h.DefaultSettingsPath(), *c.before));
    }
    h.Start(c.unit ? PortsWith({{1, unit.DevicePath()}}) : PortTable());
    ASSERT_EQ(h.window->Tavo().Connected(), c.unit);
    ASSERT_NO_FATAL_FAILURE(c.run(unit, h));
    ASSERT_FALSE(h.window->isVisible());

    if (c.after == nullptr) {
        EXPECT_FALSE(QFile::exists(h.DefaultSettingsPath()));
    } else {
        EXPECT_EQ(ReadAll(h.DefaultSettingsPath()), c.after());
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, DefaultSettingsExit, ::testing::ValuesIn(kExitCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
