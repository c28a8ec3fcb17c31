#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <csignal>
#include <functional>

#include "ChildProcess.h"
#include "WholeFile.h"
#include "app/ProgramFolder.h"

namespace {

// What the offscreen platform reads while the application is being made.
const QByteArray kScreens =
    R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": true,)"
    R"( "screens": [{"name": "", "x": 0, "y": 0, "width": 1280, "height": 1024,)"
    R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1.0}]})";

// A file of receiver-mode lines, each pausing a second before it goes to the
// unit, so that a start-up load that runs at all would show.
QByteArray LongSettingsFile() {
    QByteArray file = "Tavo900v1 Settings\r\n";
    for (int i = 0; i < 20; ++i) {
        file += i % 2 == 0 ? "RXMode NFM\r\n" : "RXMode  AM\r\n";
    }
    return file + "EndSettings \r\n";
}

// The demo in a process of its own, with a home folder of its own. The
// offscreen platform's configuration is a named pipe, so that the test knows
// when the child is making its application (it opens the pipe) and holds it
// there until the test writes the configuration.
class DemoChild : public ChildProcess {
  public:
    DemoChild() {
        pipePath_ = home.filePath(QStringLiteral("screens.json"));
        EXPECT_EQ(::mkfifo(QFile::encodeName(pipePath_).constData(), 0666), 0);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.remove(QStringLiteral("XDG_DATA_HOME"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                           QStringLiteral("offscreen:configfile=") + pipePath_);
        program.setProcessEnvironment(environment);
    }
    void Start() { ChildProcess::Start(QStringLiteral(DEMO_PROGRAM), {}); }
    // Returns once the child is making its application; `meanwhile` runs
    // before the child may go on.
    void WhileMakingTheApplication(const std::function<void()>& meanwhile) {
        const QByteArray name = QFile::encodeName(pipePath_);
        const QDeadlineTimer ceiling(60000);
        int fd = -1;
        // Opening the write end without waiting fails until the child has
        // opened the read end.
        while ((fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0) {
            ASSERT_EQ(errno, ENXIO);
            ASSERT_FALSE(program.waitForFinished(5)) << "ended before making its application";
            ASSERT_FALSE(ceiling.hasExpired());
        }
        meanwhile();
        EXPECT_EQ(::write(fd, kScreens.constData(), kScreens.size()), kScreens.size());
        ::close(fd);
    }
    QString DefaultSettingsPath() const {
        return home.filePath(QStringLiteral(".local/share/Tavo900 demo/Tavo900.set"));
    }

    QTemporaryDir home;

  private:
    QString pipePath_;
};

struct EndingSignal {
    const char* name;
    int number;
};

void PrintTo(const EndingSignal& s, std::ostream* os) {
    *os << s.name;
}

class SignalAtStart : public ::testing::TestWithParam<EndingSignal> {};

// A signal while the program is still making its application and window is
// kept until the window is up: the program ends as usual with status 0, and
// the default settings file, whose start-up load it cut, keeps its bytes.
TEST_P(SignalAtStart, endsTheDemoNormallyAndKeepsTheDefaultSettingsFile) {
    DemoChild child;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(child.DefaultSettingsPath()).path()));
    ASSERT_NO_FATAL_FAILURE(WriteFile(child.DefaultSettingsPath(), LongSettingsFile()));
    ASSERT_NO_FATAL_FAILURE(child.Start());
    ASSERT_NO_FATAL_FAILURE(
        child.WhileMakingTheApplication([&] { child.Signal(GetParam().number); }));
    // Long before the file's pauses would be over.
    ASSERT_NO_FATAL_FAILURE(child.ExpectNormalExit(15000));
    EXPECT_EQ(ReadAll(child.DefaultSettingsPath()), LongSettingsFile());
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalAtStart,
                         ::testing::Values(EndingSignal{"SIGTERM", SIGTERM},
                                           EndingSignal{"SIGINT", SIGINT},
                                           EndingSignal{"SIGHUP", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

// A user whom the user database does not know, started without HOME: the
// program says once that it keeps no settings, and runs and ends as usual.
TEST(ProgramFolder, withoutAnyHomeTheDemoKeepsNoSettingsAndSaysSoOnce) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to run as a user the user database does not know";
    }
    constexpr uid_t kUnknown = 54321;
    ASSERT_EQ(::getpwuid(kUnknown), nullptr);
    DemoChild child;
    // Open to the child, so that a default settings file by a relative name
    // would show there.
    ASSERT_EQ(::chmod(QFile::encodeName(child.home.path()).constData(), 0777), 0);
    child.program.setWorkingDirectory(child.home.path());
    QProcessEnvironment environment = child.program.processEnvironment();
    environment.remove(QStringLiteral("HOME"));
    child.program.setProcessEnvironment(environment);
    child.program.setProcessChannelMode(QProcess::SeparateChannels);
    child.program.setReadChannel(QProcess::StandardError);
    child.BeforeStart = [] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kUnknown) != 0 || ::setuid(kUnknown) != 0) {
            ::_exit(3);
        }
    };
    ASSERT_NO_FATAL_FAILURE(child.Start());
    ASSERT_NO_FATAL_FAILURE(child.WhileMakingTheApplication([] {}));

    const QByteArray message = "no home folder";
    QByteArray errors;
    while (!errors.contains(message)) {
        ASSERT_TRUE(child.program.waitForReadyRead(60000)) << errors.constData();
        errors += child.program.readAllStandardError();
    }
    ASSERT_NO_FATAL_FAILURE(child.Signal(SIGTERM));
    ASSERT_NO_FATAL_FAILURE(child.ExpectNormalExit(30000));
    errors += child.program.readAllStandardError();
    EXPECT_EQ(errors.count(message), 1) << errors.constData();
    EXPECT_FALSE(QFile::exists(QStringLiteral("/.local/share/Tavo900 demo")));
    EXPECT_FALSE(QFile::exists(child.home.filePath(QStringLiteral("Tavo900.set"))));
}

}  // namespace
