/*
 * Both checks call stat on the absolute path, encoded for the file system, so symbolic links are
 * followed. A failed stat refuses writing, and only a failure with ELOOP counts as a link loop.
 */
#include "main_window/files/WriteAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

bool PermitsWriting(const QFileInfo& info) {
    const QByteArray path = QFile::encodeName(info.absoluteFilePath());
    struct stat status {};
    if (::stat(path.constData(), &status) != 0) {
        return false;
    }
    // Creating a file in a folder needs the right to search it as well.
    const int wanted = S_ISDIR(status.st_mode) ? W_OK | X_OK : W_OK;
    if (::faccessat(AT_FDCWD, path.constData(), wanted, AT_EACCESS) != 0) {
        return false;
    }
    constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;
    return ::geteuid() != 0 || (status.st_mode & kAnyWriteBit) != 0;
}

bool IsLinkLoop(const QFileInfo& info) {
    struct stat status {};
    // errno is read only after stat has failed, because the && stops on success.
    return ::stat(QFile::encodeName(info.absoluteFilePath()).constData(), &status) != 0 &&
           errno == ELOOP;
}
