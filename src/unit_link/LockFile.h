#pragma once

#include <sys/types.h>

#include <QString>
#include <QStringList>

// The UUCP lock file ("LCK..ttyS0") by which serial programs tell each other
// that a device is in use. It holds the holder's process id as ten
// right-aligned digits and a newline.
//
// The lock folders are world-writable, so a lock file may be anything: it is
// only ever opened without following links, without blocking and without
// becoming a controlling terminal, and read only when it is a regular file.
// One that cannot be judged keeps the device out, and a line on standard
// error names it so that the user can remove it.
class LockFile {
  public:
    LockFile() = default;
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;
    ~LockFile();

    // The folders where lock files are read and the first that takes one
    // gets the program's own. None until set: no lock files at all.
    static void SetFolders(const QStringList& folders);
    static QStringList Folders();
    // /run/lock, and /var/lock where that is another folder.
    static QStringList StandardFolders();

    // "LCK..ttyS0" for /dev/ttyS0; a device in a folder below /dev has its
    // slashes turned into underscores ("LCK..pts_3").
    static QString NameFor(const QString& devicePath);

    // Whether a live process other than this one, or a lock file that cannot
    // be judged, holds the device.
    static bool HeldByOther(const QString& devicePath);
    // False when HeldByOther. Otherwise this process's own lock file is
    // written in the first folder that takes it (in none when none does) and
    // the result is true.
    bool Take(const QString& devicePath);
    // Removes the lock file that Take wrote, if it is still that file.
    void Release();

  private:
    QString path_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};
