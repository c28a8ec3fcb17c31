#include "unit_link/LockFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

QStringList& FolderList() {
    static QStringList folders;
    return folders;
}

// What a lock file says, read without trusting it.
struct Reading {
    enum class Kind { Absent, Unjudged, Names } kind = Kind::Absent;
    QString fault;  // why an unjudged one cannot be judged
    pid_t pid = 0;
    dev_t device = 0;
    ino_t inode = 0;
};

Reading Unjudged(const QString& fault) {
    Reading reading;
    reading.kind = Reading::Kind::Unjudged;
    reading.fault = fault;
    return reading;
}

// "      1234\n" as written today; the 4-byte binary form of older programs
// is read too (a process number's high byte is always 0). A number that
// does not fit a process id names no process rather than another one.
Reading ParsePid(const QByteArray& bytes) {
    if (bytes.isEmpty()) {
        return Unjudged(QStringLiteral("is empty"));
    }
    const QString outOfRange = QStringLiteral("holds a process number out of range");
    if (bytes.size() == sizeof(std::int32_t) && bytes.back() == '\0') {
        std::int32_t binary = 0;
        std::memcpy(&binary, bytes.constData(), sizeof binary);
        if (binary <= 0) {
            return Unjudged(outOfRange);
        }
        Reading reading;
        reading.kind = Reading::Kind::Names;
        reading.pid = binary;
        return reading;
    }
    const QByteArray text = bytes.trimmed();
    constexpr std::int64_t kLargest = std::numeric_limits<pid_t>::max();
    std::int64_t pid = 0;
    qsizetype digits = 0;
    for (; digits < text.size() && text[digits] >= '0' && text[digits] <= '9'; ++digits) {
        pid = pid * 10 + (text[digits] - '0');
        if (pid > kLargest) {
            return Unjudged(outOfRange);
        }
    }
    if (digits == 0) {
        return Unjudged(QStringLiteral("holds no process number"));
    }
    if (pid == 0) {
        return Unjudged(outOfRange);
    }
    Reading reading;
    reading.kind = Reading::Kind::Names;
    reading.pid = static_cast<pid_t>(pid);
    return reading;
}

// Anyone may put anything in a lock folder: a pipe would block the read
// for ever, a link could lead to another program's device and swallow its
// bytes. Only a regular file is opened, and the open itself can neither
// follow a link, nor wait, nor adopt a terminal, should the file change
// between the look and the open.
Reading Read(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat seen {};
    if (::lstat(name.constData(), &seen) != 0) {
        const int error = errno;
        return error == ENOENT ? Reading{}
                               : Unjudged(QStringLiteral("cannot be examined (%1)")
                                              .arg(QString::fromLocal8Bit(std::strerror(error))));
    }
    if (S_ISLNK(seen.st_mode)) {
        return Unjudged(QStringLiteral("is a symbolic link"));
    }
    if (!S_ISREG(seen.st_mode)) {
        return Unjudged(QStringLiteral("is not a regular file"));
    }
    const int fd =
        ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) {
            return {};
        }
        return error == ELOOP ? Unjudged(QStringLiteral("is a symbolic link"))
                              : Unjudged(QStringLiteral("cannot be read (%1)")
                                             .arg(QString::fromLocal8Bit(std::strerror(error))));
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return Unjudged(QStringLiteral("is not a regular file"));
    }
    char buffer[64];
    ssize_t n = -1;
    do {
        n = ::read(fd, buffer, sizeof buffer);
    } while (n < 0 && errno == EINTR);
    const int error = errno;
    ::close(fd);
    Reading reading = n < 0 ? Unjudged(QStringLiteral("cannot be read (%1)")
                                           .arg(QString::fromLocal8Bit(std::strerror(error))))
                            : ParsePid(QByteArray(buffer, n));
    reading.device = opened.st_dev;
    reading.inode = opened.st_ino;
    return reading;
}

enum class Owner { None, Live, Stale };

bool IsAlive(pid_t pid) {
    // EPERM: the process is there, it only belongs to someone else.
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

Owner OwnerOf(const Reading& reading, const QString& path, const QString& devicePath) {
    switch (reading.kind) {
        case Reading::Kind::Absent:
            return Owner::None;
        case Reading::Kind::Unjudged: {
            const QString line =
                QStringLiteral(
                    "tavo900: %1 stays unused: its lock file %2 %3; remove the lock file if no "
                    "program uses %1\n")
                    .arg(devicePath, path, reading.fault);
            std::fputs(line.toLocal8Bit().constData(), stderr);
            return Owner::Live;
        }
        case Reading::Kind::Names:
            break;
    }
    if (reading.pid == ::getpid()) {
        // Only a process that died before us can have left our number there.
        return Owner::Stale;
    }
    return IsAlive(reading.pid) ? Owner::Live : Owner::Stale;
}

enum class Written { Yes, HeldByOther, No };
enum class Removal { Done, Retry, Failed };

// Two programs may find the same stale lock at once. Whoever removes it holds
// an flock on that very file and sees it still at the path and still stale;
// the other finds the path changed and judges again. So a lock once linked
// in place is never removed by someone who judged its predecessor.
Removal RemoveStale(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd =
        ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT ? Removal::Retry : Removal::Failed;
    }
    Removal result = Removal::Retry;
    struct stat held {};
    struct stat named {};
    char buffer[64];
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
        ::lstat(name.constData(), &named) == 0 && named.st_dev == held.st_dev &&
        named.st_ino == held.st_ino) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
        const Reading reading = ParsePid(QByteArray(buffer, n > 0 ? n : 0));
        if (reading.kind == Reading::Kind::Names &&
            (reading.pid == ::getpid() || !IsAlive(reading.pid))) {
            result = ::unlink(name.constData()) == 0 || errno == ENOENT ? Removal::Done
                                                                        : Removal::Failed;
        }
    }
    ::close(fd);
    return result;
}

// The file appears whole or not at all: it is written under another name and
// then linked into place, which fails when someone else's is already there.
Written WriteLock(const QString& folder, const QString& path, const QString& devicePath,
                  struct stat* written) {
    QTemporaryFile temp(QDir(folder).filePath(QStringLiteral("LTMP.XXXXXX")));
    if (!temp.open()) {
        return Written::No;
    }
    const QByteArray text = QByteArray::number(::getpid()).rightJustified(10, ' ') + '\n';
    if (temp.write(text) != text.size() || !temp.flush() || ::fstat(temp.handle(), written) != 0) {
        return Written::No;
    }
    temp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    const QByteArray from = QFile::encodeName(temp.fileName());
    const QByteArray to = QFile::encodeName(path);
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (::link(from.constData(), to.constData()) == 0) {
            return Written::Yes;
        }
        if (errno != EEXIST) {
            return Written::No;
        }
        switch (OwnerOf(Read(path), path, devicePath)) {
            case Owner::Live:
                return Written::HeldByOther;
            case Owner::None:
                break;
            case Owner::Stale:
                if (RemoveStale(path) == Removal::Failed) {
                    return Written::No;
                }
                break;
        }
    }
    return Written::HeldByOther;
}

}  // namespace

LockFile::~LockFile() {
    Release();
}

void LockFile::SetFolders(const QStringList& folders) {
    FolderList() = folders;
}

QStringList LockFile::Folders() {
    return FolderList();
}

QStringList LockFile::StandardFolders() {
    // Most systems make /var/lock a link to /run/lock; older programs may
    // still use a /var/lock of its own.
    QStringList folders;
    QStringList seen;
    for (const QString& folder : {QStringLiteral("/run/lock"), QStringLiteral("/var/lock")}) {
        const QFileInfo info(folder);
        if (info.isDir() && !seen.contains(info.canonicalFilePath())) {
            seen.append(info.canonicalFilePath());
            folders.append(folder);
        }
    }
    return folders;
}

QString LockFile::NameFor(const QString& devicePath) {
    const QString dev = QStringLiteral("/dev/");
    QString device =
        devicePath.startsWith(dev) ? devicePath.mid(dev.size()) : QFileInfo(devicePath).fileName();
    device.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QStringLiteral("LCK..") + device;
}

bool LockFile::HeldByOther(const QString& devicePath) {
    const QString name = NameFor(devicePath);
    for (const QString& folder : Folders()) {
        const QString path = QDir(folder).filePath(name);
        if (OwnerOf(Read(path), path, devicePath) == Owner::Live) {
            return true;
        }
    }
    return false;
}

bool LockFile::Take(const QString& devicePath) {
    Release();
    if (HeldByOther(devicePath)) {
        return false;
    }
    const QString name = NameFor(devicePath);
    for (const QString& folder : Folders()) {
        const QString path = QDir(folder).filePath(name);
        struct stat written {};
        switch (WriteLock(folder, path, devicePath, &written)) {
            case Written::Yes:
                path_ = path;
                device_ = written.st_dev;
                inode_ = written.st_ino;
                return true;
            case Written::HeldByOther:
                return false;
            case Written::No:
                break;
        }
    }
    // No folder takes a lock file: the port is used without one.
    return true;
}

void LockFile::Release() {
    if (path_.isEmpty()) {
        return;
    }
    // Someone may have replaced ours meanwhile; only our own file goes.
    const Reading reading = Read(path_);
    if (reading.kind == Reading::Kind::Names && reading.pid == ::getpid() &&
        reading.device == device_ && reading.inode == inode_) {
        ::unlink(QFile::encodeName(path_).constData());
    }
    path_.clear();
}
