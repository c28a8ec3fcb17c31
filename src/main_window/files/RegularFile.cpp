#include "main_window/files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <optional>

#include "main_window/files/FileProperties.h"
#include "main_window/files/InPlaceWrite.h"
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

enum class Outcome { Written, Failed, NotReplaced };

// A new file in the same folder takes the file's place once it is complete;
// left uncommitted, it is removed and the old file stays. With `old`, the
// new file is given the old one's properties first, or left uncommitted.
Outcome Replace(const QString& path, const QByteArray& content,
                const FileProperties::Properties* old) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return old ? Outcome::NotReplaced : Outcome::Failed;
    }
    // Until the old file's ACL is on it, a group bit of the mode would let
    // the group in, should the new file have a name meanwhile.
    if (old && ::fchmod(file.handle(), old->Status.st_mode & S_IRWXU) != 0) {
        return Outcome::NotReplaced;
    }
    // The content before the properties, since a write by an ordinary user
    // clears set-id bits. The commit alone misses a write that fails in its
    // final flush.
    if (file.write(content) != content.size() || !file.flush()) {
        return Outcome::Failed;
    }
    if (old && !FileProperties::Carry(file.handle(), *old)) {
        return Outcome::NotReplaced;
    }
    return file.commit() ? Outcome::Written : Outcome::Failed;
}

}  // namespace

bool OpenForReading(QFile& file, const QString& path) {
    return !NotRegular(path) && Adopt(file, path, O_RDONLY, QIODevice::ReadOnly);
}

bool Create(QFile& file, const QString& path) {
    return !NotRegular(path) && Adopt(file, path, O_WRONLY | O_CREAT, QIODevice::WriteOnly);
}

bool WriteWhole(const QString& path, const std::function<bool(QIODevice&)>& write) {
    QByteArray content;
    {
        QBuffer buffer(&content);
        if (!buffer.open(QIODevice::WriteOnly) || !write(buffer)) {
            return false;
        }
    }
    struct stat old {};
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &old) != 0) {
        // Only a name that leads nowhere is a new file: a loop of symbolic
        // links would be replaced by a file of its own.
        return errno == ENOENT && Replace(path, content, nullptr) == Outcome::Written;
    }
    if (!S_ISREG(old.st_mode)) {
        return false;
    }
    // A new file would leave the other names with the old bytes.
    if (old.st_nlink > 1 || !PermitsWriting(QFileInfo(FolderOf(path)))) {
        return WriteInPlace(path, content);
    }
    const std::optional<FileProperties::Properties> properties = FileProperties::Read(name);
    if (properties) {
        const Outcome outcome = Replace(path, content, &*properties);
        if (outcome != Outcome::NotReplaced) {
            return outcome == Outcome::Written;
        }
    }
    return WriteInPlace(path, content);
}

}  // namespace RegularFile
