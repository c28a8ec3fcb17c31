#include "main_window/files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>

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

}  // namespace

bool OpenForReading(QFile& file, const QString& path) {
    return !NotRegular(path) && Adopt(file, path, O_RDONLY, QIODevice::ReadOnly);
}

bool Create(QFile& file, const QString& path) {
    return !NotRegular(path) && Adopt(file, path, O_WRONLY | O_CREAT, QIODevice::WriteOnly);
}

}  // namespace RegularFile
