#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

#include "ChildProcess.h"
#include "WholeFile.h"

namespace {

// The program in a child process (WindowProcess.cpp) on a folder of its own.
class Child : public ChildProcess {
  public:
    explicit Child(const QString& mode, const QString& ending = QString())
        : mode_(mode), ending_(ending) {}
    void Start() {
        QStringList arguments{mode_, folder.path()};
        if (!ending_.isEmpty()) {
            arguments << ending_;
        }
        ChildProcess::Start(QStringLiteral(WINDOW_PROCESS), arguments);
    }
    QString Path(const char* name) const { return folder.filePath(QLatin1String(name)); }

    QTemporaryDir folder;

  private:
    QString mode_;
    QString ending_;
};

void ExpectDefaultsWithDisplayLines(const QByteArray& settings) {
    EXPECT_TRUE(settings.startsWith("Tavo900v1 Settings\r\nStartSettings "));
    // Only a stopped recording leaves them in.
    EXPECT_TRUE(settings.contains("\r\nPersistenceOn "));
    EXPECT_TRUE(settings.endsWith("\r\nEndSettings \r\n"));
}

struct EndingSignal {
    const char* name;
    int number;
};

void PrintTo(const EndingSignal& s, std::ostream* os) {
    *os << s.name;
}

class Termination : public ::testing::TestWithParam<EndingSignal> {};

// A logout or shutdown (SIGTERM), a closed terminal (SIGHUP) and Ctrl+C
// (SIGINT) end a recording program as the system's close does.
TEST_P(Termination, recordingProgramStopsTheRecordingWritesTheDefaultsAndExitsNormally) {
    Child child(QStringLiteral("record"));
    ASSERT_NO_FATAL_FAILURE(child.Start());
    ASSERT_NO_FATAL_FAILURE(child.WaitForLine("recording"));

    ASSERT_NO_FATAL_FAILURE(child.Signal(GetParam().number));
    ASSERT_NO_FATAL_FAILURE(child.ExpectNormalExit(30000));
    ExpectDefaultsWithDisplayLines(ReadAll(child.Path("Tavo900.set")));

    // The history file ends with a whole scan line: "Data ", 320 level bytes,
    // a blank and the time, then CR LF.
    const QByteArray history = ReadAll(child.Path("history.rec"));
    ASSERT_TRUE(history.endsWith("\r\n"));
    const QByteArray last = history.left(history.size() - 2).split('\n').last();
    EXPECT_TRUE(last.startsWith("Data "));
    EXPECT_GT(last.size(), 5 + 320 + 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, Termination,
                         ::testing::Values(EndingSignal{"SIGTERM", SIGTERM},
                                           EndingSignal{"SIGHUP", SIGHUP},
                                           EndingSignal{"SIGINT", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

class SecondSignal : public ::testing::TestWithParam<EndingSignal> {};

// A logout sends SIGHUP and SIGTERM, and an impatient user presses Ctrl+C
// twice: a signal that comes while the program is already ending changes
// nothing, up to the very end of the process, which exits with status 0.
TEST_P(SecondSignal, whileTheProgramEndsChangesNothing) {
    Child child(QStringLiteral("record"), QStringLiteral("wait-after-end"));
    ASSERT_NO_FATAL_FAILURE(child.Start());
    ASSERT_NO_FATAL_FAILURE(child.WaitForLine("recording"));
    ASSERT_NO_FATAL_FAILURE(child.Signal(SIGTERM));
    ASSERT_NO_FATAL_FAILURE(child.WaitForLine("ended"));

    ASSERT_NO_FATAL_FAILURE(child.Signal(GetParam().number));
    child.program.write("\n");
    child.program.closeWriteChannel();
    ASSERT_NO_FATAL_FAILURE(child.ExpectNormalExit(30000));
    ExpectDefaultsWithDisplayLines(ReadAll(child.Path("Tavo900.set")));
}

INSTANTIATE_TEST_SUITE_P(Signals, SecondSignal,
                         ::testing::Values(EndingSignal{"SIGTERM", SIGTERM},
                                           EndingSignal{"SIGHUP", SIGHUP},
                                           EndingSignal{"SIGINT", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

// A program started with the signals blocked (by a parent that blocks them
// for itself) unblocks those it handles, so that SIGTERM ends it as usual
// with its exit write, not only SIGKILL without it.
TEST(BlockedSignals, areUnblockedAndEndTheProgramNormally) {
    Child child(QStringLiteral("record"));
    child.BeforeStart = [] {
        sigset_t set;
        sigemptyset(&set);
        for (const int number : {SIGTERM, SIGHUP, SIGINT}) {
            sigaddset(&set, number);
        }
        ::sigprocmask(SIG_BLOCK, &set, nullptr);
    };
    ASSERT_NO_FATAL_FAILURE(child.Start());
    ASSERT_NO_FATAL_FAILURE(child.WaitForLine("recording"));

    ASSERT_NO_FATAL_FAILURE(child.Signal(SIGTERM));
    ASSERT_NO_FATAL_FAILURE(child.ExpectNormalExit(30000));
    ExpectDefaultsWithDisplayLines(ReadAll(child.Path("Tavo900.set")));
}

int ScanLines(const QByteArray& history) {
    return static_cast<int>(history.count("\r\nData "));
}

class IgnoredSignal : public ::testing::TestWithParam<EndingSignal> {};

// A signal that the program was started with ignored (SIGHUP under nohup,
// SIGINT in a script's background job) stays ignored: the recording goes on
// after it, and the program later ends as usual.
TEST_P(IgnoredSignal, staysIgnoredAndTheProgramEndsNormallyLater) {
    const int number = GetParam().number;
    Child child(QStringLiteral("record"));
    child.BeforeStart = [number] { std::signal(number, SIG_IGN); };
    ASSERT_NO_FATAL_FAILURE(child.Start());
    ASSERT_NO_FATAL_FAILURE(child.WaitForLine("recording"));
    const int linesBefore = ScanLines(ReadAll(child.Path("history.rec")));

    ASSERT_NO_FATAL_FAILURE(child.Signal(number));
    // Two more scans recorded: a signal heard would have closed the program
    // at the next turn of its event loop.
    const QDeadlineTimer ceiling(60000);
    while (ScanLines(ReadAll(child.Path("history.rec"))) < linesBefore + 2) {
        ASSERT_FALSE(child.program.waitForFinished(20)) << "ended by the ignored signal";
        ASSERT_FALSE(ceiling.hasExpired()) << "the recording stopped";
    }
    EXPECT_EQ(child.program.state(), QProcess::Running);

    ASSERT_NO_FATAL_FAILURE(child.Signal(SIGTERM));
    ASSERT_NO_FATAL_FAILURE(child.ExpectNormalExit(30000));
    ExpectDefaultsWithDisplayLines(ReadAll(child.Path("Tavo900.set")));
}

INSTANTIATE_TEST_SUITE_P(Signals, IgnoredSignal,
                         ::testing::Values(EndingSignal{"SIGHUP", SIGHUP},
                                           EndingSignal{"SIGINT", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

// A recording that reaches the process's file-size limit stops as after any
// failed write; the program lives on and ends normally.
TEST(FileSizeLimit, stopsTheRecordingAndTheProgramGoesOn) {
    // Room for the history file's settings block and a few scan lines, and
    // for the default settings file.
    constexpr rlim_t kLimit = 3000;
    Child child(QStringLiteral("record"));
    child.BeforeStart = [] {
        const rlimit limit{kLimit, kLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    };
    ASSERT_NO_FATAL_FAILURE(child.Start());
    ASSERT_NO_FATAL_FAILURE(child.WaitForLine("stopped"));
    EXPECT_EQ(child.program.state(), QProcess::Running);
    EXPECT_LE(QFileInfo(child.Path("history.rec")).size(), static_cast<qint64>(kLimit));

    ASSERT_NO_FATAL_FAILURE(child.Signal(SIGTERM));
    ASSERT_NO_FATAL_FAILURE(child.ExpectNormalExit(30000));
    ExpectDefaultsWithDisplayLines(ReadAll(child.Path("Tavo900.set")));
}

// A pipe closed under the program (its standard error read by a pager that
// has quit) gives SIGPIPE at the next write: the write fails, and the
// program goes on and ends as usual.
TEST(BrokenPipe, doesNotEndTheProgram) {
    Child child(QStringLiteral("record"));
    ASSERT_NO_FATAL_FAILURE(child.Start());
    ASSERT_NO_FATAL_FAILURE(child.WaitForLine("recording"));

    ASSERT_NO_FATAL_FAILURE(child.Signal(SIGPIPE));
    ASSERT_NO_FATAL_FAILURE(child.Signal(SIGTERM));
    ASSERT_NO_FATAL_FAILURE(child.ExpectNormalExit(30000));
    ExpectDefaultsWithDisplayLines(ReadAll(child.Path("Tavo900.set")));
}

// A file of 40 receiver-mode lines, each pausing a second before it goes to
// the unit; the first comes right after the header, so that a line applied
// after an end request shows.
QByteArray LongSettingsFile() {
    QByteArray file = "Tavo900v1 Settings\r\n";
    for (int i = 0; i < 40; ++i) {
        file += i % 2 == 0 ? "RXMode NFM\r\n" : "RXMode  AM\r\n";
    }
    return file + "EndSettings \r\n";
}

struct EndDuringLoad {
    const char* name;
    // How the child is told to end (WindowProcess.cpp).
    const char* ending;
    // The line that the child writes when the test is to send SIGTERM.
    const char* signalAfter;
    // Receiver-mode lines sent: the line in progress when the program is
    // told to end, and none after it.
    int linesSent;
};

void PrintTo(const EndDuringLoad& e, std::ostream* os) {
    *os << e.name;
}

class LongLoad : public ::testing::TestWithParam<EndDuringLoad> {
  protected:
    void RunUntilTheEnd(Child& child) {
        const EndDuringLoad& e = GetParam();
        ASSERT_NO_FATAL_FAILURE(child.Start());
        if (e.signalAfter != nullptr) {
            ASSERT_NO_FATAL_FAILURE(child.WaitForLine(e.signalAfter));
            ASSERT_NO_FATAL_FAILURE(child.Signal(SIGTERM));
        }
        // Long before the forty pauses would be over.
        ASSERT_NO_FATAL_FAILURE(child.ExpectNormalExit(20000));
        const QByteArray sent = child.program.readAllStandardOutput().trimmed();
        const QByteArray last = sent.split('\n').last();
        ASSERT_TRUE(last.startsWith("WUMD ")) << sent.constData();
        EXPECT_EQ(last.mid(5).toInt(), e.linesSent);
    }
};

using StartUpLoad = LongLoad;

// Told to end before or during the start-up load, the program exits as usual
// and the default settings file keeps its bytes: the window holds only the
// lines applied before.
TEST_P(StartUpLoad, stopsAtTheNextLineAndKeepsTheDefaultSettingsFile) {
    Child child(QStringLiteral("load-defaults"), QLatin1String(GetParam().ending));
    ASSERT_NO_FATAL_FAILURE(WriteFile(child.Path("Tavo900.set"), LongSettingsFile()));
    ASSERT_NO_FATAL_FAILURE(RunUntilTheEnd(child));
    EXPECT_EQ(ReadAll(child.Path("Tavo900.set")), LongSettingsFile());
}

INSTANTIATE_TEST_SUITE_P(
    Endings, StartUpLoad,
    ::testing::Values(EndDuringLoad{"SignalBefore", "signal-before", "starting", 0},
                      EndDuringLoad{"SignalDuring", "signal-at-pause", "pausing", 1},
                      EndDuringLoad{"SessionQuitBefore", "quit-before", nullptr, 0},
                      EndDuringLoad{"SessionQuitDuring", "quit-at-pause", nullptr, 1}),
    [](const auto& info) { return std::string(info.param.name); });

using MenuLoad = LongLoad;

// A load through File > Load Settings stops alike; the close then writes the
// default settings file as at every exit.
TEST_P(MenuLoad, stopsAtTheNextLineAndTheExitWritesTheDefaults) {
    Child child(QStringLiteral("load-settings"), QLatin1String(GetParam().ending));
    ASSERT_NO_FATAL_FAILURE(WriteFile(child.Path("long.set"), LongSettingsFile()));
    ASSERT_NO_FATAL_FAILURE(RunUntilTheEnd(child));
    EXPECT_TRUE(ReadAll(child.Path("Tavo900.set")).contains("\r\nCentre "));
}

INSTANTIATE_TEST_SUITE_P(
    Endings, MenuLoad,
    ::testing::Values(EndDuringLoad{"SignalDuring", "signal-at-pause", "pausing", 1},
                      EndDuringLoad{"SessionQuitDuring", "quit-at-pause", nullptr, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
