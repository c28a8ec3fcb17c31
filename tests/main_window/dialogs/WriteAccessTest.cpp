#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "main_window/files/WriteAccess.h"

namespace {

// Files and folders of given modes, owners and ACLs in a folder that every
// user may search.
class WriteAccessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "making files of other users needs root";
        }
        const passwd* user = ::getpwnam("nobody");
        ASSERT_NE(user, nullptr);
        nobody_ = user->pw_uid;
        nobodyGroup_ = user->pw_gid;
        ASSERT_TRUE(folder_.isValid());
        ASSERT_EQ(::chmod(Native(folder_.path()), 0755), 0);
    }

    QString Path(const QString& name) const { return QDir(folder_.path()).filePath(name); }
    static QByteArray Native(const QString& path) { return QFile::encodeName(path); }

    QString File(const QString& name, mode_t mode, uid_t owner = 0) {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        return Own(Path(name), mode, owner);
    }
    QString Folder(const QString& name, mode_t mode, uid_t owner = 0) {
        EXPECT_TRUE(QDir(folder_.path()).mkdir(name));
        return Own(Path(name), mode, owner);
    }
    static QString Own(const QString& path, mode_t mode, uid_t owner) {
        EXPECT_EQ(::chown(Native(path), owner, static_cast<gid_t>(-1)), 0);
        EXPECT_EQ(::chmod(Native(path), mode), 0);
        return path;
    }
    // An ACL entry for the user nobody, as in "rw-".
    static void Grant(const QString& path, const char* rights) {
        ASSERT_EQ(QProcess::execute("setfacl", {"-m", QStringLiteral("u:nobody:") + rights, path}),
                  0)
            << "setfacl failed on " << path.toStdString() << " (scripts/setup installs acl)";
    }

    // PermitsWriting for each path, asked by a child process that has become
    // nobody; the answers come back as the bits of its exit status.
    std::vector<bool> AsNobody(const QStringList& paths) const {
        EXPECT_LE(paths.size(), 7);
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(nobodyGroup_) != 0 ||
                ::setuid(nobody_) != 0) {
                ::_exit(255);
            }
            int answers = 0;
            for (int i = 0; i < paths.size(); ++i) {
                answers |= PermitsWriting(QFileInfo(paths[i])) ? 1 << i : 0;
            }
            ::_exit(answers);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_NE(WEXITSTATUS(status), 255) << "could not become nobody";
        std::vector<bool> answers;
        for (int i = 0; i < paths.size(); ++i) {
            answers.push_back((WEXITSTATUS(status) & (1 << i)) != 0);
        }
        return answers;
    }

    uid_t nobody_ = 0;
    gid_t nobodyGroup_ = 0;

  private:
    QTemporaryDir folder_;
};

// The system's answer decides for an ordinary user, both where an ACL grants
// what the permission bits do not and where it takes away what they give.
TEST_F(WriteAccessTest, ordinaryUserGetsTheSystemsAnswer) {
    const QString grantedFile = File("granted.set", 0600);
    Grant(grantedFile, "rw-");
    const QString grantedFolder = Folder("granted", 0700);
    Grant(grantedFolder, "rwx");
    const QString deniedFile = File("denied.set", 0666);
    Grant(deniedFile, "r--");
    const QString searchOnly = Folder("search-only", 0700);
    Grant(searchOnly, "-wx");
    const QString listOnly = Folder("list-only", 0700);
    Grant(listOnly, "rw-");

    const QStringList paths = {grantedFile,
                               grantedFolder,
                               File("own.set", 0600, nobody_),
                               deniedFile,
                               File("others.set", 0644),
                               searchOnly,
                               listOnly};
    // Creating needs writing and searching; reading the folder does not count.
    EXPECT_EQ(AsNobody(paths), std::vector<bool>({true, true, true, false, false, true, false}));
}

// Root passes every check, so the bits decide: a write bit for anyone lets
// root write, whoever owns the file or folder.
TEST_F(WriteAccessTest, rootIsRefusedOnlyWhatHasNoWriteBitForAnyone) {
    struct Case {
        QString path;
        bool permitted;
    };
    const Case cases[] = {
        {File("others-644.set", 0644, nobody_), true},
        {File("others-600.set", 0600, nobody_), true},
        {File("group-464.set", 0464, nobody_), true},
        {File("read-only.set", 0444), false},
        {File("nothing.set", 0), false},
        {Folder("others-755", 0755, nobody_), true},
        {Folder("read-only", 0555), false},
        {Path("missing.set"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PermitsWriting(QFileInfo(c.path)), c.permitted) << c.path.toStdString();
    }
}

}  // namespace
