/*
 * Tests recording to history files and playing them back through WindowFiles. They drive the
 * Record, Playback and Step handlers and check the bytes written, the window replies in `log`, and
 * the levels the chart holds. The test clock is stopped whenever record times must be exact, and
 * the default locale is fixed to English (UK) so date and time texts have a known form. Child
 * processes test file-size limits: the child's writes reach the same open file, and the parent
 * then checks the result. Hand-written and damaged files test how playback reads what recording
 * never writes.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QBuffer>
#include <QFileInfo>
#include <QLocale>
#include <QToolButton>

#include "FilesFixture.h"
#include "PipeGuard.h"
#include "RecordingTarget.h"
#include "main_window/files/RecordTime.h"
#include "main_window/files/SettingsStreamReader.h"
#include "main_window/files/SettingsText.h"
#include "panels/playback/StepTimer.h"

// The levels the chart holds.
struct ChartProbe {
    // Reads the chart's state member directly; it is used only to read the trace levels.
    static const ChartState& State(const ctlChartSpectrum& chart) { return chart.s_; }
};

namespace {

// Sets the day/month/year order and the time form that the logged texts are compared against,
// whatever the machine's locale.
const QLocale kLocale(QLocale::English, QLocale::UnitedKingdom);

// 320 levels, each 40 + (first + i) % 60, so every byte lies in 40..99 and is never 10, 13 or 32.
// Scan(0) starts 40, 41, and its byte 60 wraps back to 40. Scan(5) starts 45. Scans with different
// `first` values differ at every byte.
QByteArray Scan(int first = 0) {
    QByteArray levels;
    for (int i = 0; i < 320; ++i) {
        levels += static_cast<char>(40 + (first + i) % 60);
    }
    return levels;
}

class HistoryTest : public FilesFixture {
  protected:
    // The old default locale is kept for TearDown. The monitor mode, RX and poll setup give each
    // recording a known settings block; the poll shows in it as "Poll 1000".
    void SetUp() override {
        previous = QLocale();
        QLocale::setDefault(kLocale);
        monitor.setMonitorMode(1);
        frequency.setRX(4);
        comm.setPoll(1000);
    }
    void TearDown() override { QLocale::setDefault(previous); }

    // Queues the path as the dialog's answer before the click, because the Record handler asks the
    // dialog at once.
    void StartRecording(const QString& path) {
        dialog.answers << path;
        files->mnuFileRecord_Click();
        ASSERT_TRUE(files->Recording());
    }

    // A history file of the given scans, one second apart from 10:00:00. The
    // clock stands still meanwhile, so a slow machine cannot shift the times.
    QString Record(const QString& name, const QList<QByteArray>& scans) {
        // The clock advances before each append, so the first scan line carries 10:00:01 and the
        // n-th carries 10:00:0n. The second Record click ends the recording.
        const QString path = PathOf(name);
        clock.SetRunning(false);
        clock.Set(QDateTime(QDate(2026, 3, 14), QTime(10, 0, 0)));
        StartRecording(path);
        for (const QByteArray& scan : scans) {
            clock.Advance(1.0);
            files->AppendScanLine(scan);
        }
        files->mnuFileRecord_Click();
        clock.SetRunning(true);
        return path;
    }

    // Records a scan line to `path` at `time`, then goes on in a child
    // process whose file-size limit lets one more line out whole and the
    // next in part; the file must end on the whole one.
    void ExpectRecordingCutByTheLimitToEndOnAWholeRecord(const QString& path, const QTime& time,
                                                         int firstScan) {
        // With the limit at before + 1.5 lines, the child's first append fits whole and its second
        // is cut halfway. For a line of L bytes, the file may grow to before.size() + L + L/2. The
        // parent never writes past `before`, so the file should hold exactly before + nextLine.
        // The clock is stopped, so the next line carries the same time text as the first.
        clock.SetRunning(false);
        clock.Set(QDateTime(QDate(2026, 3, 14), time));
        StartRecording(path);
        files->AppendScanLine(Scan(firstScan));
        const QByteArray before = ReadFile(path);
        const QByteArray nextLine =
            "Data " + Scan(firstScan + 1) + " " + time.toString("HH:mm:ss").toLatin1() + "\r\n";

        // The child shares the open history file, so its writes land in the file the parent reads
        // afterwards.
        const pid_t child = ::fork();
        if (child == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            // The hard limit equals the soft one; the child never needs to raise it.
            const rlim_t size = before.size() + nextLine.size() + nextLine.size() / 2;
            const rlimit limit{size, size};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                ::_exit(2);
            }
            // Up to four more lines, stopping as soon as a failed write ends the recording.
            for (int i = 1; i < 5 && files->Recording(); ++i) {
                files->AppendScanLine(Scan(firstScan + i));
            }
            ::_exit(files->Recording() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: still recording, 2: no limit";
        // Only the child's recording stopped; the parent still records in its own memory until
        // this click.
        files->mnuFileRecord_Click();
        clock.SetRunning(true);

        EXPECT_EQ(ReadFile(path), before + nextLine);
    }

    // The log is cleared first, so it holds only what opening the playback produced.
    void OpenPlayback(const QString& path) {
        dialog.answers << path;
        log.clear();
        files->mnuFilePlayback_Click();
    }

    // The text after the prefix in the newest matching entry, or empty if none matches.
    QString LastLogged(const QString& prefix) const {
        const QStringList found = Logged(prefix);
        return found.isEmpty() ? QString() : found.last().mid(prefix.size());
    }

    // The chart's first `count` levels.
    QByteArray ChartLevels(qsizetype count) const {
        // The count is clamped to the trace size, so a shorter trace yields fewer bytes and fails
        // the comparison rather than reading past the end.
        const auto& trace = ChartProbe::State(chart).TraceData;
        return QByteArray(reinterpret_cast<const char*>(trace.data()),
                          qMin<qsizetype>(count, static_cast<qsizetype>(trace.size())));
    }

    // A header plus an empty settings block, so hand-written files start the way recorded ones do.
    static QByteArray HistoryHead() {
        return "Tavo900v1 History file\r\nStartSettings 14/03/2026\r\nEndSettings \r\n";
    }

    QLocale previous;
};

TEST_F(HistoryTest, recordingWritesHeaderBlockScanLinesAndBlocksAfterEachReadBack) {
    // The first scan line carries the time it was written at.
    clock.SetRunning(false);
    // No Advance happens before the first append here, so that line carries the start time itself.
    clock.Set(QDateTime(QDate(2026, 3, 14), QTime(10, 0, 0)));
    const QString path = PathOf("a.rec");
    StartRecording(path);
    EXPECT_EQ(log, QStringList({"RecordCaption=Stop recording", "EnableControls=0"}));
    EXPECT_EQ(dialog.calls[0].Title, "Record to file");
    EXPECT_EQ(dialog.calls[0].Filter, "Tavo900 History (*.rec)");

    files->AppendScanLine(Scan());
    // The reported size matches the file on disk right after the append.
    EXPECT_EQ(files->RecordFileSize(), QFileInfo(path).size());
    EXPECT_TRUE(log.last().startsWith("Status=Recording to file " + path + "   "));
    files->AppendSettingsBlock();
    files->AppendScanLine(Scan(1));
    files->mnuFileRecord_Click();
    EXPECT_FALSE(files->Recording());
    EXPECT_EQ(log.mid(log.size() - 2), QStringList({"RecordCaption=Record", "EnableControls=1"}));

    // Splitting on LF leaves each line's CR in place and an empty last piece after the final CRLF.
    const QList<QByteArray> lines = ReadFile(path).split('\n');
    ASSERT_GT(lines.size(), 30);
    EXPECT_EQ(lines[0], "Tavo900v1 History file\r");
    EXPECT_EQ(lines[1], "StartSettings 14/03/2026\r");
    EXPECT_EQ(lines[2], "PersistenceOn False\r");
    const qsizetype firstData = lines.indexOf("Data " + Scan() + " 10:00:00\r");
    ASSERT_GT(firstData, 2);
    EXPECT_EQ(lines[firstData - 1], "EndSettings \r");
    // The block of the read-back leaves the display lines out.
    EXPECT_EQ(lines[firstData + 1], "StartSettings 14/03/2026\r");
    // This block comes from the read-back and holds the poll period that SetUp set.
    EXPECT_EQ(lines[firstData + 2], "Poll 1000\r");
    EXPECT_EQ(lines.last(), "");
    EXPECT_TRUE(lines[lines.size() - 2].startsWith("Data " + Scan(1)));
}

TEST_F(HistoryTest, recordingThatCannotBeCreatedOrCancelledNeverStarts) {
    // The first click gets an empty answer (a cancel); the second names a file under a folder that
    // does not exist, so the file cannot be created.
    dialog.answers = {QString(), PathOf("no/such/folder/a.rec")};
    files->mnuFileRecord_Click();
    files->mnuFileRecord_Click();
    EXPECT_FALSE(files->Recording());
    // Nothing is logged: neither the caption nor the controls changed.
    EXPECT_TRUE(log.isEmpty());
    // Scan lines outside a recording go nowhere.
    files->AppendScanLine(Scan());
    EXPECT_TRUE(log.isEmpty());
}

// The write that crosses a file-size limit goes out in part; a cut line
// would play as a record of its own, so the file ends on the last whole one.
TEST_F(HistoryTest, recordingStoppedByAFileSizeLimitEndsOnAWholeRecord) {
    ExpectRecordingCutByTheLimitToEndOnAWholeRecord(PathOf("limit.rec"), QTime(10, 0, 0), 0);
}

// Where the last whole record ends belongs to each recording: the second of
// a run, cut by the limit, ends on its own last scan line.
TEST_F(HistoryTest, secondRecordingStoppedByAFileSizeLimitEndsOnItsOwnLastWholeRecord) {
    Record("first.rec", {Scan(), Scan(1), Scan(2)});
    ExpectRecordingCutByTheLimitToEndOnAWholeRecord(PathOf("second.rec"), QTime(11, 0, 0), 3);
}

// `mv other.rec a.rec` while recording: the name no longer leads to the file
// being written, whose size can no longer be shown.
TEST_F(HistoryTest, historyFileReplacedAtItsNameStopsTheRecording) {
    // The rename puts another file at the recording's name while the recording's own file stays
    // open.
    const QString path = PathOf("moved.rec");
    StartRecording(path);
    files->AppendScanLine(Scan());
    const QString other = PathOf("other.rec");
    WriteFile(other, "another file\r\n");
    ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()),
              0);
    log.clear();

    // The next append detects that the name now leads to a different file and stops the recording.
    files->AppendScanLine(Scan(1));

    EXPECT_FALSE(files->Recording());
    EXPECT_EQ(log, QStringList({"RecordCaption=Record", "EnableControls=1"}));
    // The replacing file keeps its content; nothing is written into it.
    EXPECT_EQ(ReadFile(path), "another file\r\n");
}

TEST_F(HistoryTest, levelBytesTenThirteenAndThirtyTwoKeepTheirRecordWhole) {
    // Byte positions 100 and 101 form a CR LF pair inside the levels; the positions 0, 200 and 319
    // hold blanks at the start, the middle and the end.
    QByteArray scan = Scan();
    scan[0] = 32;
    scan[100] = 13;
    scan[101] = 10;
    scan[200] = 32;
    scan[319] = 32;
    const QString path = Record("bytes.rec", {scan, Scan(5)});

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    RecordingTarget target;
    SettingsLineReader reader(target);
    // Playback is marked active on the reader itself, so it handles the lines the way the window
    // does during playback.
    reader.setPlaybackActive(true);
    SettingsStreamReader stream(file, reader);
    stream.SkipHeader();
    ASSERT_EQ(stream.ReadToScanLine(), SettingsStreamReader::Outcome::ScanLine);
    // Each of those bytes is read back one higher: 32 as 33, 13 as 14 and 10 as 11. All other
    // bytes stay unchanged.
    QByteArray expected = scan;
    expected[0] = 33;
    expected[100] = 14;
    expected[101] = 11;
    expected[200] = 33;
    expected[319] = 33;
    EXPECT_EQ(reader.DataBytes(), expected);
    // Record advanced the clock one second before the first append.
    EXPECT_EQ(reader.DataTimeText(), "10:00:01");
    ASSERT_EQ(stream.ReadToScanLine(), SettingsStreamReader::Outcome::ScanLine);
    // Scan(5) holds only bytes 40..99, so it comes back unchanged.
    EXPECT_EQ(reader.DataBytes(), Scan(5));

    // Played back, the record shows its own time.
    OpenPlayback(path);
    EXPECT_EQ(LastLogged("DateTime="), "14/03/2026 10:00:01");
}

// Files recorded before level bytes 32, 13 and 10 were written one higher
// hold them raw: a blank ends the levels early and the rest of them begins
// the time text; CR and LF end the line, which then holds no record.
TEST_F(HistoryTest, rawBlankAndLineEndLevelsOfOlderFilesPlayAsTheyRead) {
    QByteArray blankInside = Scan(1);
    blankInside[200] = ' ';
    QByteArray blankFirst = Scan(2);
    blankFirst[0] = ' ';
    QByteArray crLf = Scan(3);
    crLf[100] = '\r';
    crLf[101] = '\n';
    QByteArray loneEnds = Scan(4);
    loneEnds[50] = '\n';
    loneEnds[150] = '\r';
    const QList<QByteArray> scans = {Scan(), blankInside, blankFirst, crLf, loneEnds, Scan(5)};
    // Records are numbered from 10:00:01 to 10:00:06, and one trailing CRLF follows the last.
    QByteArray content = HistoryHead();
    for (int i = 0; i < scans.size(); ++i) {
        content += "Data " + scans[i] + " 10:00:0" + QByteArray::number(i + 1) + "\r\n";
    }
    const QString path = PathOf("older.rec");
    WriteFile(path, content + "\r\n");
    ConnectUnit();

    OpenPlayback(path);
    ASSERT_TRUE(files->PlaybackActive());
    EXPECT_EQ(LastLogged("DateTime="), "14/03/2026 10:00:01");
    EXPECT_EQ(ChartLevels(320), Scan());

    // The levels before the blank reach the chart over the older record's.
    files->ctlPlayback1_Step(1);
    // The new record carries only the 200 levels before its blank, so the chart keeps the earlier
    // record's levels from position 200 on.
    EXPECT_EQ(ChartLevels(320), blankInside.left(200) + Scan().mid(200));
    // Everything after the blank, up to the line end, is taken as the time text and shown after
    // the date.
    EXPECT_EQ(LastLogged("DateTime="), "14/03/2026 " + blankInside.mid(201) + " 10:00:02");

    // A record beginning with a blank, and the pieces of those cut by CR and
    // LF, hold no record: the next step plays the record after them.
    files->ctlPlayback1_Step(1);
    // blankFirst, the two parts of crLf and the three parts of loneEnds are passed over, and the
    // sixth record (10:00:06) is shown.
    EXPECT_EQ(LastLogged("DateTime="), "14/03/2026 10:00:06");
    EXPECT_EQ(ChartLevels(320), Scan(5));
    // Every line end counts two bytes, a lone CR or LF too.
    EXPECT_EQ(LastLogged("Position="), RecordTime::PercentText(1.0, kLocale));
    EXPECT_TRUE(unit.ReceivedCommands().isEmpty());
    files->ctlPlayback1_Quit();
}

// Checks that a record is drawn only when its level count matches the chart's points.
TEST_F(HistoryTest, recordIsShownOnlyWhenItFitsTheChartsOwnPointCount) {
    // 319.5 steps plus one: the chart counts 320 points, halves to even.
    chart.setScanStop(FrequencyHz::FromWholeHz(319500));
    chart.setDataResolution(FrequencyHz::FromWholeHz(1000));
    ASSERT_EQ(chart.PointCount(), 320);
    // 321 bytes are drawn, while 322 are not.
    const QByteArray fits(321, 'A');
    const QByteArray tooLong(322, 'B');
    const QByteArray fitsAgain(321, 'C');
    const QString path = PathOf("count.rec");
    WriteFile(path, HistoryHead() + "Data " + fits + " 10:00:01\r\nData " + tooLong +
                        " 10:00:02\r\nData " + fitsAgain + " 10:00:03\r\n\r\n");

    OpenPlayback(path);
    EXPECT_EQ(ChartLevels(321), fits);
    files->ctlPlayback1_Step(1);
    // The over-long record still advances the shown time, but the chart keeps the previous levels.
    EXPECT_EQ(LastLogged("DateTime="), "14/03/2026 10:00:02");
    EXPECT_EQ(ChartLevels(321), fits);
    files->ctlPlayback1_Step(1);
    EXPECT_EQ(ChartLevels(321), fitsAgain);
}

TEST_F(HistoryTest, playbackOpensOnlyRegularFiles) {
    // A named pipe at a .rec name; opening it for playback must neither start playback nor block
    // on it.
    PipeGuard pipe(PathOf("pipe.rec"));
    ASSERT_TRUE(pipe.Made());
    OpenPlayback(PathOf("pipe.rec"));
    EXPECT_FALSE(files->PlaybackActive());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(pipe.Blocked());
}

TEST_F(HistoryTest, playbackShowsTheFileTheRecordAndThePositionAndSendsNothing) {
    // Three records carrying 10:00:01 to 10:00:03.
    const QString path = Record("play.rec", {Scan(), Scan(1), Scan(2)});
    ConnectUnit();
    // The clock is stopped so the end of the test can check that playback did not move it.
    clock.SetRunning(false);
    const QDateTime start = clock.Now();

    OpenPlayback(path);
    ASSERT_TRUE(files->PlaybackActive());
    EXPECT_EQ(dialog.calls.last().Title, "History playback");
    const qint64 size = QFileInfo(path).size();
    EXPECT_TRUE(log.contains("Strip=1"));
    EXPECT_TRUE(log.contains("EnableControls=0"));
    EXPECT_TRUE(log.contains("StopPoll"));
    EXPECT_TRUE(log.contains("RecordEnabled=0"));
    EXPECT_TRUE(chart.Playback());
    EXPECT_TRUE(LastLogged("Status=").startsWith("Playback from " + path + "   "));
    EXPECT_EQ(LastLogged("DateTime="), "14/03/2026 10:00:01");
    EXPECT_TRUE(LastLogged("Position=").endsWith('%'));
    // The first record has been read but not the rest of the file, so the position stays below
    // 100%.
    EXPECT_LT(LastLogged("Position=").chopped(1).toDouble(), 100.0);
    EXPECT_EQ(files->RecordFileSize(), size);

    // Forward past the newest row reads the next record.
    files->ctlPlayback1_Step(1);
    EXPECT_EQ(LastLogged("DateTime="), "14/03/2026 10:00:02");
    files->ctlPlayback1_Step(1);
    EXPECT_EQ(LastLogged("DateTime="), "14/03/2026 10:00:03");
    // The newest row is the last record, which reads as the whole file.
    EXPECT_EQ(LastLogged("Position="), "100.00%");

    // Back through the stored rows, one poll period each.
    files->ctlPlayback1_Step(-1);
    EXPECT_EQ(LastLogged("DateTime="), "14/03/2026 10:00:02");
    files->ctlPlayback1_Step(-1);
    EXPECT_EQ(LastLogged("DateTime="), "14/03/2026 10:00:01");
    EXPECT_EQ(LastLogged("Position="), "0.00%");
    files->ctlPlayback1_Step(1);
    EXPECT_EQ(LastLogged("DateTime="), "14/03/2026 10:00:02");

    // Playback drives the display only: no command reaches the unit, the clock stays put, and no
    // settings are read back until Quit.
    EXPECT_TRUE(unit.ReceivedCommands().isEmpty());
    EXPECT_EQ(clock.Now(), start);
    EXPECT_FALSE(log.contains("ReadUnitSettings"));
    EXPECT_TRUE(log.contains("ApplyChartSettings"));

    log.clear();
    files->ctlPlayback1_Quit();
    EXPECT_FALSE(files->PlaybackActive());
    EXPECT_FALSE(chart.Playback());
    // Quit restores live operation in this order: polling, controls, Record, hiding the strip, a
    // settings read-back, the link status, the clock, then the plain lamp.
    EXPECT_EQ(log,
              QStringList({"StartPoll", "EnableControls=1", "RecordEnabled=1", "Strip=0",
                           "ReadUnitSettings", "Status=" + tavo.Status(), "Clock", "PlainLamp"}));
}

TEST_F(HistoryTest, forwardStepAtTheEndOfTheFileStopsPlayAndLeavesTheStatusBar) {
    // Two records carrying 10:00:01 and 10:00:02.
    const QString path = Record("end.rec", {Scan(), Scan(1)});
    // A trailing empty line keeps the last record playable.
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("\r\n");
    }
    OpenPlayback(path);
    ASSERT_TRUE(files->PlaybackActive());
    files->ctlPlayback1_Step(1);
    EXPECT_EQ(LastLogged("DateTime="), "14/03/2026 10:00:02");

    // Starts timed play, so the end-of-file step can be seen to switch the timer off.
    playback.cmdPlay->click();
    ASSERT_TRUE(playback.Timer1->Enabled());
    const QStringList before = log;
    files->ctlPlayback1_Step(1);
    EXPECT_FALSE(playback.Timer1->Enabled());
    files->ctlPlayback1_Step(1);
    // A further forward step at the end changes nothing that the window shows.
    EXPECT_EQ(log, before);
    EXPECT_TRUE(files->PlaybackActive());
    // Backward steps still work.
    files->ctlPlayback1_Step(-1);
    EXPECT_EQ(LastLogged("DateTime="), "14/03/2026 10:00:01");
}

TEST_F(HistoryTest, fileWithoutAPlayableRecordReturnsToLiveOperationAtOnce) {
    const QByteArray block =
        "Tavo900v1 History file\r\nStartSettings 14/03/2026\r\nRBW 2\r\n"
        "EndSettings \r\n";
    struct Case {
        const char* name;
        QByteArray content;
        bool played;
    };
    // A scan line that is the last line of a file is not played; the only case that plays has an
    // empty line after it.
    const Case cases[] = {
        {"no scan line", block, false},
        {"only scan line last", block + "Data abc 10:00:00\r\n", false},
        {"only scan line last, no line end", block + "Data abc 10:00:00", false},
        {"one more line after it", block + "Data abc 10:00:00\r\n\r\n", true},
        {"empty", "", false},
    };
    ConnectUnit();
    for (const Case& c : cases) {
        const QString path = PathOf("case.rec");
        WriteFile(path, c.content);
        OpenPlayback(path);
        EXPECT_EQ(files->PlaybackActive(), c.played) << c.name;
        if (c.played) {
            files->ctlPlayback1_Quit();
        } else {
            // Each case that does not play ends in the same eight replies as Quit, so the window
            // is back to live operation at once.
            EXPECT_EQ(
                log.mid(log.size() - 8),
                QStringList({"StartPoll", "EnableControls=1", "RecordEnabled=1", "Strip=0",
                             "ReadUnitSettings", "Status=" + tavo.Status(), "Clock", "PlainLamp"}))
                << c.name;
            EXPECT_FALSE(chart.Playback()) << c.name;
        }
    }
    EXPECT_TRUE(unit.ReceivedCommands().isEmpty());
}

TEST_F(HistoryTest, quitAfterAFileOfAnotherPollRateGivesTheChartTheLivePollRateBack) {
    // The file is recorded at a 5000 ms poll, and live operation is then set back to 1000 on both
    // comm and chart.
    comm.setPoll(5000);
    const QString path = Record("slow.rec", {Scan(), Scan(1)});
    comm.setPoll(1000);
    chart.setPoll(1000);

    OpenPlayback(path);
    ASSERT_TRUE(files->PlaybackActive());
    // Playback gives the chart the file's poll rate and leaves the comm setting alone.
    EXPECT_EQ(chart.Poll(), 5000);
    EXPECT_EQ(comm.Poll(), 1000);
    files->ctlPlayback1_Quit();
    EXPECT_EQ(chart.Poll(), 1000);
}

TEST_F(HistoryTest, recordsInTheSameSecondAsTheFirstShowTheirPositionsWhole) {
    // On the whole second, however long setting up took: the four records
    // stay within it.
    clock.SetRunning(false);
    clock.Set(QDateTime(QDate(2026, 3, 14), QTime(10, 0, 0)));
    const QString path = PathOf("same second.rec");
    StartRecording(path);
    // Records fall at 10:00:00.00, .25, .50 and .75, so all four share one second.
    for (int i = 0; i < 3; ++i) {
        files->AppendScanLine(Scan(i));
        clock.Advance(0.25);
    }
    files->AppendScanLine(Scan(3));
    files->mnuFileRecord_Click();
    // A trailing empty line keeps the last record playable.
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("\r\n");
    }

    OpenPlayback(path);
    // Steps across all four records, both ways, and checks that each position shown is above 0 and
    // at most 100.
    for (int step : {1, 1, -1, -1, 1, 1, 1}) {
        files->ctlPlayback1_Step(static_cast<std::int16_t>(step));
        const QString position = LastLogged("Position=");
        bool ok = false;
        const double percent = position.chopped(1).toDouble(&ok);
        EXPECT_TRUE(ok && percent > 0.0 && percent <= 100.0) << position.toStdString();
    }
    // Back at the newest record, all of it read but the trailing line.
    const double size = static_cast<double>(QFileInfo(path).size());
    // The trailing CRLF is 2 bytes not read, so the position is (size - 2) / size.
    EXPECT_EQ(LastLogged("Position="), RecordTime::PercentText((size - 2) / size, kLocale));
}

TEST_F(HistoryTest, recordingAcrossMidnightPlaysBackWithTheNewDate) {
    clock.SetRunning(false);
    // Two seconds before midnight; the first line carries 23:59:58.
    clock.Set(QDateTime(QDate(2026, 3, 14), QTime(23, 59, 58)));
    const QString path = PathOf("midnight.rec");
    StartRecording(path);
    files->AppendScanLine(Scan());
    // After +1.5 s the clock reads 23:59:59.5, and the line shows 23:59:59.
    clock.Advance(1.5);
    files->AppendScanLine(Scan(1));
    clock.Advance(1.0);
    // The poll loop's read-back after midnight appends a block with the new date.
    log.clear();
    // At 00:00:00.5 of the next day, this block writes the new date, which Scan(2) then plays
    // under.
    files->AppendSettingsBlock();
    files->AppendScanLine(Scan(2));
    clock.Advance(1.0);
    files->AppendScanLine(Scan(3));
    files->mnuFileRecord_Click();

    OpenPlayback(path);
    EXPECT_EQ(LastLogged("DateTime="), "14/03/2026 23:59:58");
    files->ctlPlayback1_Step(1);
    EXPECT_EQ(LastLogged("DateTime="), "14/03/2026 23:59:59");
    files->ctlPlayback1_Step(1);
    EXPECT_EQ(LastLogged("DateTime="), "15/03/2026 00:00:00");
    // Stepping back across the block brings back the earlier day's date.
    files->ctlPlayback1_Step(-1);
    EXPECT_EQ(LastLogged("DateTime="), "14/03/2026 23:59:59");
}

TEST_F(HistoryTest, recordTimesReadBackUnderLocalesWithOtherScripts) {
    // The Japanese and Egyptian Arabic locales use other scripts for dates and numbers; the file
    // must still hold text that plays back.
    for (const QLocale& locale :
         {QLocale(QLocale::Japanese), QLocale(QLocale::Arabic, QLocale::Egypt)}) {
        QLocale::setDefault(locale);
        const QString path = Record("script " + locale.name() + ".rec", {Scan(), Scan(1), Scan(2)});
        const QByteArray bytes = ReadFile(path);
        EXPECT_TRUE(bytes.contains("\r\nStartSettings " +
                                   SettingsText::DateText(clock.Now().date(), locale).toLatin1() +
                                   "\r\n"));
        // The time in the file is the same in every locale.
        EXPECT_TRUE(bytes.contains(" 10:00:02\r\n")) << locale.name().toStdString();
        OpenPlayback(path);
        files->ctlPlayback1_Step(1);
        const QDateTime second(QDate(2026, 3, 14), QTime(10, 0, 2));
        // Playback shows the record in the current locale's own short date and long time forms.
        EXPECT_EQ(LastLogged("DateTime="), RecordTime::ShortDateText(second.date(), locale) + ' ' +
                                               RecordTime::LongTimeText(second.time(), locale));
        files->ctlPlayback1_Quit();
        clock.Set(QDateTime(QDate(2026, 3, 14), QTime(10, 0, 0)));
    }
}

TEST_F(HistoryTest, damagedFilesNeverEndTheProgramNorChangeTheFile) {
    QByteArray binary;
    // A fixed 200000-byte run of arbitrary bytes, the same on every run.
    for (int i = 0; i < 200000; ++i) {
        binary += static_cast<char>((i * 2654435761u) >> 24);
    }
    const QByteArray good = ReadFile(Record("good.rec", {Scan(), Scan(1), Scan(2)}));
    // In order: empty; arbitrary bytes; a good file missing its last 150 bytes; a good file cut 40
    // bytes into its first Data line; a 3 MiB line without a line end; a 3 MiB record; boundary
    // values; a 1 MiB date and a 70000-digit time.
    const QList<QByteArray> contents = {
        "",
        binary,
        good.left(good.size() - 150),
        good.left(good.indexOf("Data ") + 40),
        "Tavo900v1 History file\r\n" + QByteArray(3 << 20, 'x'),
        "Tavo900v1 History file\r\nData " + QByteArray(3 << 20, 'y') + " 10:00:00\r\n\r\n",
        // Values at the edges of what each line takes, in both monitor modes.
        "Tavo900v1 History file\r\nPersistence -2147483648\r\nUpdate 2147483647\r\n"
        "Palette -32768\r\nPoll 32767\r\nMonitorMode 1\r\nSpan 2147483647\r\n"
        "Centre -1000000000000\r\nMonitorMode 3\r\nStartSettings x\r\n"
        "Start 1000000000000\r\nStep -1000000000000\r\nEnd -1000000000000\r\n"
        "MarkerFrequency 1000000000000\r\nReceiver KX-330\r\nRXMode WFM2\r\n"
        "RXStep -2147483648\r\nRBW 32767\r\nAmp -32768\r\nDataMode -32768\r\n"
        "Samples 32767\r\nEndSettings \r\nData abc 10:00:00\r\nMonitorMode 1\r\n"
        "Span -2147483648\r\nCentre 1000000000000\r\nEndSettings\r\nData d 1\r\n\r\n",
        "Tavo900v1 History file\r\nStartSettings " + QByteArray(1 << 20, '7') + "\r\nData " +
            QByteArray(400, 'z') + "\r\nData abc " + QByteArray(70000, '1') + "\r\n\r\n",
    };
    const QString path = PathOf("damaged.rec");
    for (const QByteArray& content : contents) {
        WriteFile(path, content);
        // Each content is opened for playback, stepped both ways, quit if it is still playing, and
        // then loaded as settings. Afterwards the file must be byte for byte what was written.
        OpenPlayback(path);
        for (int step : {1, 1, -1, 1, 1, 1}) {
            files->ctlPlayback1_Step(static_cast<std::int16_t>(step));
        }
        if (files->PlaybackActive()) {
            files->ctlPlayback1_Quit();
        }
        EXPECT_FALSE(files->PlaybackActive());
        dialog.answers << path;
        files->mnuFileLoadSettings_Click();
        EXPECT_EQ(ReadFile(path), content);
    }
}

}  // namespace
