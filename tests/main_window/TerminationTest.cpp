#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(RECORDING_WINDOW_PROCESS), {folder.path()});
    ASSERT_TRUE(program.waitForStarted());
    while (!program.canReadLine()) {
        ASSERT_TRUE(program.waitForReadyRead(30000)) << "no scan line was recorded";
    }
    ASSERT_EQ(program.readLine(), "recording\n");

    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), GetParam().number), 0);
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    // The default settings file is whole, with the display lines that only a
    // stopped recording leaves in it.
    const QByteArray settings = ReadAll(folder.filePath(QStringLiteral("Tavo900.set")));
    EXPECT_TRUE(settings.startsWith("Tavo900v1 Settings\r\nStartSettings "));
    EXPECT_TRUE(settings.contains("\r\nPersistenceOn "));
    EXPECT_TRUE(settings.endsWith("\r\nEndSettings \r\n"));

    // The history file ends with a whole scan line: "Data ", 320 level bytes,
    // a blank and the time, then CR LF.
    const QByteArray history = ReadAll(folder.filePath(QStringLiteral("history.rec")));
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

}  // namespace
