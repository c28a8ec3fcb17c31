/*
 * Exercises WindowFiles' settings menu actions and default settings file through FilesFixture. The
 * fixture's dialog takes its replies from dialog.answers and records each call, and log records
 * what a load applies. The usual cycle is SetConfiguration, save, ChangeConfiguration, load, then
 * ExpectConfiguration, which proves the panels and chart got the saved values back. Other tests
 * cover cancelled dialogs, a program folder that cannot be made, pipes in place of files, reads
 * that stop at the end or at a failing line, saves that fail under a file-size limit, and how a
 * save replaces the old file.
 */
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include "FileSizeLimit.h"
#include "FilesFixture.h"
#include "PipeGuard.h"
#include "main_window/files/LineReader.h"

namespace {

struct stat StatOf(const QString& path) {
    // The struct is zero-initialised, so if stat fails every field reads as zero.
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status;
}

class SettingsFilesTest : public FilesFixture {
  protected:
    // ChangeConfiguration alters twelve of these values. A load that skipped any of them would
    // fail ExpectConfiguration.
    void SetConfiguration() {
        display.setPersistenceEnable(true);
        display.setPersistence(60);
        display.setWaterfallEnable(true);
        display.setPaletteIndex(2);
        display.setUpdate(5);
        display.setMarkerEnable(false);
        comm.setPoll(500);
        monitor.setMonitorMode(1);
        monitor.setfSpan(FrequencyHz::FromWholeHz(1000000));
        // 1455000002500 ticks is 145500000.25 Hz. The fractional part makes the decimal separator
        // show up in the saved file.
        monitor.setfCentre(FrequencyHz::FromTicks(1455000002500));
        frequency.setRX(4);
        frequency.setMode(2);
        frequency.setStep(12500);
        frequency.setAtten(true);
        dataMode.setRBW(3);
        dataMode.setAmp(-20);
        dataMode.setDataMode(2);
        dataMode.setSamples(9);
    }

    void ChangeConfiguration() {
        display.setPersistenceEnable(false);
        display.setPersistence(5);
        display.setWaterfallEnable(false);
        display.setPaletteIndex(0);
        display.setUpdate(1);
        display.setMarkerEnable(true);
        comm.setPoll(1000);
        monitor.setfCentre(FrequencyHz::FromWholeHz(7000000));
        frequency.setRX(1);
        dataMode.setRBW(1);
        dataMode.setAmp(0);
        dataMode.setDataMode(1);
    }

    void ExpectConfiguration() {
        EXPECT_TRUE(display.PersistenceEnable());
        EXPECT_EQ(display.Persistence(), 60);
        EXPECT_TRUE(display.WaterfallEnable());
        EXPECT_EQ(display.PaletteIndex(), 2);
        EXPECT_EQ(display.Update(), 5);
        EXPECT_FALSE(display.MarkerEnable());
        EXPECT_EQ(comm.Poll(), 500);
        EXPECT_EQ(monitor.MonitorMode(), 1);
        EXPECT_EQ(monitor.fSpan(), FrequencyHz::FromWholeHz(1000000));
        EXPECT_EQ(monitor.fCentre(), FrequencyHz::FromTicks(1455000002500));
        // The receiver's frequency follows the loaded centre.
        EXPECT_EQ(frequency.Frequency(), FrequencyHz::FromTicks(1455000002500));
        EXPECT_EQ(frequency.RX(), 4);
        EXPECT_EQ(frequency.Mode(), 2);
        EXPECT_EQ(frequency.Step(), 12500);
        EXPECT_TRUE(frequency.Atten());
        EXPECT_EQ(dataMode.RBW(), 3);
        EXPECT_EQ(dataMode.Amp(), -20);
        EXPECT_EQ(dataMode.DataMode(), 2);
        EXPECT_EQ(dataMode.Samples(), 9);
        // The chart mirrors the display and poll values. Peak follows persistence on, Timespan is
        // the persistence of 60, DisplayType is 1 with the waterfall on, and Palette, Update,
        // MarkerEn and Poll are copied.
        EXPECT_TRUE(chart.Peak());
        EXPECT_EQ(chart.Timespan(), 60);
        EXPECT_EQ(chart.DisplayType(), 1);
        EXPECT_EQ(chart.Palette(), 2);
        EXPECT_EQ(chart.Update(), 5);
        EXPECT_FALSE(chart.MarkerEn());
        EXPECT_EQ(chart.Poll(), 500);
    }
};

TEST_F(SettingsFilesTest, savedFileLoadsBackUnderCommaAndPointLocales) {
    // The default locale in force before the loop is kept here and restored after it.
    const QLocale before;
    // The Arabic decimal separator has no file byte; the file carries a point.
    for (const QLocale& locale : {QLocale(QLocale::German, QLocale::Germany),
                                  QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::Arabic, QLocale::Egypt)}) {
        QLocale::setDefault(locale);
        SetConfiguration();
        // Each locale gets its own file name, so one run cannot read a file another run saved.
        const QString path = PathOf("settings " + locale.name() + ".set");
        // The same path answers both the save dialog and the load dialog.
        dialog.answers = {path, path};
        files->mnuFileSaveSettings_Click();

        const QByteArray bytes = ReadFile(path);
        ASSERT_TRUE(bytes.startsWith("Tavo900v1 Settings\r\nStartSettings "));
        EXPECT_TRUE(bytes.endsWith("\r\nEndSettings \r\n"));
        // Every line feed in the file is part of a CR LF pair.
        EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
        // Only the comma locale writes a comma. The other two write a point.
        const QByteArray centre =
            locale.decimalPoint() == "," ? "Centre 145500000,25\r\n" : "Centre 145500000.25\r\n";
        EXPECT_TRUE(bytes.contains(centre)) << bytes.toStdString();

        ChangeConfiguration();
        log.clear();
        // The elapsed time is read from the fixture's clock, not from wall time.
        const QDateTime start = clock.Now();
        files->mnuFileLoadSettings_Click();
        ExpectConfiguration();
        // Link down: no read-back, but the five pauses are made.
        EXPECT_EQ(log, QStringList({"PollInterval=500", "ApplyChartSettings"}));
        EXPECT_GE(start.msecsTo(clock.Now()), 5000);
    }
    QLocale::setDefault(before);
    // These are the first locale's two calls: the save, then the load with its filter and start
    // folder.
    EXPECT_EQ(dialog.calls[0].Title, "Save Settings");
    EXPECT_EQ(dialog.calls[0].Kind, "save");
    EXPECT_EQ(dialog.calls[1].Title, "Load Settings");
    EXPECT_EQ(dialog.calls[1].Kind, "open");
    EXPECT_EQ(dialog.calls[1].Filter, "Tavo900 Settings (*.set)");
    EXPECT_EQ(dialog.calls[1].Folder, folder.path());
}

TEST_F(SettingsFilesTest, loadWithTheUnitConnectedSendsEverySettingThenReadsBack) {
    ConnectUnit();
    SetConfiguration();
    const QString path = PathOf("unit.set");
    dialog.answers = {path, path};
    files->mnuFileSaveSettings_Click();
    files->mnuFileLoadSettings_Click();

    // Only the four-letter command names are compared, so the values sent do not matter here.
    QStringList sent;
    for (const QString& command : unit.ReceivedCommands()) {
        sent << command.left(4);
    }
    // Eleven commands in block order. The receiver mode, step and attenuator commands appear
    // because receiver type 4 is set.
    const QStringList expected = {"WUOM", "WSSP", "WSCF", "WURX", "WUMD", "WUST",
                                  "WUAT", "WSBW", "WSGN", "WSDM", "WSAV"};
    EXPECT_EQ(sent, expected) << unit.ReceivedCommands().join(' ').toStdString();
    // With the unit connected, the load ends by reading the unit's settings back.
    EXPECT_EQ(log.last(), "ReadUnitSettings");
}

TEST_F(SettingsFilesTest, cancelledDialogsChangeNothing) {
    SetConfiguration();
    // No answers are queued, so both dialogs come back cancelled.
    files->mnuFileSaveSettings_Click();
    files->mnuFileLoadSettings_Click();
    EXPECT_EQ(dialog.calls.size(), 2);
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(log.isEmpty());
}

// The default file goes to the fixture folder under a fixed name, and no dialog is shown for it.
TEST_F(SettingsFilesTest, defaultFileIsWrittenToTheProgramFolderAndAppliedFromIt) {
    SetConfiguration();
    files->SaveDefaultSettings();
    ASSERT_TRUE(QFile::exists(PathOf("Tavo900.set")));
    ChangeConfiguration();
    files->LoadDefaultSettings();
    ExpectConfiguration();
    EXPECT_TRUE(dialog.calls.isEmpty());
}

TEST_F(SettingsFilesTest, missingOrUnwritableDefaultFileIsPassedOver) {
    // With no default file present, loading applies nothing.
    files->LoadDefaultSettings();
    EXPECT_TRUE(log.isEmpty());

    // A program folder that cannot be created: a file stands in its way.
    WriteFile(PathOf("blocked"), "x");
    // The program folder for this WindowFiles sits under a plain file, so it cannot be created.
    WindowParts parts{tavo,
                      frequency,
                      monitor,
                      dataMode,
                      playback,
                      chart,
                      display,
                      comm,
                      clock,
                      dialog,
                      PathOf("blocked/sub"),
                      {}};
    WindowFiles blocked(parts);
    blocked.SaveDefaultSettings();
    blocked.LoadDefaultSettings();
    // Neither the save nor the load touched the blocking file.
    EXPECT_EQ(ReadFile(PathOf("blocked")), "x");
}

TEST_F(SettingsFilesTest, onlyRegularFilesAreReadOrWritten) {
    // A pipe in place of the default file would wait for a writer at start-up
    // and for a reader at exit.
    PipeGuard pipe(PathOf("Tavo900.set"));
    ASSERT_TRUE(pipe.Made());
    // Both default-file paths and both dialog paths meet the pipe. It must still be a pipe
    // afterwards, nothing must be applied and no end of it may be left waiting.
    files->LoadDefaultSettings();
    files->SaveDefaultSettings();
    EXPECT_TRUE(QFileInfo::exists(PathOf("Tavo900.set")));
    EXPECT_FALSE(QFileInfo(PathOf("Tavo900.set")).isFile());
    dialog.answers = {PathOf("Tavo900.set"), PathOf("Tavo900.set")};
    files->mnuFileLoadSettings_Click();
    files->mnuFileSaveSettings_Click();
    EXPECT_FALSE(pipe.Blocked());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(SettingsFilesTest, readingStopsAtTheEndOfTheFileOrAtAFailingLine) {
    struct Case {
        const char* name;
        QByteArray content;
        std::int16_t rbw;
        QStringList log;
    };
    // rbw is the RBW after the load, starting from 1 each time. ApplyChartSettings appears once
    // for each EndSettings reached, so a read that stops early logs nothing.
    const Case cases[] = {
        {"whole",
         "Tavo900v1 Settings\r\nStartSettings x\r\nRBW 3\r\nEndSettings \r\n",
         3,
         {"ApplyChartSettings"}},
        {"no EndSettings", "Tavo900v1 Settings\r\nStartSettings x\r\nRBW 3\r\n", 3, {}},
        {"no header", "StartSettings x\r\nRBW 3\r\nEndSettings \r\n", 3, {"ApplyChartSettings"}},
        {"first line dropped whatever it says",
         "RBW 4\r\nEndSettings \r\n",
         1,
         {"ApplyChartSettings"}},
        {"failing centre", "Tavo900v1 Settings\nRBW 3\nCentre x\nRBW 4\nEndSettings\n", 3, {}},
        {"failing amp", "h\rRBW 4\rAmp 1e9\rRBW 2\rEndSettings\r", 4, {}},
        {"amp too large for a double",
         "h\r\nRBW 4\r\nAmp 1e400\r\nRBW 2\r\nEndSettings\r\n",
         4,
         {}},
        {"line longer than the reader keeps",
         "h\r\nRBW 4\r\nAmp " + QByteArray(LineReader::kLongestLineKept, '0') +
             "5\r\nRBW 2\r\nEndSettings\r\n",
         4,
         {}},
        {"empty", "", 1, {}},
        {"history file, every block applied",
         "Tavo900v1 History file\r\nStartSettings x\r\nRBW 3\r\nEndSettings \r\n"
         "Data abc 10:00:00\r\nStartSettings x\r\nRBW 4\r\nEndSettings \r\n"
         "Data def 10:00:01\r\n",
         4,
         {"ApplyChartSettings", "ApplyChartSettings"}},
    };
    const QString path = PathOf("case.set");
    for (const Case& c : cases) {
        // The reset lets rbw show which RBW lines were applied in this case.
        dataMode.setRBW(1);
        log.clear();
        WriteFile(path, c.content);
        dialog.answers = {path};
        files->mnuFileLoadSettings_Click();
        EXPECT_EQ(dataMode.RBW(), c.rbw) << c.name;
        EXPECT_EQ(log, c.log) << c.name;
        // Loading never changes the file.
        EXPECT_EQ(ReadFile(path), c.content) << c.name;
    }
}

// A save that cannot be completed (here the file-size limit; a full disk or
// a quota act alike) leaves the file it would replace byte for byte, and a
// file that did not exist is not created at all.
TEST_F(SettingsFilesTest, failedSaveLeavesTheOldFileByteForByte) {
    // The file has no EndSettings line, so a later successful save can be told apart by its
    // ending.
    const QByteArray earlier = "Tavo900v1 Settings\r\nStartSettings 05/05/2026\r\nRBW 3\r\n";
    const QString chosen = PathOf("chosen.set");
    WriteFile(PathOf("Tavo900.set"), earlier);
    WriteFile(chosen, earlier);
    SetConfiguration();
    {
        // The limit is only ten bytes above the old file, so a full block cannot be written while
        // it lasts.
        const FileSizeLimit limit(static_cast<rlim_t>(earlier.size()) + 10);
        files->SaveDefaultSettings();
        // The first dialog save goes over chosen, the second to a new file. Both fail under the
        // limit.
        dialog.answers = {chosen, PathOf("new.set")};
        files->mnuFileSaveSettings_Click();
        files->mnuFileSaveSettings_Click();
    }
    EXPECT_EQ(ReadFile(PathOf("Tavo900.set")), earlier);
    EXPECT_EQ(ReadFile(chosen), earlier);
    // Only the two old files remain, hidden ones included, so no partial or temporary file is
    // left.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"Tavo900.set", "chosen.set"}));

    // The limit ended with the block scope, so this save completes.
    files->SaveDefaultSettings();
    EXPECT_TRUE(ReadFile(PathOf("Tavo900.set")).endsWith("\r\nEndSettings \r\n"));
}

// The saved file takes the old one's place whole; the old one's owner and
// mode stay. Where the folder takes no new file, the file is written in place.
TEST_F(SettingsFilesTest, saveReplacesTheFileKeepingItsOwnerAndModeOrWritesInPlace) {
    const QString path = PathOf("Tavo900.set");
    WriteFile(path, "old");
    // A mode other than the one a new file would get, so keeping it can be checked.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    // Only root may give a file away.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 4321, 4321), 0);
    }
    const struct stat before = StatOf(path);
    files->SaveDefaultSettings();
    const struct stat replaced = StatOf(path);
    // A new inode shows the file was replaced, not rewritten.
    EXPECT_NE(replaced.st_ino, before.st_ino);
    EXPECT_EQ(replaced.st_mode, before.st_mode);
    EXPECT_EQ(replaced.st_uid, before.st_uid);
    EXPECT_EQ(replaced.st_gid, before.st_gid);
    EXPECT_TRUE(ReadFile(path).endsWith("\r\nEndSettings \r\n"));

    WriteFile(path, "old");
    const QByteArray folderName = QFile::encodeName(folder.path());
    // A read-only folder takes no new entry, so the save must write into the existing file. The
    // inode stays the same and no extra file appears.
    ASSERT_EQ(::chmod(folderName.constData(), 0555), 0);
    files->SaveDefaultSettings();
    ASSERT_EQ(::chmod(folderName.constData(), 0700), 0);
    EXPECT_EQ(StatOf(path).st_ino, replaced.st_ino);
    EXPECT_TRUE(ReadFile(path).endsWith("\r\nEndSettings \r\n"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList{"Tavo900.set"});
}

}  // namespace
