#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program in a child process (WindowProcess.cpp) on a folder of its own.
class Child {
  public:
    explicit Child(const QString& mode) : mode_(mode) {
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    void Start() {
        program.start(QStringLiteral(WINDOW_PROCESS), {mode_, folder.path()});
        ASSERT_TRUE(program.waitForStarted());
    }
    // Waits for the given line on standard output, passing over others.
    void WaitForLine(const QByteArray& expected) {
        for (;;) {
            while (!program.canReadLine()) {
                ASSERT_TRUE(program.waitForReadyRead(60000)) << "no line " << expected.constData();
            }
            if (program.readLine().trimmed() == expected) {
                return;
            }
        }
    }
    void Signal(int number) {
        // Never 0, which would signal the test's own process group.
        const auto pid = static_cast<pid_t>(program.processId());
        ASSERT_GT(pid, 0);
        ASSERT_EQ(::kill(pid, number), 0);
    }
    // The wait is bounded only so that a program that never ends fails the
    // test instead of hanging it.
    void ExpectNormalExit(int withinMs) {
        ASSERT_TRUE(program.waitForFinished(withinMs));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
    }
    QString Path(const char* name) const { return folder.filePath(QLatin1String(name)); }

    QTemporaryDir folder;
    QProcess program;

  private:
    QString mode_;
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

// A recording that reaches the process's file-size limit stops as after any
// failed write; the program lives on and ends normally.
TEST(FileSizeLimit, stopsTheRecordingAndTheProgramGoesOn) {
    // Room for the history file's settings block and a few scan lines, and
    // for the default settings file.
    constexpr rlim_t kLimit = 3000;
    Child child(QStringLiteral("record"));
    child.program.setChildProcessModifier([] {
        const rlimit limit{kLimit, kLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    ASSERT_NO_FATAL_FAILURE(child.Start());
    ASSERT_NO_FATAL_FAILURE(child.WaitForLine("stopped"));
    EXPECT_EQ(child.program.state(), QProcess::Running);
    EXPECT_LE(QFileInfo(child.Path("history.rec")).size(), static_cast<qint64>(kLimit));

    ASSERT_NO_FATAL_FAILURE(child.Signal(SIGTERM));
    ASSERT_NO_FATAL_FAILURE(child.ExpectNormalExit(30000));
    ExpectDefaultsWithDisplayLines(ReadAll(child.Path("Tavo900.set")));
}

// A file of 40 receiver-mode lines, each pausing a second before it goes to
// the unit.
QByteArray LongSettingsFile() {
    QByteArray file = "Tavo900v1 Settings\r\nStartSettings 05/05/2026\r\n";
    for (int i = 0; i < 40; ++i) {
        file += i % 2 == 0 ? "RXMode NFM\r\n" : "RXMode  AM\r\n";
    }
    return file + "EndSettings \r\n";
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class LongLoad : public ::testing::TestWithParam<const char*> {};

// The termination signal stops the load at its next line; the close then
// runs as usual, long before the forty pauses would be over.
TEST_P(LongLoad, endsAtTheNextLineOnATerminationSignal) {
    const QString mode = QLatin1String(GetParam());
    Child child(mode);
    WriteFile(child.Path(mode == "load-defaults" ? "Tavo900.set" : "long.set"), LongSettingsFile());
    ASSERT_NO_FATAL_FAILURE(child.Start());
    ASSERT_NO_FATAL_FAILURE(child.WaitForLine("pausing"));

    ASSERT_NO_FATAL_FAILURE(child.Signal(SIGTERM));
    ASSERT_NO_FATAL_FAILURE(child.ExpectNormalExit(20000));
    const QByteArray sent = child.program.readAllStandardOutput().trimmed();
    ASSERT_TRUE(sent.startsWith("WUMD ")) << sent.constData();
    EXPECT_LT(sent.mid(5).toInt(), 40);
    // The default settings file is written anew at the close.
    EXPECT_TRUE(ReadAll(child.Path("Tavo900.set")).contains("\r\nCentre "));
}

INSTANTIATE_TEST_SUITE_P(Loads, LongLoad, ::testing::Values("load-defaults", "load-settings"),
                         [](const auto& info) {
                             return info.param == std::string("load-defaults") ? "DefaultSettings"
                                                                               : "LoadSettings";
                         });

}  // namespace
