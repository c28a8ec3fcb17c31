#include <signal.h>
#include <sys/wait.h>
#include <termios.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>

#include "LinkFixture.h"
#include "unit_link/LockFile.h"

namespace {

// Another program that has the device open without taking its lock, as a
// console, a GPS daemon or a modem program may.
class OtherProgram {
  public:
    explicit OtherProgram(const QString& path)
        : fd_(open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {
        EXPECT_GE(fd_, 0);
    }
    ~OtherProgram() { close(fd_); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // 115200 baud, 8N1, no handshake, canonical with echo: a login console.
    void SetConsoleLine() {
        termios tio{};
        ASSERT_EQ(tcgetattr(fd_, &tio), 0);
        cfsetispeed(&tio, B115200);
        cfsetospeed(&tio, B115200);
        tio.c_cflag &= ~(CSIZE | CSTOPB | PARENB | CRTSCTS);
        tio.c_cflag |= CS8;
        tio.c_lflag |= ICANON | ECHO | ISIG;
        tio.c_iflag |= ICRNL;
        tio.c_oflag |= OPOST | ONLCR;
        ASSERT_EQ(tcsetattr(fd_, TCSANOW, &tio), 0);
    }
    void SetExclusive() { ASSERT_EQ(ioctl(fd_, TIOCEXCL), 0); }

    termios Line() const {
        termios tio{};
        EXPECT_EQ(tcgetattr(fd_, &tio), 0);
        return tio;
    }
    bool Exclusive() const {
        int exclusive = 0;
        EXPECT_EQ(ioctl(fd_, TIOCGEXCL, &exclusive), 0);
        return exclusive != 0;
    }

  private:
    int fd_;
};

// Every setting a program can change, readable in a failure message.
std::string Describe(const termios& tio) {
    std::ostringstream out;
    out << std::hex << "iflag " << tio.c_iflag << " oflag " << tio.c_oflag << " cflag "
        << tio.c_cflag << " lflag " << tio.c_lflag << std::dec << " speed " << cfgetispeed(&tio)
        << "/" << cfgetospeed(&tio) << " cc";
    for (cc_t c : tio.c_cc) {
        out << ' ' << int(c);
    }
    return out.str();
}

// A process of its own, alive until Stop; after Stop its number names no
// process.
class ChildProcess {
  public:
    ChildProcess() {
        EXPECT_EQ(pipe2(pipe_, O_CLOEXEC), 0);
        pid_ = fork();
        if (pid_ == 0) {
            close(pipe_[1]);
            char byte = 0;
            [[maybe_unused]] const ssize_t n = read(pipe_[0], &byte, 1);
            _exit(0);
        }
        close(pipe_[0]);
    }
    ~ChildProcess() { Stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    void Stop() {
        if (pipe_[1] >= 0) {
            close(pipe_[1]);
            pipe_[1] = -1;
            EXPECT_EQ(waitpid(pid_, nullptr, 0), pid_);
        }
    }

  private:
    int pipe_[2] = {-1, -1};
    pid_t pid_ = -1;
};

QByteArray AsciiLock(pid_t pid) {
    char text[16] = {};
    std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(pid));
    return text;
}

// The simulated unit on COM 1, a second one on COM 2, lock files in a
// folder of the test's own.
class PortLeftAsFound : public ::testing::Test {
  protected:
    PortTable Ports() const {
        PortTable table({{1, unit.DevicePath()}, {2, spare.DevicePath()}});
        table.SetLockFolders({locks.path()});
        return table;
    }
    QString LockPath() const { return locks.filePath(LockFile::NameFor(unit.DevicePath())); }
    QByteArray LockContents() const {
        QFile file(LockPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
    QStringList LockFolderEntries() const {
        return QDir(locks.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    void WriteLock(const QByteArray& contents) const {
        QFile file(LockPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(contents), contents.size());
    }

    // The scan lists COM 1 as held and connects to COM 2; choosing COM 1 is
    // refused, and its unit hears nothing.
    void ExpectUnitPortHeld() {
        frmTavo link(Ports(), clock, messages);

        EXPECT_EQ(link.GetCommPorts(), (QStringList{"COM 1", "COM 2"}));
        EXPECT_EQ(link.ComDefault(), 2);
        link.setCommPort(1);

        EXPECT_EQ(messages.texts, QStringList{"COM  1 is in use by another application"});
        EXPECT_EQ(link.CommPort(), 0);
        EXPECT_TRUE(unit.ReceivedCommands().isEmpty());
    }

    SimulatedUnit unit;
    SimulatedUnit spare;
    QTemporaryDir locks;
    TestClock clock;
    RecordingSink messages;
};

TEST_F(PortLeftAsFound, scanLeavesAnotherProgramsLineAsItWas) {
    OtherProgram console(unit.DevicePath());
    console.SetConsoleLine();
    const std::string before = Describe(console.Line());

    frmTavo link(Ports(), clock, messages);
    EXPECT_EQ(link.GetCommPorts(), (QStringList{"COM 1", "COM 2"}));
    EXPECT_EQ(link.ComDefault(), 1);  // the unit answered on the line the scan set

    EXPECT_EQ(Describe(console.Line()), before);
    EXPECT_FALSE(console.Exclusive());
    EXPECT_TRUE(LockFolderEntries().isEmpty());
}

TEST_F(PortLeftAsFound, everyWayOfLettingThePortGoRestoresItsLine) {
    struct Way {
        const char* name;
        std::function<void(std::unique_ptr<frmTavo>&)> letGo;
    };
    const Way ways[] = {
        {"no port chosen", [](auto& link) { link->setCommPort(0); }},
        {"another port chosen", [](auto& link) { link->setCommPort(2); }},
        {"exit", [](auto& link) { link.reset(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        OtherProgram console(unit.DevicePath());
        console.SetConsoleLine();
        const std::string before = Describe(console.Line());
        auto link = std::make_unique<frmTavo>(Ports(), clock, messages);

        link->setCommPort(1);
        ASSERT_TRUE(link->Connect());
        EXPECT_EQ(link->Status(), "Tavo900 connected on COM 1");
        const termios held = console.Line();
        EXPECT_EQ(cfgetospeed(&held), B9600);
        EXPECT_EQ(held.c_lflag & ICANON, 0u);
        EXPECT_TRUE(console.Exclusive());
        way.letGo(link);

        EXPECT_EQ(Describe(console.Line()), before);
        EXPECT_FALSE(console.Exclusive());
    }
}

TEST_F(PortLeftAsFound, connectionWithoutAnswerRestoresTheLineWhenAbandoned) {
    OtherProgram console(unit.DevicePath());
    console.SetConsoleLine();
    const std::string before = Describe(console.Line());
    unit.SetSilent(true);
    frmTavo link(Ports(), clock, messages);

    link.setCommPort(1);
    link.Connect();
    EXPECT_EQ(link.Status(), "Tavo900 not found on COM 1");
    link.setCommPort(0);

    EXPECT_EQ(Describe(console.Line()), before);
}

// Root's open passes exclusive mode by; the port must still count as held.
TEST_F(PortLeftAsFound, portInExclusiveModeIsNotOpenedEvenByRoot) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "an ordinary user's open is refused by the driver itself";
    }
    OtherProgram gps(unit.DevicePath());
    gps.SetConsoleLine();
    gps.SetExclusive();
    const std::string before = Describe(gps.Line());
    ExpectUnitPortHeld();
    EXPECT_TRUE(gps.Exclusive());
    EXPECT_EQ(Describe(gps.Line()), before);
    EXPECT_TRUE(LockFolderEntries().isEmpty());
}

// Another program's lock file, in either form.
struct ForeignLock {
    const char* name;
    bool binary;  // the 4-byte form of older programs
};

void PrintTo(const ForeignLock& lock, std::ostream* out) {
    *out << lock.name;
}

QByteArray LockNaming(pid_t pid, const ForeignLock& form) {
    const std::int32_t number = pid;
    return form.binary ? QByteArray(reinterpret_cast<const char*>(&number), sizeof number)
                       : AsciiLock(pid);
}

class ForeignLockFile : public PortLeftAsFound,
                        public ::testing::WithParamInterface<ForeignLock> {};

TEST_P(ForeignLockFile, namingALiveProcessKeepsThePortOut) {
    ChildProcess modemProgram;
    const QByteArray contents = LockNaming(modemProgram.Pid(), GetParam());
    WriteLock(contents);
    ExpectUnitPortHeld();
    EXPECT_EQ(LockContents(), contents);
}

TEST_P(ForeignLockFile, namingAProcessThatIsGoneIsReplacedByTheProgramsOwn) {
    ChildProcess gone;
    const pid_t pid = gone.Pid();
    gone.Stop();
    WriteLock(LockNaming(pid, GetParam()));
    frmTavo link(Ports(), clock, messages);

    link.setCommPort(1);

    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_EQ(link.CommPort(), 1);
    EXPECT_TRUE(link.Connect());
    EXPECT_EQ(LockContents(), AsciiLock(getpid()));
    link.setCommPort(0);
    EXPECT_TRUE(LockFolderEntries().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Forms, ForeignLockFile,
                         ::testing::Values(ForeignLock{"ascii", false},
                                           ForeignLock{"binary", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortLeftAsFound, ownLockFileLastsWhileThePortIsHeld) {
    auto link = std::make_unique<frmTavo>(Ports(), clock, messages);

    link->setCommPort(1);
    EXPECT_EQ(LockContents(), AsciiLock(getpid()));
    EXPECT_EQ(QFile::permissions(LockPath()) & QFile::ReadOther, QFile::ReadOther);
    EXPECT_EQ(LockFolderEntries(), QStringList{LockFile::NameFor(unit.DevicePath())});

    link->setCommPort(2);
    EXPECT_EQ(LockFolderEntries(), QStringList{LockFile::NameFor(spare.DevicePath())});

    link.reset();
    EXPECT_TRUE(LockFolderEntries().isEmpty());
}

TEST_F(PortLeftAsFound, lockFolderThatCannotBeWrittenLeavesThePortUsable) {
    PortTable table({{1, unit.DevicePath()}});
    table.SetLockFolders({locks.filePath("absent")});
    frmTavo link(table, clock, messages);

    link.setCommPort(1);

    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_TRUE(link.Connect());
    EXPECT_EQ(link.Status(), "Tavo900 connected on COM 1");
}

TEST(LockFileName, isTheDeviceBelowDevWithSlashesAsUnderscores) {
    EXPECT_EQ(LockFile::NameFor("/dev/ttyS0"), "LCK..ttyS0");
    EXPECT_EQ(LockFile::NameFor("/dev/ttyUSB3"), "LCK..ttyUSB3");
    EXPECT_EQ(LockFile::NameFor("/dev/pts/7"), "LCK..pts_7");
    EXPECT_EQ(LockFile::NameFor("/tmp/tavo/ttyACM0"), "LCK..ttyACM0");
}

}  // namespace
