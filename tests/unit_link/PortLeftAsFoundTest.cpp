/*
 * Checks that taking and releasing a port leaves other users' state as it was: the terminal
 * settings and exclusive mode of a device someone else has open, and lock files named by
 * LockFile::NameFor in a folder of the test's own. Helpers give a second open descriptor without a
 * lock (OtherProgram), a process whose number is live and then gone (ChildProcess), capture of
 * standard error, and a way to run code as the nobody user. Lock files are checked in the ASCII
 * form, a ten-wide right-aligned number and a newline, and in the 4-byte binary form.
 */
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "DeviceInput.h"
#include "LinkFixture.h"
#include "TestClock.h"
#include "unit_link/LockFile.h"
#include "unit_link/SerialPort.h"
#include "unit_simulator/PseudoTerminal.h"

namespace {

// Another program that has the device open without taking its lock, as a
// console, a GPS daemon or a modem program may.
class OtherProgram {
  public:
    // Only the terminal settings and exclusive mode show this descriptor, since no flock is taken
    // on it.
    explicit OtherProgram(const QString& path)
        : fd_(open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {
        EXPECT_GE(fd_, 0);
    }
    ~OtherProgram() { close(fd_); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // 115200 baud, 8N1, no handshake, canonical with echo: a login console.
    void SetConsoleLine() {
        // The line starts from its current settings; the changes make speed and canonical mode
        // differ from what the link sets (9600, non-canonical), so a missing restore is visible.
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
    // After TIOCEXCL, further opens fail with EBUSY for anyone but root.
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
    // Flags are written in hex, speeds as returned by cfget*speed, and each control character as a
    // number, so two descriptions are equal only if every field is.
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
    // The child blocks reading the pipe until the parent's write end closes; read then returns 0
    // and the child exits.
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
    // Closing the write end lets the child exit, and waitpid reaps it so no zombie keeps the
    // number in use. pipe_[1] set to -1 makes a second Stop, as from the destructor, do nothing.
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

// What is written to standard error while it lives.
class StandardErrorCapture {
  public:
    // stderr is flushed first so output buffered before the capture goes to the real standard
    // error.
    StandardErrorCapture() {
        EXPECT_TRUE(file_.open());
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        dup2(file_.handle(), STDERR_FILENO);
    }
    ~StandardErrorCapture() { Stop(); }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    // Capture ends before reading, so anything written afterwards is not in the text.
    QString Text() {
        Stop();
        file_.seek(0);
        return QString::fromLocal8Bit(file_.readAll());
    }

  private:
    void Stop() {
        if (saved_ >= 0) {
            // Flushed before restoring so text still buffered reaches the file.
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
        }
    }

    QTemporaryFile file_;
    int saved_ = -1;
};

// Runs `body` in a child process as an ordinary user (nobody, when the tests
// run as root, which may read and write anything and signal any process) and
// gives its exit status; 255 when it could not become nobody.
int AsOrdinaryUser(const std::function<int()>& body) {
    // When root, supplementary groups are dropped, then the group, then the user; this order is
    // needed because after setuid the process may no longer change groups. When not root, body
    // runs as the current user. The result is -1 if the child did not exit normally.
    const passwd* nobody = getpwnam("nobody");
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (nobody == nullptr || setgroups(0, nullptr) != 0 ||
                               setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)) {
            _exit(255);
        }
        _exit(body());
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Lets nobody open the device and look into `folder` (write into it too
// when `writable`).
void OpenToNobody(const QString& device, const QString& folder, bool writable) {
    // When root, the device goes to nobody with its group unchanged. 01777 makes the folder
    // writable by all with the sticky bit; 0555 allows only reading and searching.
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(QFile::encodeName(device).constData(), nobody->pw_uid, -1), 0);
    }
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), writable ? 01777 : 0555), 0);
}

QByteArray AsciiLock(pid_t pid) {
    // "%10d\n" is eleven characters, so it fits in 16 with the terminating NUL.
    char text[16] = {};
    std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(pid));
    return text;
}

// The simulated unit on COM 1, a second one on COM 2, lock files in a
// folder of the test's own.
class PortLeftAsFound : public ::testing::Test {
  protected:
    // Points LockFile at the test's own folder, so no system lock folder is touched; TearDown
    // empties the list again.
    void SetUp() override { LockFile::SetFolders({locks.path()}); }
    void TearDown() override { LockFile::SetFolders({}); }

    PortTable Ports() const { return PortTable({{1, unit.DevicePath()}, {2, spare.DevicePath()}}); }
    QString LockPath() const { return locks.filePath(LockFile::NameFor(unit.DevicePath())); }
    // "(none)" stands for a missing file, so a failing comparison says so in readable text.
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
        // The default 2 means the scan passed over COM 1 and found the spare.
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
    // The scan set its own line on COM 1 and the unit answered there, yet afterwards the console's
    // settings, exclusive mode and the lock folder must be exactly as before.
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
    // The port is given up by choosing no port, by choosing another, or by destroying the link.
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
        // While the link holds the port the line really differs from before (9600, non-canonical,
        // exclusive), so the restore checked below does something.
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
    // The unit never answers, so Connect fails, yet the port stays open until setCommPort(0),
    // which must still restore the line.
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
    // Root's open succeeds in exclusive mode, so the link must ask TIOCGEXCL itself; as an
    // ordinary user the open fails anyway and the case proves nothing.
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

// Lets gtest print the form's name in failure messages.
void PrintTo(const ForeignLock& lock, std::ostream* out) {
    *out << lock.name;
}

QByteArray LockNaming(pid_t pid, const ForeignLock& form) {
    // The binary form is the number as 32 bits in host byte order, four bytes with no newline.
    const std::int32_t number = pid;
    return form.binary ? QByteArray(reinterpret_cast<const char*>(&number), sizeof number)
                       : AsciiLock(pid);
}

class ForeignLockFile : public PortLeftAsFound,
                        public ::testing::WithParamInterface<ForeignLock> {};

TEST_P(ForeignLockFile, namingALiveProcessKeepsThePortOut) {
    ChildProcess modemProgram;
    // The lock names a live child, so the port stays out and the file must be left exactly as
    // written.
    const QByteArray contents = LockNaming(modemProgram.Pid(), GetParam());
    WriteLock(contents);
    ExpectUnitPortHeld();
    EXPECT_EQ(LockContents(), contents);
}

TEST_P(ForeignLockFile, namingAProcessThatIsGoneIsReplacedByTheProgramsOwn) {
    ChildProcess gone;
    const pid_t pid = gone.Pid();
    // Stopped and reaped before the lock is written, so the lock names a process that no longer
    // exists.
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

// A process that died before this one started may have had its number.
TEST_P(ForeignLockFile, namingThisProcessIsTakenOverAsLeftByAProcessThatIsGone) {
    // Written while this process holds nothing. The link must replace the file with a new one (a
    // new inode) rather than reuse it, and remove it on release.
    WriteLock(LockNaming(getpid(), GetParam()));
    struct stat left {};
    ASSERT_EQ(lstat(QFile::encodeName(LockPath()).constData(), &left), 0);
    frmTavo link(Ports(), clock, messages);

    link.setCommPort(1);

    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_EQ(link.CommPort(), 1);
    EXPECT_EQ(LockContents(), AsciiLock(getpid()));
    struct stat taken {};
    ASSERT_EQ(lstat(QFile::encodeName(LockPath()).constData(), &taken), 0);
    EXPECT_NE(taken.st_ino, left.st_ino);
    link.setCommPort(0);
    EXPECT_TRUE(LockFolderEntries().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Forms, ForeignLockFile,
                         ::testing::Values(ForeignLock{"ascii", false},
                                           ForeignLock{"binary", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortLeftAsFound, ownLockFileLastsWhileThePortIsHeld) {
    // The own lock is readable by others, there is one lock for the port held at the time, and
    // destroying the link removes it as choosing no port does.
    auto link = std::make_unique<frmTavo>(Ports(), clock, messages);

    link->setCommPort(1);
    EXPECT_EQ(LockContents(), AsciiLock(getpid()));
    EXPECT_EQ(QFile::permissions(LockPath()) & QFile::ReadOther, QFile::ReadOther);
    EXPECT_EQ(LockFolderEntries(), QStringList{LockFile::NameFor(unit.DevicePath())});

    link->setCommPort(2);
    EXPECT_EQ(LockFolderEntries(), QStringList{LockFile::NameFor(spare.DevicePath())});
    link->setCommPort(0);
    EXPECT_TRUE(LockFolderEntries().isEmpty());

    link->setCommPort(1);
    link.reset();
    EXPECT_TRUE(LockFolderEntries().isEmpty());
}

TEST_F(PortLeftAsFound, releaseLeavesALockFileThatNamesAnotherProcess) {
    ChildProcess other;
    frmTavo link(Ports(), clock, messages);
    link.setCommPort(1);
    ASSERT_EQ(LockContents(), AsciiLock(getpid()));

    // Rewritten under the link to name another live process; release must not remove it.
    WriteLock(AsciiLock(other.Pid()));
    link.setCommPort(0);

    EXPECT_EQ(LockContents(), AsciiLock(other.Pid()));
}

// Only the very file linked at Take goes: one put in its place (by `cp`, or
// an editor that writes a new file) may say the same and is still not ours.
TEST_F(PortLeftAsFound, releaseLeavesALockFileThatNamesThisProcessButIsNotTheOneItLinked) {
    frmTavo link(Ports(), clock, messages);
    link.setCommPort(1);
    ASSERT_EQ(LockContents(), AsciiLock(getpid()));

    const QString replacement = locks.filePath(QStringLiteral("replacement"));
    {
        QFile file(replacement);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(AsciiLock(getpid())), AsciiLock(getpid()).size());
    }
    // rename puts a new file with the same contents in place of the linked one, so only the inode
    // tells the two apart.
    ASSERT_EQ(rename(QFile::encodeName(replacement).constData(),
                     QFile::encodeName(LockPath()).constData()),
              0);
    link.setCommPort(0);

    EXPECT_EQ(LockContents(), AsciiLock(getpid()));
    EXPECT_EQ(LockFolderEntries(), QStringList{LockFile::NameFor(unit.DevicePath())});
}

// Anyone may put anything in a lock folder. What cannot be judged keeps the
// port out, and the user learns which file to remove.
TEST_F(PortLeftAsFound, lockFileThatCannotBeJudgedKeepsThePortOutAndIsNamed) {
    // Another program's serial device, with bytes waiting for that program.
    PseudoTerminal otherDevice;
    const QByteArray theirs = "for the other program\n";
    // Bytes left waiting on another device; the final check shows that no lock check read from the
    // device a symlink points to.
    ASSERT_EQ(SendToLink(otherDevice, theirs.constData(), theirs.size()), theirs.size());
    const QByteArray lock = QFile::encodeName(LockPath());
    const struct {
        const char* name;
        std::function<void()> make;
    } locks[] = {
        {"link to a device",
         [&] {
             ASSERT_EQ(
                 symlink(QFile::encodeName(otherDevice.SlavePath()).constData(), lock.constData()),
                 0);
         }},
        {"empty file", [&] { WriteLock(""); }},
        {"garbage", [&] { WriteLock("modem\n"); }},
        {"number out of range", [&] { WriteLock("4294999999\n"); }},
        // Last: a read that blocks shows the faults above first.
        {"named pipe", [&] { ASSERT_EQ(mkfifo(lock.constData(), 0644), 0); }},
    };
    // For each kind the port must stay out, standard error must name the lock path, and the inode
    // must be unchanged. The file is then unlinked so the next kind starts clean.
    for (const auto& kind : locks) {
        SCOPED_TRACE(kind.name);
        kind.make();
        struct stat before {};
        ASSERT_EQ(lstat(lock.constData(), &before), 0);
        StandardErrorCapture standardError;
        messages.texts.clear();

        ExpectUnitPortHeld();

        const QString said = standardError.Text();
        EXPECT_TRUE(said.contains(LockPath())) << said.toStdString();
        struct stat after {};
        ASSERT_EQ(lstat(lock.constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        ASSERT_EQ(unlink(lock.constData()), 0);
    }
    EXPECT_EQ(InputWaiting(otherDevice), theirs.size());
}

// kill(1, 0) tells an ordinary user EPERM: the process is there, it is only
// someone else's.
TEST_F(PortLeftAsFound, lockOfARootProcessKeepsThePortOutForAnOrdinaryUser) {
    WriteLock(AsciiLock(1));
    // The file is readable by nobody and the folder writable, so only the process check, which
    // gives EPERM for pid 1, can keep the port out.
    ASSERT_EQ(chmod(QFile::encodeName(LockPath()).constData(), 0644), 0);
    OpenToNobody(unit.DevicePath(), locks.path(), true);

    const int status = AsOrdinaryUser([&] {
        SerialPort port;
        return port.Open(unit.DevicePath()).Status == SerialPort::OpenStatus::Held ? 0 : 1;
    });

    EXPECT_EQ(status, 0) << "1: opened, 255: could not become nobody";
    EXPECT_EQ(LockContents(), AsciiLock(1));
}

TEST_F(PortLeftAsFound, lockFolderThatIsReadOnlyLeavesThePortUsableWithoutALock) {
    // With the folder at 0555 nobody cannot create a lock, and the open must still succeed without
    // one.
    OpenToNobody(unit.DevicePath(), locks.path(), false);

    const int status = AsOrdinaryUser([&] {
        SerialPort port;
        return port.Open(unit.DevicePath()).Status == SerialPort::OpenStatus::Opened ? 0 : 1;
    });

    EXPECT_EQ(status, 0) << "1: not opened, 255: could not become nobody";
    EXPECT_TRUE(LockFolderEntries().isEmpty());
}

// Programs that find the same stale lock at once: exactly one of them gets
// the port.
TEST_F(PortLeftAsFound, staleLockIsTakenOverByOneOfSeveralAtOnce) {
    // Each of 20 rounds writes a stale lock and forks six contenders that block on the start pipe;
    // closing its write end releases them all at once. Each reports '1' or '0', then pauses so a
    // winner's LockFile stays alive while the others try.
    constexpr int kContenders = 6;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        ChildProcess gone;
        const pid_t pid = gone.Pid();
        gone.Stop();
        WriteLock(AsciiLock(pid));
        int start[2];
        int results[2];
        ASSERT_EQ(pipe(start), 0);
        ASSERT_EQ(pipe(results), 0);
        std::vector<pid_t> contenders;
        for (int i = 0; i < kContenders; ++i) {
            const pid_t child = fork();
            if (child == 0) {
                close(start[1]);
                char byte = 0;
                [[maybe_unused]] ssize_t n = read(start[0], &byte, 1);
                LockFile lock;
                byte = lock.Take(unit.DevicePath()) ? '1' : '0';
                n = write(results[1], &byte, 1);
                // Held until every contender has tried: the parent ends us.
                pause();
                _exit(0);
            }
            contenders.push_back(child);
        }
        close(start[0]);
        close(start[1]);  // all go
        // The parent's write end is closed so that read returns end-of-file if every contender
        // dies without answering.
        close(results[1]);
        QByteArray answers;
        char byte = 0;
        while (answers.size() < kContenders && read(results[0], &byte, 1) == 1) {
            answers += byte;
        }
        close(results[0]);
        for (const pid_t child : contenders) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        EXPECT_EQ(answers.count('1'), 1) << answers.constData();
        QFile::remove(LockPath());
    }
}

TEST_F(PortLeftAsFound, lockFolderThatCannotBeWrittenLeavesThePortUsable) {
    // A folder that does not exist: no message, and the port still opens and connects.
    LockFile::SetFolders({locks.filePath("absent")});
    frmTavo link(Ports(), clock, messages);

    link.setCommPort(1);

    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_TRUE(link.Connect());
    EXPECT_EQ(link.Status(), "Tavo900 connected on COM 1");
}

// Under /dev the path below /dev is kept with slashes as underscores; outside /dev only the last
// component is used.
TEST(LockFileName, isTheDeviceBelowDevWithSlashesAsUnderscores) {
    EXPECT_EQ(LockFile::NameFor("/dev/ttyS0"), "LCK..ttyS0");
    EXPECT_EQ(LockFile::NameFor("/dev/ttyUSB3"), "LCK..ttyUSB3");
    EXPECT_EQ(LockFile::NameFor("/dev/pts/7"), "LCK..pts_7");
    EXPECT_EQ(LockFile::NameFor("/tmp/tavo/ttyACM0"), "LCK..ttyACM0");
}

}  // namespace
