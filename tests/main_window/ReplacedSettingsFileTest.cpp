#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <cerrno>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "WholeFile.h"
#include "WindowHarness.h"
#include "files/FileSizeLimit.h"
#include "main_window/dialogs/frmDisplaySettings.h"
#include "unit_link/frmTavo.h"

namespace {

constexpr uid_t kOtherUser = 4321;
constexpr const char* kAttribute = "user.origin";
const QByteArray kOldBytes =
    "Tavo900v1 Settings\r\nStartSettings 05/05/2026\r\nRBW 3\r\nEndSettings \r\n";

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

struct stat StatOf(const QString& path) {
    struct stat status {};
    ::stat(Native(path).constData(), &status);
    return status;
}

QString Acl(const QString& path) {
    QProcess getfacl;
    getfacl.start("getfacl", {"--omit-header", path});
    getfacl.waitForFinished();
    return QString::fromUtf8(getfacl.readAllStandardOutput());
}

void SetAcl(const QStringList& arguments) {
    ASSERT_EQ(QProcess::execute("setfacl", arguments), 0)
        << "setfacl " << arguments.join(' ').toStdString() << " (scripts/setup installs acl)";
}

// What a file carries apart from its bytes: everything that says who may do
// what with it.
struct Carried {
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    QString acl;
    QByteArray attribute;
    bool operator==(const Carried&) const = default;
};

void PrintTo(const Carried& c, std::ostream* os) {
    *os << "owner " << c.owner << ", group " << c.group << ", mode " << std::oct << c.mode
        << std::dec << ", ACL {" << c.acl.simplified().toStdString() << "}, " << kAttribute << " \""
        << c.attribute.toStdString() << '"';
}

Carried CarriedBy(const QString& path) {
    const struct stat status = StatOf(path);
    char value[64] = {};
    const ssize_t size = ::getxattr(Native(path).constData(), kAttribute, value, sizeof value);
    return {status.st_uid, status.st_gid, status.st_mode & 07777, Acl(path),
            size > 0 ? QByteArray(value, size) : QByteArray()};
}

// What the saved file holds: a whole settings file and nothing more.
void ExpectWholeSettingsFile(const QByteArray& saved) {
    EXPECT_TRUE(saved.startsWith("Tavo900v1 Settings\r\nStartSettings ") &&
                saved.contains("\r\nCentre 145") && saved.endsWith("\r\nEndSettings \r\n"))
        << saved.toStdString();
}

// A user a settings file is saved as: this process's own, and, when this
// process is root, the user nobody too, in a child process, since root is let
// through where an ordinary user is not.
struct Runner {
    const char* name;
    uid_t user;
    gid_t group;
    bool child;
};

std::vector<Runner> Runners() {
    std::vector<Runner> runners{{"this process", ::geteuid(), ::getegid(), false}};
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() == 0 && nobody != nullptr) {
        runners.push_back({"nobody", nobody->pw_uid, nobody->pw_gid, true});
    }
    return runners;
}

void RunAs(const Runner& runner, const std::function<void()>& commands) {
    if (!runner.child) {
        commands();
        return;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(runner.group) != 0 ||
            ::setuid(runner.user) != 0) {
            ::_exit(2);
        }
        commands();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "2: could not become " << runner.name;
}

// A window connected to the simulated unit, whose program folder and old
// settings files belong to the runner. Its two writes of a settings file,
// Save Settings onto "chosen.set" and the exit write of the default file,
// are made as the runner.
class ReplacedSettingsFile : public ::testing::Test {
  protected:
    // An empty folder of the runner's own, with no ACL, and no window yet:
    // a window left from an earlier run would hold the unit's port.
    void ResetFolder(const Runner& runner) {
        h.window.reset();
        ASSERT_TRUE(h.folder.isValid());
        ASSERT_EQ(::chmod(Native(h.folder.path()).constData(), 0755), 0);
        for (const QString& name : FolderEntries()) {
            ASSERT_TRUE(QFile::remove(h.folder.filePath(name)));
        }
        // Where ACLs are supported at all.
        QProcess::execute("setfacl", {"-b", "-k", h.folder.path()});
        ASSERT_EQ(::chown(Native(h.folder.path()).constData(), runner.user, runner.group), 0);
    }
    // A case may have locked the folder.
    void TearDown() override { ::chmod(Native(h.folder.path()).constData(), 0755); }

    QStringList Files() const { return {h.folder.filePath("chosen.set"), h.DefaultSettingsPath()}; }

    static void MakeOldFile(const QString& path, const Runner& runner) {
        WriteFile(path, kOldBytes);
        ASSERT_EQ(::chown(Native(path).constData(), runner.user, runner.group), 0);
        ASSERT_EQ(::chmod(Native(path).constData(), 0640), 0);
    }

    void SaveAndExit(const Runner& runner) { Save(runner, true); }
    void Save(const Runner& runner, bool thenExit) {
        h.Start(PortsWith({{1, unit.DevicePath()}}));
        ASSERT_TRUE(h.window->Tavo().Connected());
        h.prompts.SaveAnswers = {Files().front()};
        RunAs(runner, [this, thenExit] {
            h.window->mnuFileSaveSettings->trigger();
            if (thenExit) {
                h.window->mnuFileExit->trigger();
            }
        });
    }

    QStringList FolderEntries() const {
        return QDir(h.folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }

    SimulatedUnit unit;
    WindowHarness h;
};

// What the temporary folder or this process must allow for a case to be made.
enum class Needs { Nothing, Acl, UserAttributes, Root };

// Why the case cannot be made here; empty when it can.
std::string Unsupported(Needs needs, const QString& folder) {
    const QString probe = QDir(folder).filePath("probe");
    WriteFile(probe, "");
    const auto removeProbe = qScopeGuard([&] { QFile::remove(probe); });
    switch (needs) {
        case Needs::Nothing:
            return {};
        case Needs::Acl: {
            const int status =
                QProcess::execute("setfacl", {"-m", QString("u:%1:r--").arg(kOtherUser), probe});
            EXPECT_GE(status, 0) << "setfacl did not run (scripts/setup installs acl)";
            return status == 0 ? std::string() : "the temporary folder takes no ACLs";
        }
        case Needs::UserAttributes:
            return ::setxattr(Native(probe).constData(), kAttribute, "", 0, 0) == 0 ||
                           errno != ENOTSUP
                       ? std::string()
                       : "the temporary folder takes no user attributes";
        case Needs::Root:
            return ::geteuid() == 0 ? std::string() : "making another user's file needs root";
    }
    return {};
}

struct Case {
    const char* id;
    const char* name;
    // Gives the old file at `path`, of the runner's own, what the case is
    // about.
    std::function<void(const QString& path, const Runner& runner)> make;
    bool inPlaceForRoot;
    bool inPlaceForOthers;
    Needs needs;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

const Case kCases[] = {
    {"AclEntryForAnotherUser", "an ACL entry for another user, the owning group read-only",
     [](const QString& path, const Runner&) {
         SetAcl({"-m", QString("u:%1:rw-").arg(kOtherUser), path});
         const QString acl = Acl(path);
         // The mode's group bits are now the ACL's mask.
         ASSERT_TRUE(acl.contains("\ngroup::r--\n") && acl.contains("\nmask::rw-\n") &&
                     (StatOf(path).st_mode & 07777) == 0660)
             << acl.toStdString();
     },
     false, false, Needs::Acl},
    {"UserAttribute", "a user extended attribute",
     [](const QString& path, const Runner&) {
         ASSERT_EQ(::setxattr(Native(path).constData(), kAttribute, "bench 3", 7, 0), 0)
             << "the temporary folder takes no user attributes";
     },
     false, false, Needs::UserAttributes},
    {"FolderWithDefaultAcl", "a folder whose default ACL a new file would take",
     [](const QString& path, const Runner&) {
         SetAcl({"-d", "-m", QString("u:%1:rwx").arg(kOtherUser), QFileInfo(path).absolutePath()});
     },
     false, false, Needs::Acl},
    // A write by an ordinary user clears them.
    {"SetIdBits", "set-user-id and set-group-id bits",
     [](const QString& path, const Runner&) {
         ASSERT_EQ(::chmod(Native(path).constData(), 06750), 0);
     },
     false, false, Needs::Nothing},
    // The write in place clears them for an ordinary user too.
    {"SetIdBitsWithSecondHardLink", "set-id bits on a file with a second hard link",
     [](const QString& path, const Runner&) {
         ASSERT_EQ(::chmod(Native(path).constData(), 06754), 0);
         ASSERT_EQ(::link(Native(path).constData(), Native(path + "-linked").constData()), 0);
     },
     true, true, Needs::Nothing},
    {"SecondHardLink", "a second hard link",
     [](const QString& path, const Runner&) {
         ASSERT_EQ(::link(Native(path).constData(), Native(path + "-linked").constData()), 0);
     },
     true, true, Needs::Nothing},
    {"SymbolicLink", "a symbolic link to the file",
     [](const QString& path, const Runner&) {
         ASSERT_EQ(::rename(Native(path).constData(), Native(path + "-target").constData()), 0);
         const QByteArray target = Native(QFileInfo(path).fileName() + "-target");
         ASSERT_EQ(::symlink(target.constData(), Native(path).constData()), 0);
     },
     false, false, Needs::Nothing},
    // Only root may give the new file another user's ownership.
    {"OtherUsersGroupWritableFile", "another user's file that the runner's group may write",
     [](const QString& path, const Runner& runner) {
         ASSERT_EQ(::chown(Native(path).constData(), kOtherUser, runner.group), 0);
         ASSERT_EQ(::chmod(Native(path).constData(), 0664), 0);
     },
     false, true, Needs::Root},
};

class ReplacedSettingsFileCase : public ReplacedSettingsFile,
                                 public ::testing::WithParamInterface<Case> {};

// A saved file keeps what the old one carried: its owner and group, its mode,
// its ACL and its extended attributes, so that no one gains or loses access
// by a save. Where a new file cannot carry them, or where the file has further
// names that a new file would leave with the old bytes, the file is written in
// place; a symbolic link stays a link to the file that is written.
TEST_P(ReplacedSettingsFileCase, keepsWhatTheOldFileCarried) {
    const Case& c = GetParam();
    const std::string unsupported = Unsupported(c.needs, h.folder.path());
    if (!unsupported.empty()) {
        GTEST_SKIP() << unsupported;
    }
    for (const Runner& runner : Runners()) {
        SCOPED_TRACE(std::string("as ") + runner.name);
        ResetFolder(runner);
        std::map<QString, Carried> carried;
        std::map<QString, ino_t> inode;
        std::map<QString, bool> symbolic;
        for (const QString& path : Files()) {
            MakeOldFile(path, runner);
            c.make(path, runner);
            carried[path] = CarriedBy(path);
            inode[path] = StatOf(path).st_ino;
            symbolic[path] = QFileInfo(path).isSymLink();
        }
        const QStringList entries = FolderEntries();

        SaveAndExit(runner);

        const bool inPlace = runner.user == 0 ? c.inPlaceForRoot : c.inPlaceForOthers;
        for (const QString& path : Files()) {
            SCOPED_TRACE(QFileInfo(path).fileName().toStdString());
            const QByteArray saved = ReadAll(path);
            ExpectWholeSettingsFile(saved);
            EXPECT_EQ(CarriedBy(path), carried[path]);
            EXPECT_EQ(StatOf(path).st_ino == inode[path], inPlace);
            EXPECT_EQ(QFileInfo(path).isSymLink(), symbolic[path]);
            for (const QString& other : {path + "-linked", path + "-target"}) {
                if (entries.contains(QFileInfo(other).fileName())) {
                    EXPECT_EQ(ReadAll(other), saved) << other.toStdString();
                }
            }
        }
        EXPECT_EQ(FolderEntries(), entries);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplacedSettingsFileCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.id);
                         });

struct Shorter {
    const char* name;
    // Makes the old file at `path` one that is written in place.
    std::function<void(const QString& path)> make;
};

// A save shorter than the old file, written in place, ends at its own length
// under every name of the file: no tail of the old content stays.
TEST_F(ReplacedSettingsFile, shorterSaveInPlaceLeavesNoOldTail) {
    QByteArray longOld = kOldBytes;
    while (longOld.size() < 8000) {
        longOld += "OldTail 0123456789012345678901234567890123456789\r\n";
    }
    const Shorter cases[] = {
        {"a second hard link",
         [](const QString& path) {
             ASSERT_EQ(::link(Native(path).constData(), Native(path + "-linked").constData()), 0);
         }},
        {"a folder that takes no new file",
         [](const QString& path) {
             ASSERT_EQ(::chmod(Native(QFileInfo(path).absolutePath()).constData(), 0555), 0);
         }},
    };
    for (const Runner& runner : Runners()) {
        for (const Shorter& c : cases) {
            SCOPED_TRACE(std::string("as ") + runner.name + ", " + c.name);
            ResetFolder(runner);
            const QString path = Files().front();
            MakeOldFile(path, runner);
            WriteFile(path, longOld);
            c.make(path);
            const ino_t inode = StatOf(path).st_ino;

            Save(runner, false);

            const QByteArray saved = ReadAll(path);
            ExpectWholeSettingsFile(saved);
            EXPECT_FALSE(saved.contains("OldTail"));
            EXPECT_EQ(StatOf(path).st_ino, inode);
            if (QFileInfo::exists(path + "-linked")) {
                EXPECT_EQ(ReadAll(path + "-linked"), saved);
            }
        }
    }
}

// A loop of symbolic links in a settings file's place is refused, as cp
// refuses it: the links stay, and nothing is written.
TEST_F(ReplacedSettingsFile, linkLoopIsRefusedAndStays) {
    const Runner self = Runners().front();
    ResetFolder(self);
    for (const QString& path : Files()) {
        ASSERT_EQ(::symlink(Native(QFileInfo(path).fileName() + "-loop").constData(),
                            Native(path).constData()),
                  0);
        ASSERT_EQ(::symlink(Native(QFileInfo(path).fileName()).constData(),
                            Native(path + "-loop").constData()),
                  0);
    }
    const QStringList entries = FolderEntries();

    SaveAndExit(self);

    for (const QString& path : Files()) {
        SCOPED_TRACE(QFileInfo(path).fileName().toStdString());
        EXPECT_EQ(QFileInfo(path).symLinkTarget(), path + "-loop");
        EXPECT_EQ(QFileInfo(path + "-loop").symLinkTarget(), path);
    }
    EXPECT_EQ(FolderEntries(), entries);
}

// A default settings file that its owner may write but not read cannot be
// kept line by line, so the exit leaves it as it is. Root reads anything, so
// this is a case for an ordinary user.
TEST_F(ReplacedSettingsFile, writeOnlyDefaultFileStaysAtExit) {
    const std::vector<Runner> runners = Runners();
    if (runners.size() < 2) {
        GTEST_SKIP() << "needs root to run as an ordinary user";
    }
    const Runner& nobody = runners.back();
    ResetFolder(nobody);
    const QString path = h.DefaultSettingsPath();
    MakeOldFile(path, nobody);
    ASSERT_EQ(::chmod(Native(path).constData(), 0200), 0);
    const ino_t inode = StatOf(path).st_ino;
    h.Start(PortTable());
    // A display change, which the exit would otherwise write.
    h.OnModal = [this](QDialog&) {
        h.window->DisplaySettings().findChild<QComboBox*>("cboPalette")->setCurrentIndex(0);
    };
    h.window->mnuSettingsDisplay->trigger();
    h.OnModal = nullptr;

    RunAs(nobody, [this] { h.window->mnuFileExit->trigger(); });

    EXPECT_EQ(ReadAll(path), kOldBytes);
    EXPECT_EQ(StatOf(path).st_ino, inode);
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0200u);
    EXPECT_EQ(FolderEntries(), QStringList({"Tavo900.set"}));
}

// A write in place cannot be atomic; one that fails midway (here at a
// file-size limit, after the first bytes went out) puts back the old bytes
// and the old length, for every name of the file.
TEST_F(ReplacedSettingsFile, failedWriteInPlacePutsTheOldBytesBack) {
    const Runner self = Runners().front();
    ResetFolder(self);
    for (const QString& path : Files()) {
        MakeOldFile(path, self);
        ASSERT_EQ(::link(Native(path).constData(), Native(path + "-linked").constData()), 0);
    }
    {
        const FileSizeLimit limit(static_cast<rlim_t>(kOldBytes.size()) + 10);
        SaveAndExit(self);
    }
    for (const QString& path : Files()) {
        SCOPED_TRACE(QFileInfo(path).fileName().toStdString());
        EXPECT_EQ(ReadAll(path), kOldBytes);
        EXPECT_EQ(ReadAll(path + "-linked"), kOldBytes);
        EXPECT_EQ(StatOf(path).st_nlink, 2u);
    }
}

}  // namespace
