#include "main_window/files/InPlaceWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>

namespace {

// Opens without blocking, so that a pipe put in the file's place fails.
int OpenExisting(const QString& path, bool& readable) {
    const QByteArray name = QFile::encodeName(path);
    constexpr int kFlags = O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    int fd = ::open(name.constData(), O_RDWR | kFlags);
    readable = fd >= 0;
    if (fd < 0 && errno == EACCES) {
        fd = ::open(name.constData(), O_WRONLY | kFlags);
    }
    return fd;
}

// How many bytes went out from the start: all of them unless a write failed.
qsizetype WriteAt(int fd, const QByteArray& bytes, qsizetype size) {
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size - done, done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        done += n;
    }
    return done;
}

bool ReadAt(int fd, QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += n;
    }
    return true;
}

// A file system that cannot reserve (EOPNOTSUPP) leaves the failure to the
// write, where the old bytes are put back.
bool Reserve(int fd, qsizetype size) {
    if (size == 0 || ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0) {
        return true;
    }
    return errno != ENOSPC && errno != EDQUOT && errno != EFBIG;
}

// A write or a cut by an ordinary user clears the set-id bits; the file's
// owner may set them again. Someone else's file, or a group its owner is not
// in, keeps them cleared, as the system decides.
void KeepSetIdBits(int fd, mode_t old) {
    constexpr mode_t kSetId = S_ISUID | S_ISGID;
    struct stat now {};
    if ((old & kSetId) != 0 && ::fstat(fd, &now) == 0 && (old & kSetId & ~now.st_mode) != 0) {
        ::fchmod(fd, (now.st_mode & 07777) | (old & kSetId));
    }
}

bool Overwrite(int fd, bool readable, const QByteArray& content) {
    struct stat old {};
    if (::fstat(fd, &old) != 0 || !S_ISREG(old.st_mode)) {
        return false;
    }
    // Only the part the new content covers need be kept: the rest stays
    // until the file is cut to its new length at the end.
    const qsizetype covered = std::min<qsizetype>(content.size(), old.st_size);
    QByteArray kept(covered, Qt::Uninitialized);
    if ((readable && !ReadAt(fd, kept)) || !Reserve(fd, content.size())) {
        return false;
    }
    const qsizetype written = WriteAt(fd, content, content.size());
    // Cut only once the new bytes are known to be on the disk, so that the
    // old ones can still be put back whole until then.
    if (written == content.size() && ::fdatasync(fd) == 0 &&
        (content.size() >= old.st_size || ::ftruncate(fd, content.size()) == 0)) {
        KeepSetIdBits(fd, old.st_mode);
        return true;
    }
    if (readable) {
        WriteAt(fd, kept, std::min(written, covered));
    }
    if (written > old.st_size) {
        ::ftruncate(fd, old.st_size);
    }
    KeepSetIdBits(fd, old.st_mode);
    return false;
}

}  // namespace

bool WriteInPlace(const QString& path, const QByteArray& content) {
    bool readable = false;
    const int fd = OpenExisting(path, readable);
    if (fd < 0) {
        return false;
    }
    const bool written = Overwrite(fd, readable, content);
    return ::close(fd) == 0 && written;
}
