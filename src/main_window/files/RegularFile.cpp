#include "main_window/files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <QSaveFile>

#include "main_window/files/WriteAccess.h"

namespace RegularFile {

namespace {

bool NotRegular(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isFile();
}

// Opening without blocking lets a pipe that has taken the file's place since
// the check above fail here instead of waiting; the check itself keeps
// devices from being opened at all.
bool Adopt(QFile& file, const QString& path, int flags, QIODevice::OpenMode mode) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    struct stat status {};
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    const bool emptied = !(mode & QIODevice::WriteOnly) || (regular && ::ftruncate(fd, 0) == 0);
    const int fdFlags = ::fcntl(fd, F_GETFL);
    if (!regular || !emptied || fdFlags < 0 || ::fcntl(fd, F_SETFL, fdFlags & ~O_NONBLOCK) < 0) {
        ::close(fd);
        return false;
    }
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

// The folder the new file goes to: that of the file a link leads to.
QString FolderOf(const QString& path) {
    const QFileInfo info(path);
    const QString target = info.canonicalFilePath();
    return QFileInfo(target.isEmpty() ? info.absoluteFilePath() : target).absolutePath();
}

bool KeepOwnerAndMode(int fd, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) {
        return false;
    }
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        return false;
    }
    // After the owner: a change of owner may clear the set-id bits.
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

bool WriteInPlace(const QString& path, const std::function<bool(QIODevice&)>& write) {
    QFile file;
    if (!Create(file, path)) {
        return false;
    }
    const bool written = write(file) && file.flush();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

}  // namespace

bool OpenForReading(QFile& file, const QString& path) {
    return !NotRegular(path) && Adopt(file, path, O_RDONLY, QIODevice::ReadOnly);
}

bool Create(QFile& file, const QString& path) {
    return !NotRegular(path) && Adopt(file, path, O_WRONLY | O_CREAT, QIODevice::WriteOnly);
}

bool WriteWhole(const QString& path, const std::function<bool(QIODevice&)>& write) {
    struct stat old {};
    const bool exists = ::stat(QFile::encodeName(path).constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        return false;
    }
    if (exists && !PermitsWriting(QFileInfo(FolderOf(path)))) {
        return WriteInPlace(path, write);
    }
    {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            return false;
        }
        if (!exists || KeepOwnerAndMode(file.handle(), old)) {
            // Left uncommitted, the new file is removed and the old one stays.
            // The commit alone misses a write that fails in its final flush.
            return write(file) && file.flush() && file.commit();
        }
    }
    return WriteInPlace(path, write);
}

}  // namespace RegularFile
