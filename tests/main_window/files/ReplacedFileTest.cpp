#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <functional>
#include <ostream>

#include "FileSizeLimit.h"
#include "FilesFixture.h"

namespace {

constexpr uid_t kOtherUser = 4321;
constexpr const char* kAttribute = "user.origin";
const QByteArray kOldBytes = "Tavo900v1 Settings\r\nStartSettings 05/05/2026\r\nRBW 3\r\n";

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

// The user a settings file is saved as: this process's own, or, when this
// process is root, the user nobody in a child process, since root is let
// through where an ordinary user is not.
struct Runner {
    const char* name;
    uid_t user;
    gid_t group;
    bool child;
};

class ReplacedFileTest : public FilesFixture {
  protected:
    // The exit write and Save Settings, each onto its own file name.
    struct Write {
        const char* name;
        QString file;
        std::function<void()> run;
    };

    std::vector<Write> Writes() {
        return {{"exit write", "Tavo900.set", [this] { files->SaveDefaultSettings(); }},
                {"Save Settings", "chosen.set", [this] {
                     dialog.answers = {PathOf("chosen.set")};
                     files->mnuFileSaveSettings_Click();
                 }}};
    }

    std::vector<Runner> Runners() const {
        std::vector<Runner> runners{{"this process", ::geteuid(), ::getegid(), false}};
        const passwd* nobody = ::getpwnam("nobody");
        if (::geteuid() == 0 && nobody != nullptr) {
            runners.push_back({"nobody", nobody->pw_uid, nobody->pw_gid, true});
        }
        return runners;
    }

    // An empty folder of the runner's own, with no ACL.
    void ResetFolder(const Runner& runner) {
        QDir dir(folder.path());
        for (const QString& name :
             dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            ASSERT_TRUE(dir.remove(name));
        }
        SetAcl({"-b", "-k", folder.path()});
        ASSERT_EQ(::chown(Native(folder.path()).constData(), runner.user, runner.group), 0);
        ASSERT_EQ(::chmod(Native(folder.path()).constData(), 0755), 0);
    }

    // An old file of the runner's own.
    void MakeOldFile(const QString& path, const Runner& runner) {
        WriteFile(path, kOldBytes);
        ASSERT_EQ(::chown(Native(path).constData(), runner.user, runner.group), 0);
        ASSERT_EQ(::chmod(Native(path).constData(), 0640), 0);
    }

    static void Run(const Runner& runner, const std::function<void()>& write) {
        if (!runner.child) {
            write();
            return;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(runner.group) != 0 ||
                ::setuid(runner.user) != 0) {
                ::_exit(2);
            }
            write();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << "2: could not become " << runner.name;
    }

    QStringList FolderEntries() const {
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }
};

// A saved file keeps what the old one carried: its owner and group, its mode,
// its ACL and its extended attributes, so that no one gains or loses access
// by a save. Where a new file cannot carry them, or where the file has further
// names that a new file would leave with the old bytes, the file is written in
// place; a symbolic link stays a link to the file that is written.
TEST_F(ReplacedFileTest, savedFileKeepsWhatTheOldOneCarried) {
    struct Case {
        const char* name;
        // Gives the old file at `path`, of the runner's own, what the case is
        // about.
        std::function<void(const QString& path, const Runner& runner)> make;
        bool inPlaceForRoot;
        bool inPlaceForOthers;
        bool needsRoot;
    };
    const Case cases[] = {
        {"an ACL entry for another user, the owning group read-only",
         [](const QString& path, const Runner&) {
             SetAcl({"-m", QString("u:%1:rw-").arg(kOtherUser), path});
             const QString acl = Acl(path);
             // The mode's group bits are now the ACL's mask.
             ASSERT_TRUE(acl.contains("\ngroup::r--\n") && acl.contains("\nmask::rw-\n") &&
                         (StatOf(path).st_mode & 07777) == 0660)
                 << acl.toStdString();
         },
         false, false, false},
        {"a user extended attribute",
         [](const QString& path, const Runner&) {
             ASSERT_EQ(::setxattr(Native(path).constData(), kAttribute, "bench 3", 7, 0), 0)
                 << "the temporary folder takes no user attributes";
         },
         false, false, false},
        {"a folder whose default ACL a new file would take",
         [this](const QString&, const Runner&) {
             SetAcl({"-d", "-m", QString("u:%1:rwx").arg(kOtherUser), folder.path()});
         },
         false, false, false},
        // A write by an ordinary user clears them.
        {"set-user-id and set-group-id bits",
         [](const QString& path, const Runner&) {
             ASSERT_EQ(::chmod(Native(path).constData(), 06750), 0);
         },
         false, false, false},
        {"a second hard link",
         [this](const QString& path, const Runner&) {
             ASSERT_EQ(::link(Native(path).constData(), Native(PathOf("linked.set")).constData()),
                       0);
         },
         true, true, false},
        {"a symbolic link to the file",
         [this](const QString& path, const Runner&) {
             const QString target = PathOf("target.set");
             ASSERT_EQ(::rename(Native(path).constData(), Native(target).constData()), 0);
             ASSERT_EQ(::symlink("target.set", Native(path).constData()), 0);
         },
         false, false, false},
        // Only root may give the new file another user's ownership.
        {"another user's file that the runner's group may write",
         [](const QString& path, const Runner& runner) {
             ASSERT_EQ(::chown(Native(path).constData(), kOtherUser, runner.group), 0);
             ASSERT_EQ(::chmod(Native(path).constData(), 0664), 0);
         },
         false, true, true},
    };
    for (const Runner& runner : Runners()) {
        for (const Case& c : cases) {
            if (c.needsRoot && ::geteuid() != 0) {
                continue;
            }
            for (const Write& write : Writes()) {
                SCOPED_TRACE(std::string(c.name) + ", " + write.name + ", as " + runner.name);
                ResetFolder(runner);
                const QString path = PathOf(write.file);
                MakeOldFile(path, runner);
                c.make(path, runner);
                const bool symbolic = QFileInfo(path).isSymLink();
                const Carried before = CarriedBy(path);
                const ino_t inode = StatOf(path).st_ino;
                const QStringList entries = FolderEntries();

                Run(runner, write.run);

                const QByteArray saved = ReadFile(path);
                EXPECT_TRUE(saved.startsWith("Tavo900v1 Settings\r\nStartSettings ") &&
                            saved.endsWith("\r\nEndSettings \r\n"))
                    << saved.toStdString();
                EXPECT_EQ(CarriedBy(path), before);
                const bool inPlace = runner.user == 0 ? c.inPlaceForRoot : c.inPlaceForOthers;
                EXPECT_EQ(StatOf(path).st_ino == inode, inPlace);
                EXPECT_EQ(QFileInfo(path).isSymLink(), symbolic);
                for (const QString other : {"linked.set", "target.set"}) {
                    if (entries.contains(other)) {
                        EXPECT_EQ(ReadFile(PathOf(other)), saved) << other.toStdString();
                    }
                }
                EXPECT_EQ(FolderEntries(), entries);
            }
        }
    }
}

// A write in place cannot be atomic; one that fails midway (here at a
// file-size limit, after the first bytes went out) puts back the old bytes
// and the old length, for every name of the file.
TEST_F(ReplacedFileTest, failedWriteInPlacePutsTheOldBytesBack) {
    for (const Write& write : Writes()) {
        SCOPED_TRACE(write.name);
        const Runner self = Runners().front();
        ResetFolder(self);
        const QString path = PathOf(write.file);
        MakeOldFile(path, self);
        ASSERT_EQ(::link(Native(path).constData(), Native(PathOf("linked.set")).constData()), 0);
        {
            const FileSizeLimit limit(static_cast<rlim_t>(kOldBytes.size()) + 10);
            write.run();
        }
        EXPECT_EQ(ReadFile(path), kOldBytes);
        EXPECT_EQ(ReadFile(PathOf("linked.set")), kOldBytes);
        EXPECT_EQ(StatOf(path).st_nlink, 2u);
    }
}

}  // namespace
