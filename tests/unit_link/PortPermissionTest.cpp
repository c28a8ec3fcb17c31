#include <grp.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QFile>
#include <QTemporaryDir>

#include "LinkFixture.h"
#include "TestClock.h"

namespace {

// A terminal device with the owner, group and mode a serial port may have;
// by default as Debian makes one: root and the group dialout may read and
// write it, others nothing.
class SerialDevice {
  public:
    explicit SerialDevice(mode_t mode = 0660, const char* groupName = "dialout")
        : master_(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)) {
        char name[128] = {};
        EXPECT_GE(master_, 0);
        EXPECT_EQ(grantpt(master_), 0);
        EXPECT_EQ(unlockpt(master_), 0);
        EXPECT_EQ(ptsname_r(master_, name, sizeof name), 0);
        path_ = QString::fromLocal8Bit(name);
        if (geteuid() == 0) {
            const group* owners = getgrnam(groupName);
            EXPECT_NE(owners, nullptr) << groupName;
            EXPECT_EQ(chown(name, 0, owners != nullptr ? owners->gr_gid : 0), 0);
            EXPECT_EQ(chmod(name, mode), 0);
        } else {
            // An ordinary user's own device refuses its owner only this way.
            EXPECT_EQ(chmod(name, 0), 0);
        }
    }
    ~SerialDevice() { close(master_); }
    SerialDevice(const SerialDevice&) = delete;
    SerialDevice& operator=(const SerialDevice&) = delete;

    QString Path() const { return path_; }

  private:
    int master_;
    QString path_;
};

struct ScanOutcome {
    QStringList ports;
    QString standardError;
};

// Root opens every device whatever its permissions, so the scan runs in a
// child process that has become the user "nobody" first; it reports the list
// through its exit status (one bit per port) and its standard error through
// a file.
ScanOutcome ScanAsOrdinaryUser(const PortTable& ports) {
    QTemporaryDir dir;
    const QString errorPath = dir.filePath("stderr.txt");
    const int errorFile = open(errorPath.toLocal8Bit().constData(), O_WRONLY | O_CREAT, 0600);
    EXPECT_GE(errorFile, 0);
    fflush(stderr);
    const pid_t child = fork();
    if (child == 0) {
        dup2(errorFile, STDERR_FILENO);
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            if (nobody == nullptr || setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 ||
                setuid(nobody->pw_uid) != 0) {
                _exit(255);
            }
        }
        TestClock clock;
        RecordingSink messages;
        frmTavo link(ports, clock, messages);
        int listed = 0;
        for (const QString& port : link.GetCommPorts()) {
            listed |= 1 << port.mid(4).toInt();
        }
        fflush(stderr);
        _exit(listed);
    }
    close(errorFile);
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 255) << "could not become an ordinary user";
    ScanOutcome outcome;
    for (int port = 1; port <= 7; ++port) {
        if (WEXITSTATUS(status) & (1 << port)) {
            outcome.ports << QStringLiteral("COM %1").arg(port);
        }
    }
    QFile errors(errorPath);
    EXPECT_TRUE(errors.open(QIODevice::ReadOnly));
    outcome.standardError = QString::fromLocal8Bit(errors.readAll());
    return outcome;
}

TEST(PortScan, portRefusingTheUserIsNotListedButNamedOnStandardError) {
    SerialDevice refused;
    SerialDevice usable;
    ASSERT_EQ(chmod(usable.Path().toLocal8Bit().constData(), 0666), 0);

    const ScanOutcome outcome = ScanAsOrdinaryUser(
        PortTable({{2, refused.Path()}, {3, "/dev/tavo-no-such-device"}, {6, usable.Path()}}));

    EXPECT_EQ(outcome.ports, QStringList{"COM 6"});
    // One line, for the refused port only; its advice is pinned below.
    const QString lead =
        QStringLiteral("tavo900: permission denied on %1 (COM 2): ").arg(refused.Path());
    EXPECT_TRUE(outcome.standardError.startsWith(lead)) << outcome.standardError.toStdString();
    EXPECT_EQ(outcome.standardError.count('\n'), 1);
    EXPECT_TRUE(outcome.standardError.endsWith('\n'));
}

struct AdviceCase {
    mode_t mode;
    const char* group;
    const char* advice;
};

void PrintTo(const AdviceCase& c, std::ostream* out) {
    *out << std::oct << c.mode << " root:" << c.group;
}

class PermissionAdvice : public ::testing::TestWithParam<AdviceCase> {};

// Joining the device's group helps only when the group may read and write.
TEST_P(PermissionAdvice, namesTheGroupOnlyWhenItGrantsReadAndWrite) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "giving a device to root and another group needs root";
    }
    const AdviceCase c = GetParam();
    SerialDevice refused(c.mode, c.group);

    const ScanOutcome outcome = ScanAsOrdinaryUser(PortTable({{1, refused.Path()}}));

    EXPECT_TRUE(outcome.ports.isEmpty());
    EXPECT_EQ(outcome.standardError,
              QStringLiteral("tavo900: permission denied on %1 (COM 1): %2\n")
                  .arg(refused.Path(), QString::fromLatin1(c.advice)));
}

INSTANTIATE_TEST_SUITE_P(DeviceModes, PermissionAdvice,
                         ::testing::Values(AdviceCase{0660, "dialout",
                                                      "join the group dialout to use it"},
                                           AdviceCase{0620, "tty", "only root may use it"},
                                           AdviceCase{0600, "root", "only root may use it"}),
                         [](const auto& info) { return std::string(info.param.group); });

}  // namespace
